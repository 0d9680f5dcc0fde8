#pragma once

#include <cstdint>
#include <vector>

#include "fractal_params.h"

// Iteration count -> pixel 0x00RRGGBB; MaxIterations + 1 entries, the last one for the
// points that never escape.
using Palette = std::vector<uint32_t>;

// Fills entries 0 .. MaxIterations(p.quality) of out, which must have that many + 1.
// Reads only quality, grayscale, invert and infiniteColor.
void BuildPalette(const FractalParams& p, uint32_t* out);
// The palette of p's quality, allocated and filled.
Palette MakePalette(const FractalParams& p);

// Saturation, lightness and hue on a 0 .. 255 scale -> 0x00RRGGBB.
uint32_t HlsToRgb(uint32_t s, uint32_t l, uint32_t h);

// 0x00BBGGRR -> 0x00RRGGBB.
constexpr uint32_t ColorrefToPixel(uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
