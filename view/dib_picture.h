#pragma once

#include <QImage>

#include "dib_image.h"

// The image's pixel memory seen as a QImage, without a copy. Valid while the image lives
// unchanged in size.
inline QImage WrapImage(const DibImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.bits.get()), image.Width(), image.Height(),
                  qsizetype(image.Width()) * 4, QImage::Format_RGB32);
}

// A copy of the image that outlives it.
inline QImage CopyImage(const DibImage& image) {
    return WrapImage(image).copy();
}
