#pragma once

#include <QImage>
#include <QPainter>

#include "dib_image.h"

// The image's pixel memory seen as a QImage, without a copy. Valid while the image lives
// unchanged in size. Its pixels' fourth byte is 0, where Qt's RGB32 has 0xFF: drawn into a
// window without alpha (X's) that byte is dropped, but a window with alpha (Wayland's)
// keeps it, and its compositor would see through the picture; DrawDibImage makes the drawn
// pixels opaque.
inline QImage WrapImage(const DibImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.bits.get()), image.Width(), image.Height(),
                  qsizetype(image.Width()) * 4, QImage::Format_RGB32);
}

// A copy of the image that outlives it, its pixels opaque.
inline QImage CopyImage(const DibImage& image) {
    QImage copy = WrapImage(image).copy();
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return copy;
}

// Draws the source rectangle of the image at `at`, opaque whatever the window's format: the
// alpha left at 0 under the picture is filled in, its colours untouched.
inline void DrawDibImage(QPainter& painter, QPoint at, const DibImage& image, const QRect& source) {
    painter.drawImage(at, WrapImage(image), source);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.fillRect(QRect(at, source.size()), Qt::black);
    painter.restore();
}
