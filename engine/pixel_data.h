#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <vector>

// What a computation keeps of every pixel beside its colour, so that the image can be
// coloured again without computing it again. Planes of width x height values, rows from the
// top. The count is the one the palette colours (the steps survived in the disc of radius
// 2, maxIter for a point that never leaves it); the other planes describe the orbit once it
// has gone on past that disc to kDataEscapeRadius:
// - fraction: nu - count, where the continuous iteration value is
//   nu = m + 1 - log_p(ln|z_m| / ln kDataEscapeRadius), m the first step with
//   |z_m| >= kDataEscapeRadius, so that count + fraction is nu;
// - phase: the angle of z_m, -pi .. pi;
// - deRe, deIm: the distance estimate |z_m| ln|z_m| / |z_m'| (z' the derivative of the orbit
//   with respect to the pixel's point) in pixels of the image, as a vector in the direction
//   of z_m / z_m' whose length is the estimate.
// A point that never escapes has fraction and estimate 0, and the phase of its last z.
inline constexpr double kDataEscapeRadius = 1 << 10;

struct PixelData {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> count;
    std::vector<float> fraction;
    std::vector<float> phase;
    std::vector<float> deRe;
    std::vector<float> deIm;

    // Sizes every plane for a width x height image, zeroed; false, leaving the data empty,
    // when memory cannot hold them.
    bool Allocate(int32_t w, int32_t h);
    size_t Index(int32_t x, int32_t y) const { return size_t(y) * size_t(width) + size_t(x); }
};

inline bool PixelData::Allocate(int32_t w, int32_t h) {
    *this = PixelData();
    const size_t n = size_t(w) * size_t(h);
    try {
        count.assign(n, 0);
        for (std::vector<float>* plane : {&fraction, &phase, &deRe, &deIm})
            plane->assign(n, 0.0f);
    } catch (const std::bad_alloc&) {
        *this = PixelData();
        return false;
    }
    width = w;
    height = h;
    return true;
}
