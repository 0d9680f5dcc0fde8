/*
 * Turns the lines of a GIMP gradient into position and colour stops. Each segment line is parsed
 * and checked, then sampled at several positions: the position gives a blending factor, the factor
 * mixes the two end colours in RGB or HSV, and the result is packed into a 24-bit pixel. Stops are
 * appended as segments are read, so a failure part way leaves the earlier ones in the gradient;
 * the caller should pass one it can throw away.
 */
#include "ggr_gradient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "language.h"
#include "message_format.h"
#include "text_fields.h"

namespace {

// The values of both enums are the numbers stored in the file, and the parser checks them against
// the last enumerator, so their order must not change.
enum Blending { kLinear, kCurved, kSine, kSphereIncreasing, kSphereDecreasing, kStep };
enum ColourModel { kRgb, kHsvCounterClockwise, kHsvClockwise };

struct Rgb {
    double r, g, b;
};

struct Segment {
    double left, middle, right;
    Rgb leftColour, rightColour;
    int blending;
    int colouring;
};

// Lengths below this count as zero, to keep them out of divisions and logarithms.
constexpr double kEpsilon = 1e-10;
// More segments than this leave no room for three stops each.
constexpr size_t kMaxSegments = kMaxGradientStops / 3;

// How far from the left colour to the right one at pos, 0 .. 1 across the segment whose
// middle is at `middle`, both relative to the segment.
double Factor(int blending, double pos, double middle) {
    // The exponent is chosen so that the factor is 0.5 at the middle: for a middle of 0.25 it is
    // 0.5, and 0.25 to the power 0.5 is 0.5.
    if (blending == kCurved) {
        return std::pow(pos, std::log(0.5) / std::log(std::max(middle, kEpsilon)));
    }
    // Two straight pieces meeting at 0.5 on the middle: with a middle of 0.25, pos 0.625 gives 0.5
    // + 0.5 * 0.375 / 0.75 = 0.75. The remaining blendings reshape this f; for f = 0.5 the
    // increasing sphere gives about 0.866 and the decreasing one about 0.134.
    double f;
    if (pos <= middle)
        f = middle < kEpsilon ? 0.0 : 0.5 * pos / middle;
    else
        f = 1.0 - middle < kEpsilon ? 1.0 : 0.5 + 0.5 * (pos - middle) / (1.0 - middle);
    switch (blending) {
        case kSine:
            return (std::sin(-std::numbers::pi / 2 + std::numbers::pi * f) + 1.0) / 2.0;
        case kSphereIncreasing:
            return std::sqrt(1.0 - (f - 1.0) * (f - 1.0));
        case kSphereDecreasing:
            return 1.0 - std::sqrt(1.0 - f * f);
        default:
            return f;
    }
}

struct Hsv {
    double h, s, v;  // each 0 .. 1
};

Hsv ToHsv(const Rgb& c) {
    const double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    const double delta = high - low;
    // Black gets saturation 0 instead of a division by zero, and greys keep hue 0.
    Hsv hsv{0.0, high > 0.0 ? delta / high : 0.0, high};
    if (delta > 0.0) {
        double h = c.r == high   ? (c.g - c.b) / delta
                   : c.g == high ? 2.0 + (c.b - c.r) / delta
                                 : 4.0 + (c.r - c.g) / delta;
        // Hue is counted in sixths of a turn and is negative when red is highest and blue exceeds
        // green: magenta gives -1, then -1/6, and is stored as 5/6.
        h /= 6.0;
        hsv.h = h < 0.0 ? h + 1.0 : h;
    }
    return hsv;
}

Rgb ToRgb(const Hsv& c) {
    // Takes a hue outside 0 .. 1, as mixing can produce: -0.1 becomes 0.9, then 5.4, in sector 5.
    // The min covers a tiny negative hue that rounds up to exactly 6.
    const double h = (c.h - std::floor(c.h)) * 6.0;
    const int sector = std::min(int(h), 5);
    const double f = h - sector;
    const double p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
    switch (sector) {
        case 0:
            return {c.v, t, p};
        case 1:
            return {q, c.v, p};
        case 2:
            return {p, c.v, t};
        case 3:
            return {p, q, c.v};
        case 4:
            return {t, p, c.v};
        default:
            return {c.v, p, q};
    }
}

uint32_t Pixel(const Rgb& c) {
    // Clamps before rounding to the nearest, so 0.5 becomes 128 and no channel spills into its
    // neighbour.
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

uint32_t ColourAt(const Segment& s, double position) {
    const double width = s.right - s.left;
    // A segment of no width has no inside to divide by, so it is taken at its centre.
    const double pos = width < kEpsilon ? 0.5 : (position - s.left) / width;
    const double middle = width < kEpsilon ? 0.5 : (s.middle - s.left) / width;
    const double f = Factor(s.blending, std::clamp(pos, 0.0, 1.0), middle);
    const Rgb& a = s.leftColour;
    const Rgb& b = s.rightColour;
    if (s.colouring == kRgb)
        return Pixel({a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f});
    const Hsv x = ToHsv(a), y = ToHsv(b);
    // The hue goes round one way or the other, through 0 where it must.
    double turn = y.h - x.h;
    // From hue 0.9 to 0.1, turn is -0.8 and becomes 0.2, so the hue runs up to 1.1 and ToRgb wraps
    // it. Clockwise from 0.1 to 0.9, 0.8 becomes -0.2.
    if (s.colouring == kHsvCounterClockwise && turn < 0.0)
        turn += 1.0;
    if (s.colouring == kHsvClockwise && turn > 0.0)
        turn -= 1.0;
    return Pixel(ToRgb({x.h + turn * f, x.s + (y.s - x.s) * f, x.v + (y.v - x.v) * f}));
}

// The segment of a line; false when it is none.
bool ParseSegment(std::string_view line, Segment& s) {
    const std::vector<std::string_view> words = Words(line);
    // Three positions and two colours of four numbers each; the alphas, n[6] and n[10], must parse
    // but are not used.
    if (words.size() < 11)
        return false;
    double n[11];
    for (size_t i = 0; i < 11; ++i) {
        if (!ParseNumber(words[i], n[i]))
            return false;
    }
    s.left = n[0], s.middle = n[1], s.right = n[2];
    s.leftColour = {n[3], n[4], n[5]};
    s.rightColour = {n[7], n[8], n[9]};
    // Files of GIMP's first versions end here: linear blending in RGB.
    uint32_t blending = kLinear, colouring = kRgb;
    if (words.size() >= 12 && !ParseByte(words[11], blending))
        return false;
    if (words.size() >= 13 && !ParseByte(words[12], colouring))
        return false;
    if (blending > kStep || colouring > kHsvClockwise)
        return false;
    s.blending = int(blending);
    s.colouring = int(colouring);
    // The middle may lie on either end, and a segment may have no width.
    return s.left >= 0.0 && s.left <= s.middle && s.middle <= s.right && s.right <= 1.0;
}

void AddStop(Gradient& gradient, double position, uint32_t colour) {
    std::vector<GradientStop>& stops = gradient.stops;
    // The segments' shared ends give one stop when their colours agree.
    if (!stops.empty() && stops.back().position == position && stops.back().colour == colour)
        return;
    stops.push_back({position, colour});
}

}  // namespace

std::string GgrStops(const std::vector<std::string_view>& lines, Gradient& gradient) {
    size_t next = 1;
    if (next < lines.size() && lines[next].starts_with("Name:"))
        ++next;
    double count = 0;
    const std::vector<std::string_view> countWords =
        next < lines.size() ? Words(lines[next]) : std::vector<std::string_view>{};
    if (countWords.size() != 1 || !ParseNumber(countWords[0], count) || count < 1 ||
        count != std::floor(count))
        return Messages::Format(Messages::tr("ligne %1 : le nombre de segments est attendu"),
                                {std::to_string(next + 1)});
    if (count > double(kMaxSegments))
        return Messages::Format(Messages::tr("il a plus de %1 segments"),
                                {std::to_string(kMaxSegments)});
    // Each segment gets an equal share of the stops: a share of 9 or more gives 4 intervals per
    // half, so 9 samples, and a share of 3 gives 1 interval, so 3 samples.
    const auto segments = size_t(count);
    if (lines.size() < next + 1 + segments)
        return Messages::tr("il a moins de segments qu'il n'en annonce");
    // Intervals sampled in each half of a segment.
    const size_t intervals = std::clamp<size_t>((kMaxGradientStops / segments - 1) / 2, 1, 4);
    double end = 0.0;
    for (size_t k = 0; k < segments; ++k) {
        const size_t index = next + 1 + k;
        Segment s;
        if (!ParseSegment(lines[index], s))
            return Messages::Format(Messages::tr("ligne %1 : segment mal formé"),
                                    {std::to_string(index + 1)});
        // Only overlaps are refused; a gap between segments is accepted.
        if (s.left < end)
            return Messages::Format(Messages::tr("ligne %1 : les segments se chevauchent"),
                                    {std::to_string(index + 1)});
        end = s.right;
        // Two stops of different colours at the middle make the sharp edge.
        if (s.blending == kStep) {
            AddStop(gradient, s.left, ColourAt(s, s.left));
            AddStop(gradient, s.middle, ColourAt(s, s.left));
            AddStop(gradient, s.middle, ColourAt(s, s.right));
            AddStop(gradient, s.right, ColourAt(s, s.right));
            continue;
        }
        // With left 0, middle 0.2, right 1 and 4 intervals, the positions are 0, 0.05, 0.1, 0.15,
        // 0.2, 0.4, 0.6, 0.8 and 1; the middle is sampled once, by the first branch.
        for (size_t i = 0; i <= 2 * intervals; ++i) {
            const double position =
                i <= intervals
                    ? s.left + (s.middle - s.left) * double(i) / double(intervals)
                    : s.middle + (s.right - s.middle) * double(i - intervals) / double(intervals);
            AddStop(gradient, position, ColourAt(s, position));
        }
    }
    return "";
}
