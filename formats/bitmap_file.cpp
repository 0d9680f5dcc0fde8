/*
 * Writes a bitmap as a file header built here, the image's own information header, then its
 * pixels. WriteBitmapFile opens an AtomicFileWriter, passes it to WriteBitmap as the sink and
 * commits only if each step before succeeded, so the first failure is what the caller gets.
 */
#include "bitmap_file.h"

#include <cstring>

#include "atomic_file.h"

std::array<uint8_t, kBitmapFileHeaderSize> EncodeBitmapFileHeader(const BitmapInfoHeader& info) {
    const uint16_t type = 0x4D42;  // "BM"
    // With a 40-byte information header the pixels start at 14 + 40 = 54.
    const uint32_t offBits = kBitmapFileHeaderSize + info.biSize;
    const uint32_t size = offBits + info.biSizeImage;
    const uint16_t reserved = 0;
    std::array<uint8_t, kBitmapFileHeaderSize> bytes{};
    // Copied to fixed offsets, since the 4-byte size sits at offset 2, where a plain struct would
    // have padding.
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &size, 4);
    std::memcpy(&bytes[6], &reserved, 2);
    std::memcpy(&bytes[8], &reserved, 2);
    std::memcpy(&bytes[10], &offBits, 4);
    return bytes;
}

FileResult WriteBitmap(ByteSink& sink, const DibImage& image) {
    if (!image.IsValid())
        return FileResult::Failure(FileErrorKind::Write, "Aucune image.");
    auto fileHeader = EncodeBitmapFileHeader(*image.header);
    FileResult result = sink.Write(fileHeader.data(), fileHeader.size());
    if (result.ok())
        result = sink.Write(image.header.get(), sizeof(BitmapInfoHeader));
    if (result.ok())
        result = sink.Write(image.bits.get(), image.header->biSizeImage);
    return result;
}

FileResult WriteBitmapFile(const std::string& path, const DibImage& image) {
    AtomicFileWriter writer(path);
    FileResult result = writer.Open();
    if (result.ok())
        result = WriteBitmap(writer, image);
    if (result.ok())
        result = writer.Commit();
    return result;
}
