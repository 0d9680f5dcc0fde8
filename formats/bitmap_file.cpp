/*
 * Turns an image in memory into a 32-bit bottom-up bitmap. The information header is filled in
 * first, the file header takes its sizes from it, and WriteBitmap sends both and then the pixels
 * to a sink. WriteBitmapFile gives it an atomic writer as that sink and commits once everything
 * has been written.
 */
#include "bitmap_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "atomic_file.h"
#include "language.h"
#include "message_format.h"

BitmapInfoHeader BitmapInfoOf(int32_t width, int32_t height) {
    BitmapInfoHeader info;
    info.biWidth = width;
    info.biHeight = height;
    // Rows need no padding, as 4-byte pixels already end on a 4-byte boundary. 640 x 480 gives
    // 1228800.
    info.biSizeImage = uint32_t(uint64_t(width) * uint64_t(height) * 4);
    return info;
}

std::array<uint8_t, kBitmapFileHeaderSize> EncodeBitmapFileHeader(const BitmapInfoHeader& info) {
    const uint16_t type = 0x4D42;  // "BM"
    const uint32_t offBits = kBitmapFileHeaderSize + info.biSize;
    // For 640 x 480: 14 + 40 + 1228800 = 1228854.
    const uint32_t size = offBits + info.biSizeImage;
    const uint16_t reserved = 0;
    std::array<uint8_t, kBitmapFileHeaderSize> bytes{};
    // Copied field by field because the 32-bit size sits at offset 2, where a plain struct would
    // insert padding.
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &size, 4);
    std::memcpy(&bytes[6], &reserved, 2);
    std::memcpy(&bytes[8], &reserved, 2);
    std::memcpy(&bytes[10], &offBits, 4);
    return bytes;
}

std::array<uint8_t, kBitmapHeadersSize> EncodeBitmapHeaders(int32_t width, int32_t height) {
    const BitmapInfoHeader info = BitmapInfoOf(width, height);
    const auto fileHeader = EncodeBitmapFileHeader(info);
    std::array<uint8_t, kBitmapHeadersSize> bytes{};
    std::memcpy(bytes.data(), fileHeader.data(), fileHeader.size());
    std::memcpy(bytes.data() + fileHeader.size(), &info, sizeof info);
    return bytes;
}

FileResult WriteBitmap(ByteSink& sink, const DibImage& image) {
    if (!image.IsValid())
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Aucune image."));
    const int32_t width = image.Width(), height = image.Height();
    const auto headers = EncodeBitmapHeaders(width, height);
    FileResult result = sink.Write(headers.data(), headers.size());
    // The rows turned bottom-up through a buffer of about a mebibyte, so that a large image
    // still goes out in few writes.
    const size_t rowPixels = size_t(width);
    // 2^18 pixels of 4 bytes make a mebibyte. A width of 1000 gives 262 rows; one above 262144
    // gives 0, raised to 1 so that the loop advances.
    const int32_t rowsPerWrite =
        int32_t(std::clamp<size_t>((size_t(1) << 18) / rowPixels, 1, size_t(height)));
    std::vector<uint32_t> buffer(size_t(rowsPerWrite) * rowPixels);
    for (int32_t written = 0; result.ok() && written < height; written += rowsPerWrite) {
        const int32_t count = std::min(rowsPerWrite, height - written);
        // With height 10 and 4 rows written, the next row out is image row 5.
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(buffer.data() + size_t(i) * rowPixels, image.Row(height - 1 - written - i),
                        rowPixels * 4);
        result = sink.Write(buffer.data(), size_t(count) * rowPixels * 4);
    }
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
