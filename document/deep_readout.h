#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "deep_view.h"

// What the point read-out and the zoom pane show of a deep view.
struct DeepPoint {
    std::string re, im;  // fixed notation with the digits that tell neighbouring pixels apart
    uint32_t count;      // the count of the pixel, as the image computes it
    double reApprox, imApprox;  // the nearest doubles
};

// Pixel (x, y) of view, (0, 0) at the top left: its sample point and its count: computed,
// the count given; otherwise from an orbit iterated at the view's precision from that very
// point, which at a high limit takes a while.
DeepPoint DeepPointAt(const DeepView& view, int32_t x, int32_t y,
                      std::optional<uint32_t> computed = std::nullopt);
// The zoom 4 / extent with two significant digits, "1.2e+30".
std::string DeepZoomText(FloatExp extent);
// A coordinate in fixed notation with the decimals that tell points a pixel apart (and at
// least four), in the C locale.
std::string DeepCoordinateText(const MpReal& value, FloatExp pixel);
// An extent in scientific notation with the fewest digits that give it back exactly,
// "3.5e-25".
std::string DeepExtentText(FloatExp extent);
