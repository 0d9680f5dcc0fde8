#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "deep_view.h"
#include "fractal_params.h"
#include "fractal_view.h"

// A segment of an orbit's polyline over its image, in whole pixels; outside from the
// segment that ends at the first point outside the circle of radius 2 on.
struct OrbitSegment {
    int32_t x1, y1, x2, y2;
    bool outside;
};

// The orbit of the point a over the image of p, segment by segment in image coordinates.
// Only the orbit's own segments are given, cut at a margin of two pixels round the image; a
// segment with an end that has overflowed to infinity or NaN is left out.
std::vector<OrbitSegment> RecordOrbitSegments(const FractalParams& p, ComplexPoint a);
// The same for the sample of pixel (j, r) of a deep view: the orbit iterated in full
// precision and placed in the image's pixels.
// When giveUp is given and set meanwhile, the orbit ends there.
std::vector<OrbitSegment> DeepOrbitSegments(const DeepView& view, int32_t j, int32_t r,
                                            const std::atomic<bool>* giveUp = nullptr);
// The orbit of the sample of pixel (j, r) of view, iterated as the view computes its image:
// in doubles, or in full precision for a deep view.
std::vector<OrbitSegment> OrbitSegments(const FractalView& view, int32_t j, int32_t r);
