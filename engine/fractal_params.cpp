#include "fractal_params.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

ComplexPoint PixelToComplex(const FractalParams& p, int32_t px, int32_t py) {
    double re = p.x1 + ((p.x2 - p.x1) / p.width) * px;
    double im = p.y2 - ((p.y2 - p.y1) / p.height) * py;
    return {re, im};
}

// A point far outside the window gives a far-away pixel instead of undefined behaviour.
int32_t TruncateToInt32(double v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

PixelPosition ComplexToPixelPosition(const FractalParams& p, double re, double im) {
    return {(re - p.x1) * p.width / (p.x2 - p.x1), (p.y2 - im) * p.height / (p.y2 - p.y1)};
}

PixelPoint ComplexToPixel(const FractalParams& p, double re, double im) {
    const PixelPosition position = ComplexToPixelPosition(p, re, im);
    return {TruncateToInt32(position.x), TruncateToInt32(position.y)};
}

std::string ExponentText(const FractalParams& p) {
    uint32_t e = Exponent(p);
    if (e == 1)
        return "";
    if (e == 2)
        return " \u00B2";
    if (e == 3)
        return " \u00B3";
    std::string text = "^";
    text += std::to_string(e);
    return text;
}

// Built by appending only: GCC 12 warns wrongly (-Wrestrict) about inserting into a string.
std::string FormatGeneral(double value, int precision, bool forceSign) {
    char buf[64];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    if (ec != std::errc())
        return "?";
    std::string s;
    if (forceSign && buf[0] != '-')
        s += '+';
    const char* e = std::find(buf, end, 'e');
    s.append(buf, size_t(e - buf));
    if (e != end) {
        // "1e-05" -> "1e-005"
        s.append(e, 2);
        for (auto digits = end - (e + 2); digits < 3; ++digits)
            s += '0';
        s.append(e + 2, size_t(end - (e + 2)));
    }
    return s;
}

std::string ComplexText(double re, double im) {
    return FormatGeneral(re, 4) + FormatGeneral(im, 4, true) + "i";
}

uint32_t EffectiveInfiniteColor(const FractalParams& p) {
    if (p.infiniteColor != kAutoInfiniteColor)
        return p.infiniteColor;
    if (p.grayscale && !p.invert)
        return 0x00FFFFFF;
    return 0;
}

// A bitmap file records its size in 32 bits; a larger image could be neither exported nor
// copied, so it is refused with the others.
static constexpr uint64_t kMaxImageBytes = 0xFFFFFFFFull - 54;

ImageSides SidesOfAspect(double pixelCount, double aspect) {
    const double s = std::sqrt(pixelCount / aspect);
    return {std::floor(s + 0.5), std::floor(s * aspect + 0.5)};
}

std::string ParamsProblem(const FractalParams& p) {
    if (p.width < 1 || p.height < 1) {
        return "Taille d'image invalide : " + std::to_string(p.width) + " x " +
               std::to_string(p.height) + " (chaque côté doit valoir au moins 1).";
    }
    if (uint64_t(p.width) * uint64_t(p.height) * 4 > kMaxImageBytes) {
        return "Image trop grande : " + std::to_string(p.width) + " x " + std::to_string(p.height) +
               " pixels.";
    }
    if (p.quality < 0 || p.quality > 2) {
        return "Qualité invalide : " + std::to_string(p.quality) + " (0, 1 ou 2 attendu).";
    }
    if (p.equationId < kMinEquationId || p.equationId > kMaxEquationId) {
        return "Equation invalide : " + std::to_string(p.equationId) + " (" +
               std::to_string(kMinEquationId) + " à " + std::to_string(kMaxEquationId) +
               " attendu).";
    }
    return "";
}
