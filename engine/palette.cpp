/*
 * Turns iteration counts into pixel colours, either as a logarithmic grey ramp or as a hue that
 * cycles while lightness rises. Colour entries pass through an integer HLS conversion, and the
 * entry after the last count takes the separate colour for points that never escape.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kGreyMultiplier[3] = {61, 41, 30};

uint32_t HueToChannel(uint32_t m1, uint32_t m2, int h) {
    // A hue of -85 .. -1 would wrap to 170 .. 254, where the channel is m1 anyway.
    if (h < 0)
        return m1;
    if (h > 255)
        h -= 255;
    uint32_t hue = uint32_t(h);
    uint32_t x;
    if (hue <= 42) {
        // Adding 21, half of 42, rounds the ramp to nearest.
        x = m1 + ((m2 - m1) * hue + 21) / 42;
    } else if (hue <= 127) {
        x = m2;
    } else if (hue <= 170) {
        x = m1 + ((m2 - m1) * (170 - hue) + 21) / 42;
    } else {
        x = m1;
    }
    return (x * 255 + 127) / 255;
}

}  // namespace

uint32_t HlsToRgb(uint32_t s, uint32_t l, uint32_t h) {
    if (s == 0) {
        uint32_t v = (l * 255) / 255;
        return v * 0x010101;
    }
    // m2 and m1 are the highest and lowest channel levels, with l midway: s = 255 and l = 200 give
    // 255 and 145.
    uint32_t m2 = l <= 127 ? (l * (s + 255) + 127) / 255 : s + l - (s * l + 127) / 255;
    uint32_t m1 = 2 * l - m2;
    int hue = int(h);
    uint32_t red = HueToChannel(m1, m2, hue + 85);
    uint32_t green = HueToChannel(m1, m2, hue);
    uint32_t blue = HueToChannel(m1, m2, hue - 85);
    return red * 65536 + green * 256 + blue;
}

void BuildPalette(const FractalParams& p, uint32_t* out) {
    const uint32_t count = MaxIterations(p.quality);
    if (p.grayscale) {
        const double k = kGreyMultiplier[p.quality];
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t v = uint8_t(std::log(double(i + 1)) * k);
            if (p.invert)
                v = uint8_t(255 - v);
            out[i] = v * 0x010101u;
        }
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t hue = (225 + 4 * i + (p.invert ? 127 : 0)) % 255;
            uint32_t lightness;
            // True for i < 10. The logarithm runs from 0 at i = 0 to 59 at i = 9, and the linear
            // part takes over at 60, reaching the cap of 200 at i = 57.
            if (30 + 3 * i < 60) {
                lightness = uint32_t(std::log(double(i + 1)) * 26);
            } else {
                lightness = std::min<uint32_t>(30 + 3 * i, 200);
            }
            out[i] = HlsToRgb(255, lightness, hue);
        }
    }
    out[count] = ColorrefToPixel(EffectiveInfiniteColor(p));
}

Palette MakePalette(const FractalParams& p) {
    Palette palette(MaxIterations(p.quality) + 1);
    BuildPalette(p, palette.data());
    return palette;
}
