#pragma once

#include <cstdint>

#include "fractal_params.h"

// What a data kernel gives for one point beside its count: the values of pixel_data.h.
struct PointData {
    float fraction = 0.0f;
    float phase = 0.0f;
    float deRe = 0.0f;
    float deIm = 0.0f;
};

// Counts the point (re, im) exactly as the plain kernel of the same exponent and kind does
// (kernels.h), its steps the same operations in the same order, and gives its data, the
// distance estimate in pixels of size `pixel`. Degree 1 takes its data as data_finish.h
// describes.
using DataKernel = uint32_t (*)(const FractalParams& p, double re, double im, uint32_t maxIter,
                                double pixel, PointData& data);

// The plain data kernel of exponent 1 .. 10 and kind.
DataKernel DataKernelFor(uint32_t exponent, bool julia);
