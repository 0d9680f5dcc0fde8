#pragma once

#include <cstdint>

#include "deep_view.h"
#include "fractal_params.h"

// A pixel rectangle of a view's image, edges included: the new window runs from the point of
// column left to that of column right and from the point of row bottom to that of row top,
// the points PixelToComplex gives a record's pixels (a column's left edge, a row's top edge),
// as a record's zoom does; a pan moves by whole pixels.
struct PixelRect {
    int32_t left, top, right, bottom;
};

// The view of the window of rect in view, with an image of width x height pixels. Worked out
// in half pixels of view and in the centre's full precision: nothing goes through doubles.
DeepView ZoomDeepRect(const DeepView& view, PixelRect rect, int32_t width, int32_t height);
// view zoomed by factor (2 in, 0.5 out) keeping the sample of pixel (x, y) where it is.
DeepView ZoomDeepAround(const DeepView& view, int32_t x, int32_t y, double factor);
// The pixel of the point (re, im) in view, as ComplexToPixel maps a record's window: the
// column (re - x1) width / (x2 - x1) and the row (y2 - im) height / (y2 - y1), truncated,
// worked out in full precision.
PixelPoint DeepComplexToPixel(const DeepView& view, const MpReal& re, const MpReal& im);
