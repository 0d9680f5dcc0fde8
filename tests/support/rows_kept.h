#pragma once

#include <QImage>
#include <cstring>

#include "image_encoder.h"

// An encoder that keeps the rows of a poster in an image, for comparing them.
class RowsKept : public ImageEncoder {
  public:
    explicit RowsKept(const QSize& size) : image(size, QImage::Format_RGB32) {}
    FileResult WriteRow(const uint32_t* pixels) override {
        std::memcpy(image.scanLine(m_nRow++), pixels, size_t(image.width()) * 4);
        return {};
    }
    FileResult Finish() override { return {}; }
    QImage image;

  private:
    int m_nRow = 0;
};
