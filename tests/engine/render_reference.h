#pragma once

#include <vector>

#include "dib_image.h"
#include "fractal_params.h"
#include "kernels.h"
#include "palette.h"

// Calls f(j, r, re, im) for every pixel (j, r) of a description, r from the top, with the point
// the worker samples it at: row r at im = (1/H) * T + y1 with T carried down from
// (height - 1) * dy at the top row.
template <class F>
void ForEachSample(const FractalParams& p, F&& f) {
    const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
    double t = double(p.height - 1) * dy;
    for (int32_t r = 0; r < p.height; ++r, t -= dy) {
        const double im = (1.0 / double(p.height)) * t + p.y1;
        for (int32_t j = 0; j < p.width; ++j)
            f(j, r, (double(j) * (1.0 / double(p.width))) * dx + p.x1, im);
    }
}

// The image a description gives, computed the slow and obvious way, pixel by pixel, for
// comparison with the worker: rows from `start` down. Returned top row first.
inline std::vector<uint32_t> ReferenceImage(const FractalParams& p, int32_t start = 0) {
    std::vector<uint32_t> out(size_t(p.width) * size_t(p.height), 0);
    Palette palette = MakePalette(p);
    const uint32_t maxIter = MaxIterations(p.quality);
    ForEachSample(p, [&](int32_t j, int32_t r, double re, double im) {
        if (r >= start)
            out[size_t(r) * size_t(p.width) + size_t(j)] = palette[KernelOf(p)(p, re, im, maxIter)];
    });
    return out;
}

// The pixels of an image, top row first.
inline std::vector<uint32_t> TopDown(const DibImage& image) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.Height(); ++y)
        out.insert(out.end(), image.Row(y), image.Row(y) + image.Width());
    return out;
}
