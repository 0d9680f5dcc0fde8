/*
 * Picks an image format from a name and drives its encoder from pixels to a sink. WriteImageFile
 * opens an atomic file with the access the format needs, wraps it in a sink and commits only if
 * EncodeImage succeeded. EncodeImage gets an encoder whose header is already written, feeds it the
 * rows from the top and then calls Finish. A whole bitmap bypasses the encoders for WriteBitmap or
 * WriteBitmapFile, while BitmapEncoder serves callers of MakeImageEncoder that supply rows one at
 * a time.
 */
#include "image_encoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bitmap_file.h"
#include "image_encoders.h"
#include "language.h"
#include "message_format.h"

namespace {

// A dot counts only after the last slash: "a.png/b" has no suffix, as its dot belongs to the
// directory.
std::string LowerSuffix(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string suffix = name.substr(dot + 1);
    // Only ASCII letters change, whatever the locale.
    for (char& c : suffix)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix;
}

// The bitmap's rows are stored bottom-up: each row goes to its own place, the file's sizes
// are known from the start.
class BitmapEncoder : public ImageEncoder {
  public:
    BitmapEncoder(RandomAccessSink& sink, int32_t width, int32_t height)
        : m_sink(sink), m_nWidth(width), m_nHeight(height) {}
    FileResult Start();
    FileResult WriteRow(const uint32_t* pixels) override {
        // BitmapRowStart counts in pixels, hence the factor 4, applied in 64 bits. The row counter
        // advances even when the write fails, so a failed row cannot be repeated.
        const uint64_t offset =
            kBitmapHeadersSize + uint64_t(BitmapRowStart(m_nWidth, m_nHeight, m_nRow++)) * 4;
        return m_sink.WriteAt(offset, pixels, size_t(m_nWidth) * 4);
    }
    // Nothing is left to complete: Start wrote the headers with the final sizes.
    FileResult Finish() override { return {}; }

  private:
    RandomAccessSink& m_sink;
    const int32_t m_nWidth;
    const int32_t m_nHeight;
    int32_t m_nRow = 0;
};

FileResult BitmapEncoder::Start() {
    const uint64_t bytes = uint64_t(m_nWidth) * uint64_t(m_nHeight) * 4;
    // Headers and pixels together must fit in 32 bits. An image of 32768 by 32768 needs 4294967296
    // bytes for its pixels alone, one more than 0xFFFFFFFF, and is refused.
    if (bytes > 0xFFFFFFFFull - kBitmapHeadersSize) {
        return FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::tr("Image trop grande pour un fichier bitmap (4 Gio au plus)."));
    }
    const auto headers = EncodeBitmapHeaders(m_nWidth, m_nHeight);
    return m_sink.WriteAt(0, headers.data(), headers.size());
}

// WriteBitmap's three writes, appended.
class AppendingSink : public ByteSink {
  public:
    // Appending begins at offset 0 of the sink, whatever was written there before.
    explicit AppendingSink(RandomAccessSink& sink) : m_sink(sink) {}
    FileResult Write(const void* data, size_t size) override {
        FileResult result = m_sink.WriteAt(m_end, data, size);
        m_end += size;
        return result;
    }

  private:
    RandomAccessSink& m_sink;
    uint64_t m_end = 0;
};

}  // namespace

ImageFormat ImageFormatOfName(const std::string& name) {
    const std::string suffix = LowerSuffix(name);
    if (suffix == "png")
        return ImageFormat::kPng;
    if (suffix == "tif" || suffix == "tiff")
        return ImageFormat::kTiff;
    if (suffix == "jpg" || suffix == "jpeg")
        return ImageFormat::kJpeg;
    // An .exr name ends up here too; only IsExrName tells it apart.
    return ImageFormat::kBitmap;
}

bool IsExrName(const std::string& name) {
    return LowerSuffix(name) == "exr";
}

AtomicFileWriter::Access EncoderAccess(ImageFormat format) {
    const bool seeks = format == ImageFormat::kTiff || format == ImageFormat::kBitmap;
    return seeks ? AtomicFileWriter::Access::kSeeking : AtomicFileWriter::Access::kSequential;
}

