#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "deep_view.h"

// What the point read-out shows of a pixel: its sample point in the digits that tell
// neighbouring pixels apart, its count when it is known, and the point as doubles. A deep
// view's whole coordinates are longer than any pane: offsetRe and offsetIm give its sample
// as its offset from the view's centre ("+3.2e-61"), with the digits that tell the view's
// pixels apart; a record's are empty.
struct PointReadout {
    std::string re, im;
    std::optional<uint32_t> count;  // nothing while the pixel's row is not computed
    uint32_t limit;                 // a count of limit never escaped
    double reApprox, imApprox;
    std::string offsetRe = {}, offsetIm = {};
};

// The highest limit at which the read-out iterates a pixel's orbit itself when the image does
// not have its count yet, the highest quality's, as for the orbit drawn: beyond it, an orbit
// in full precision would hold up the pointer.
inline constexpr uint32_t kReadOutOrbitLimit = MaxIterations(2);

// Pixel (x, y) of view, (0, 0) at the top left: its sample point and its count: computed,
// the count given; otherwise, up to kReadOutOrbitLimit, from an orbit iterated at the
// view's precision from that very point.
// When giveUp is given and set meanwhile, the count of an unfinished orbit is left unknown.
PointReadout DeepPointAt(const DeepView& view, int32_t x, int32_t y,
                         std::optional<uint32_t> computed = std::nullopt,
                         const std::atomic<bool>* giveUp = nullptr);
// What of the read-out of pixel (x, y) takes neither an orbit nor the long digits of its
// coordinates: the count given, the offsets from the centre and the point as doubles; re and
// im are empty.
PointReadout DeepPointGlance(const DeepView& view, int32_t x, int32_t y,
                             std::optional<uint32_t> computed);
// halfPixels half pixels of view in scientific notation with a sign, "+3.2e-61" ("0" for
// none), in the fewest significant digits (at least two) that stay within half a pixel of
// the offset, so that neighbouring pixels read apart.
std::string DeepOffsetText(const DeepView& view, int64_t halfPixels);
// The zoom 4 / extent with two significant digits, "1.2e+30".
std::string DeepZoomText(FloatExp extent);
// A coordinate in fixed notation with the decimals that tell points a pixel apart (and at
// least four), in the C locale.
std::string DeepCoordinateText(const MpReal& value, FloatExp pixel);
// A number in the fewest significant digits that read back to its every bit, in fixed
// notation while that is shorter ("-0.4000000000000000000000000000001"), in the C locale.
std::string DeepNumberText(const MpReal& value);
// An extent in scientific notation with the fewest digits that give it back exactly,
// "3.5e-25".
std::string DeepExtentText(FloatExp extent);
