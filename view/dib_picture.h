#pragma once

#include <QImage>

#include "dib_image.h"

// The image's pixel memory seen as a QImage, without a copy: rows in memory order, so the
// bottom row of the picture comes first. Valid while the image lives unchanged in size.
inline QImage WrapBottomUp(const DibImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.bits.get()), image.Width(), image.Height(),
                  qsizetype(image.Width()) * 4, QImage::Format_RGB32);
}

// A copy of the image with its rows top down, as other programs expect it.
inline QImage TopDownCopy(const DibImage& image) {
    return WrapBottomUp(image).mirrored(false, true);
}