// Returns the encoder's single row buffer, which the next call overwrites. The count comes from
// that buffer, so pixels must hold a full row of the width given at construction.
uint8_t* RgbEncoder::Rgb(const uint32_t* pixels) {
    uint8_t* rgb = m_rgb.data();
    const size_t count = m_rgb.size() / 3;
    for (size_t j = 0; j < count; ++j) {
        const uint32_t p = pixels[j];
        // 0x00123456 becomes the bytes 0x12, 0x34, 0x56; the casts drop the higher bits.
        rgb[3 * j] = uint8_t(p >> 16);
        rgb[3 * j + 1] = uint8_t(p >> 8);
        rgb[3 * j + 2] = uint8_t(p);
    }
    return rgb;
}

FileResult AtomicFileSink::WriteAt(uint64_t offset, const void* data, size_t size) {
    FileResult result =
        offset == m_end ? m_file.Write(data, size) : m_file.WriteAt(offset, data, size);
    if (result.ok())
        m_end = std::max(m_end, offset + size);
    return result;
}

FileResult MemorySink::WriteAt(uint64_t offset, const void* data, size_t size) {
    // Growing fills any gap with zeros. A bitmap needs this, as its top row is written first but
    // lies at the end of the file.
    if (offset + size > m_bytes.size())
        m_bytes.resize(size_t(offset + size));
    std::memcpy(m_bytes.data() + offset, data, size);
    return {};
}

std::unique_ptr<ImageEncoder> MakeImageEncoder(ImageFormat format, RandomAccessSink& sink,
                                               int32_t width, int32_t height,
                                               const std::string& description, FileResult& result) {
    // The three library encoders share Start through RgbEncoder. BitmapEncoder is not one of them,
    // so its case returns by itself.
    std::unique_ptr<RgbEncoder> encoder;
    switch (format) {
        case ImageFormat::kBitmap: {
            auto bitmap = std::make_unique<BitmapEncoder>(sink, width, height);
            result = bitmap->Start();
            return result.ok() ? std::move(bitmap) : nullptr;
        }
        case ImageFormat::kPng:
            encoder = NewPngEncoder(sink, width);
            break;
        case ImageFormat::kTiff:
            encoder = NewTiffEncoder(sink, width);
            break;
        case ImageFormat::kJpeg:
            encoder = NewJpegEncoder(sink, width);
            break;
    }
    result = encoder->Start(width, height, description);
    return result.ok() ? std::move(encoder) : nullptr;
}

FileResult EncodeImage(ImageFormat format, RandomAccessSink& sink, const DibImage& image,
                       const std::string& description) {
    if (!image.IsValid())
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Aucune image."));
    if (format == ImageFormat::kBitmap) {
        AppendingSink appending(sink);
        return WriteBitmap(appending, image);
    }
    FileResult result;
    auto encoder =
        MakeImageEncoder(format, sink, image.Width(), image.Height(), description, result);
    // encoder is null when its Start failed; the loop and Finish are then skipped and result keeps
    // the reason. The first row that fails ends the loop in the same way.
    for (int32_t y = 0; encoder && result.ok() && y < image.Height(); ++y)
        result = encoder->WriteRow(image.Row(y));
    if (encoder && result.ok())
        result = encoder->Finish();
    return result;
}

FileResult WriteImageFile(const std::string& path, ImageFormat format, const DibImage& image,
                          const std::string& description) {
    if (format == ImageFormat::kBitmap)
        return WriteBitmapFile(path, image);
    AtomicFileWriter writer(path);
    FileResult result = writer.Open(EncoderAccess(format));
    // Made even when the opening failed: it only keeps a reference, and nothing is written unless
    // result is ok.
    AtomicFileSink sink(writer);
    if (result.ok())
        result = EncodeImage(format, sink, image, description);
    // Reached with a good result only after Finish, so an incomplete file is never committed.
    if (result.ok())
        result = writer.Commit();
    return result;
}
