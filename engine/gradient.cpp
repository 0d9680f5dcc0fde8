/*
 * Turns a list of coloured stops into a colour for a given position, blending in OKLab rather than
 * in sRGB bytes. SampleGradient finds the two stops around the position, converts both to OKLab,
 * mixes them and converts back. GradientTable does this once per entry when it is built, so that
 * later look-ups need no colour arithmetic. The built-in gradients are one shared constant list.
 */
#include "gradient.h"

#include <algorithm>
#include <cmath>

#include "language.h"

namespace {

// Undoes the sRGB curve, which is a straight line near black: channels up to 10 (10 / 255 =
// 0.0392) take the division, 11 and above the power.
double ToLinear(uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint32_t FromLinear(double c) {
    // Input outside the gamut is cut here and the encoded value again before rounding, so that no
    // channel passes 255 and spills into its neighbour's bits when packed.
    c = std::clamp(c, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return uint32_t(std::lround(std::clamp(encoded, 0.0, 1.0) * 255.0));
}

OkLab Mix(const OkLab& x, const OkLab& y, double f) {
    return {x.L + (y.L - x.L) * f, x.a + (y.a - x.a) * f, x.b + (y.b - x.b) * f};
}

Gradient Stops(std::initializer_list<GradientStop> stops) {
    return Gradient{std::vector<GradientStop>(stops)};
}

}  // namespace

// The matrices are Björn Ottosson's, from linear sRGB to cone responses and from their cube
// roots to L, a and b, and back.
OkLab SrgbToOkLab(uint32_t pixel) {
    const double r = ToLinear((pixel >> 16) & 0xFF);
    const double g = ToLinear((pixel >> 8) & 0xFF);
    const double b = ToLinear(pixel & 0xFF);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

uint32_t OkLabToSrgb(const OkLab& lab) {
    const double l1 = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m1 = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s1 = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    // Cubing keeps the sign, so it undoes cbrt for negative responses too.
    const double l = l1 * l1 * l1, m = m1 * m1 * m1, s = s1 * s1 * s1;
    const uint32_t r = FromLinear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s);
    const uint32_t g = FromLinear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s);
    const uint32_t b = FromLinear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s);
    return (r << 16) | (g << 8) | b;
}

// With a and b at 0 the three cone responses are equal, and so are the channels. Pure red has L of
// about 0.628, whose cube 0.248 encodes to 136, giving 0x888888.
uint32_t GreyOf(uint32_t pixel) {
    return OkLabToSrgb({SrgbToOkLab(pixel).L, 0.0, 0.0});
}

uint32_t SampleGradient(const Gradient& gradient, double t) {
    const std::vector<GradientStop>& stops = gradient.stops;
    if (stops.empty())
        return 0;
    // The binary search needs the stops in ascending order of position. It finds the first stop
    // strictly beyond t, so a t on a stop's position has that stop as its lower one.
    const auto after =
        std::upper_bound(stops.begin(), stops.end(), t,
                         [](double u, const GradientStop& s) { return u < s.position; });
    if (after == stops.begin())
        return stops.front().colour;
    if (after == stops.end())
        return stops.back().colour;
    const GradientStop& low = *(after - 1);
    const GradientStop& high = *after;
    // high lies strictly beyond t and low does not, so the divisor is above 0 even where stops
    // share a position. In Classique, t = 0.08 falls between 0.0 and 0.16 and gives f = 0.5.
    const double f = (t - low.position) / (high.position - low.position);
    return OkLabToSrgb(Mix(SrgbToOkLab(low.colour), SrgbToOkLab(high.colour), f));
}

GradientTable::GradientTable(const Gradient& gradient) : m_entries(kGradientTableSize) {
    // Dividing by the size less one puts the last entry at exactly t = 1.
    for (int i = 0; i < kGradientTableSize; ++i)
        m_entries[size_t(i)] = SampleGradient(gradient, double(i) / (kGradientTableSize - 1));
}

// Each ends where it begins, so that its cycles follow one another without a seam. The names
// are French, translated where they are shown.
const std::vector<NamedGradient>& BuiltInGradients() {
    // Built once, on the first call; the order matters, since DefaultGradient takes the first
    // entry.
    static const std::vector<NamedGradient> gradients = {
        {Messages::Mark("Classique"), Stops({{0.0, 0x000764},
                                             {0.16, 0x206BCB},
                                             {0.42, 0xEDFFFF},
                                             {0.6425, 0xFFAA00},
                                             {0.8575, 0x000200},
                                             {1.0, 0x000764}})},
        {Messages::Mark("Feu"), Stops({{0.0, 0x000000},
                                       {0.3, 0x8B0A00},
                                       {0.55, 0xFF6A00},
                                       {0.8, 0xFFE27A},
                                       {1.0, 0x000000}})},
        {Messages::Mark("Océan"), Stops({{0.0, 0x001B2E},
                                         {0.3, 0x005F73},
                                         {0.55, 0x0A9396},
                                         {0.75, 0x94D2BD},
                                         {0.9, 0xE9F5F2},
                                         {1.0, 0x001B2E}})},
        {Messages::Mark("Aurore"), Stops({{0.0, 0x0A0A23},
                                          {0.3, 0x1FA774},
                                          {0.5, 0x7CF2B0},
                                          {0.7, 0x6A3FB5},
                                          {0.85, 0xE06AB2},
                                          {1.0, 0x0A0A23}})},
        {Messages::Mark("Glace"), Stops({{0.0, 0xFFFFFF},
                                         {0.35, 0xBDE6F7},
                                         {0.65, 0x3A86C8},
                                         {0.85, 0x0B2A5B},
                                         {1.0, 0xFFFFFF}})},
    };
    return gradients;
}

const Gradient& DefaultGradient() {
    return BuiltInGradients().front().gradient;
}
