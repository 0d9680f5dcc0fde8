#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "atomic_file.h"
#include "dib_image.h"
#include "file_result.h"

// The image files the program writes. The bitmap is the 32-bit file of WriteBitmap; the
// others hold 8-bit RGB.
enum class ImageFormat { kBitmap, kPng, kTiff, kJpeg };

// The format a file name's suffix names: .png, .tif or .tiff, .jpg or .jpeg, in any case;
// any other name is a bitmap.
ImageFormat ImageFormatOfName(const std::string& name);
// Whether a file name's suffix is .exr, in any case: an OpenEXR file of the image and the
// data of its pixels (exr_file.h).
bool IsExrName(const std::string& name);

// How an encoder of the format writes its file: the TIFF links its directory from its header
// at the end and the bitmap's rows go bottom-up, so neither can go to a pipe.
AtomicFileWriter::Access EncoderAccess(ImageFormat format);

// Somewhere bytes can be written at any offset: a TIFF's first directory is linked from its
// header only at the end. Writes at the end of what was written so far are plain appends,
// which a pipe also takes.
class RandomAccessSink {
  public:
    virtual ~RandomAccessSink() = default;
    virtual FileResult WriteAt(uint64_t offset, const void* data, size_t size) = 0;
};

// An atomic file written at any offset; appends go through Write, so a PNG or a JPEG can go
// to a pipe.
class AtomicFileSink : public RandomAccessSink {
  public:
    explicit AtomicFileSink(AtomicFileWriter& file) : m_file(file) {}
    FileResult WriteAt(uint64_t offset, const void* data, size_t size) override;

  private:
    AtomicFileWriter& m_file;
    uint64_t m_end = 0;
};

// The bytes in memory.
class MemorySink : public RandomAccessSink {
  public:
    FileResult WriteAt(uint64_t offset, const void* data, size_t size) override;
    const std::string& bytes() const { return m_bytes; }

  private:
    std::string m_bytes;
};

// Writes an image file from its rows, top row first, each `width` pixels 0x00RRGGBB. The
// PNG and the TIFF carry the description of the view they show (see image_description.h).
class ImageEncoder {
  public:
    virtual ~ImageEncoder() = default;
    // The next row down.
    virtual FileResult WriteRow(const uint32_t* pixels) = 0;
    // After the last row: completes the file's structure. The sink must still be committed.
    virtual FileResult Finish() = 0;
};

// An encoder that has written the file's header, or null with the reason in `result`.
// width and height are at least 1; description, the bytes of the view's .fra file (see
// EncodeViewFile), is stored as it is.
std::unique_ptr<ImageEncoder> MakeImageEncoder(ImageFormat format, RandomAccessSink& sink,
                                               int32_t width, int32_t height,
                                               const std::string& description, FileResult& result);

// The whole image in the format; a bitmap is exactly WriteBitmap's file.
FileResult EncodeImage(ImageFormat format, RandomAccessSink& sink, const DibImage& image,
                       const std::string& description);

// Writes image to path in the format, whole or not at all.
FileResult WriteImageFile(const std::string& path, ImageFormat format, const DibImage& image,
                          const std::string& description);
