#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "deep_view.h"

// A place in a deep view's image in pixels, x to the right and y down, where the image shows
// it: the sample point of pixel (j, r) lies at (j, r). FloatExp, so that points far outside
// the image keep their direction.
struct DeepPixelPosition {
    FloatExp x, y;
};

// Where the point (re, im) falls in view's image.
DeepPixelPosition DeepPositionOf(const DeepView& view, const MpReal& re, const MpReal& im);
// The pixel of (re, im), truncated and saturated as ComplexToPixel makes a record's.
PixelPoint DeepPixelOf(const DeepView& view, double re, double im);

// The orbit of the sample of pixel (j, r) of view, iterated at the bits of the view:
// z(0) .. z(n - 1) as places in its image, with the index of the first point that left the
// circle of radius 2 (n when none did). n is the view's limit, but at most the highest
// quality's: the orbit is drawn at every move of the pointer, and a deep view's limit may be
// far higher. The points end early where the values leave the range of MPFR's numbers, far
// outside any image.
struct DeepOrbit {
    std::vector<DeepPixelPosition> points;
    size_t firstOutside;
};
// When giveUp is given and set meanwhile, the orbit ends there.
DeepOrbit ComputeDeepOrbit(const DeepView& view, int32_t j, int32_t r,
                           const std::atomic<bool>* giveUp = nullptr);
