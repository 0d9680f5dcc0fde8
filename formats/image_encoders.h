#pragma once

// The encoders of 8-bit RGB, for MakeImageEncoder.

#include <vector>

#include "image_encoder.h"

// What they share: the sink, the row in bytes R, G, B, and the first failure the library
// reported through its callbacks.
class RgbEncoder : public ImageEncoder {
  public:
    // Writes the file's header, or says why it cannot; description goes into the formats
    // that carry it.
    virtual FileResult Start(int32_t width, int32_t height, const std::string& description) = 0;

  protected:
    // error: the text of a failure the library gave no reason for.
    RgbEncoder(RandomAccessSink& sink, int32_t width, const char* error)
        : m_sink(sink), m_rgb(size_t(width) * 3), m_errorText(error) {}

    // The pixels 0x00RRGGBB of a row as bytes R, G, B.
    uint8_t* Rgb(const uint32_t* pixels);
    // The first failure reported, else the plain error.
    FileResult Failure() const {
        return m_failure.ok() ? FileResult::Failure(FileErrorKind::Write, m_errorText) : m_failure;
    }
    // Keeps failure unless one came before.
    void Report(FileResult failure) {
        if (m_failure.ok())
            m_failure = std::move(failure);
    }

    RandomAccessSink& m_sink;
    FileResult m_failure;

  private:
    std::vector<uint8_t> m_rgb;
    const char* m_errorText;
};

std::unique_ptr<RgbEncoder> NewPngEncoder(RandomAccessSink& sink, int32_t width);
std::unique_ptr<RgbEncoder> NewTiffEncoder(RandomAccessSink& sink, int32_t width);
std::unique_ptr<RgbEncoder> NewJpegEncoder(RandomAccessSink& sink, int32_t width);
