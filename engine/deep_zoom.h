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
// What a zoom around a pixel keeps where it is: the pixel's sample (its lower-left corner),
// under the wheel's pointer; or its upper-left corner, the point PixelToComplex gives a
// record's pixel, for the keys' zooms around the middle of the view: the middle of an image
// of even sides is then its centre exactly, and zooms out and in come back to the same view.
enum class ZoomAnchor { Sample, Corner };
// view zoomed by factor (2 in, 0.5 out) keeping the anchor of pixel (x, y) where it is.
DeepView ZoomDeepAround(const DeepView& view, int32_t x, int32_t y, double factor,
                        ZoomAnchor anchor = ZoomAnchor::Sample);
// The pixel of the point (re, im) in view, as ComplexToPixel maps a record's window: the
// column (re - x1) width / (x2 - x1) and the row (y2 - im) height / (y2 - y1), truncated,
// worked out in full precision.
PixelPoint DeepComplexToPixel(const DeepView& view, const MpReal& re, const MpReal& im);
