#include "fractal_params.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "language.h"
#include "message_format.h"

ComplexPoint PixelToComplex(const FractalParams& p, int32_t px, int32_t py) {
    double re = p.x1 + ((p.x2 - p.x1) / p.width) * px;
    double im = p.y2 - ((p.y2 - p.y1) / p.height) * py;
    return {re, im};
}

static void NormalizeEdges(double& low, double& high) {
    if (low == high) {
        low = -2.0;
        high = 2.0;
    }
    if (low > high)
        std::swap(low, high);
}

void NormalizeWindow(FractalParams& p) {
    NormalizeEdges(p.x1, p.x2);
    NormalizeEdges(p.y1, p.y2);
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
    const uint32_t e = p.exponent;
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

std::string FormatFixed(double value, int precision) {
    char buf[400];  // the largest double has 309 digits before the point
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    return ec == std::errc() ? std::string(buf, end) : "?";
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

ImageSides SidesOfAspect(double pixelCount, double aspect) {
    const double s = std::sqrt(pixelCount / aspect);
    return {std::floor(s + 0.5), std::floor(s * aspect + 0.5)};
}

// A side beyond what 16 bits hold fits neither a video's frame rectangle nor the
// window system; the largest image of such sides still fits a bitmap file, whose sizes
// are 32-bit.
static constexpr int32_t kMaxImageSide = 32767;
static_assert(54 + uint64_t(kMaxImageSide) * kMaxImageSide * 4 <= 0xFFFFFFFFull);

// The first corner or Julia constant that is not a finite number, or whose window extent
// is not (edges of opposite huge values): named for the message, or null.
static const char* NonFiniteValue(const FractalParams& p, double& value) {
    const struct {
        const char* name;
        double value;
    } values[] = {
        {"x1", p.x1},
        {"y1", p.y1},
        {"x2", p.x2},
        {"y2", p.y2},
        {"x2 - x1", p.x2 - p.x1},
        {"y2 - y1", p.y2 - p.y1},
        {"Re(c)", p.juliaRe},
        {"Im(c)", p.juliaIm},
    };
    for (const auto& v : values) {
        if (!std::isfinite(v.value)) {
            value = v.value;
            return v.name;
        }
    }
    return nullptr;
}

static std::string SizeText(const FractalParams& p) {
    return std::to_string(p.width) + " \u00D7 " + std::to_string(p.height);
}

std::string OutOfMemoryText(const FractalParams& p) {
    return Messages::Format(Messages::tr("Mémoire insuffisante pour une image de %1 pixels."),
                            {SizeText(p)});
}

std::string ParamsProblem(const FractalParams& p) {
    if (p.width < 1 || p.height < 1) {
        return Messages::Format(
            Messages::tr("Taille d'image invalide : %1 (chaque côté doit valoir au moins 1)."),
            {SizeText(p)});
    }
    if (p.width > kMaxImageSide || p.height > kMaxImageSide) {
        return Messages::Format(
            Messages::tr("Image trop grande : %1 pixels (%2 au plus par côté)."),
            {SizeText(p), std::to_string(kMaxImageSide)});
    }
    if (p.quality < 0 || p.quality > 2) {
        return Messages::Format(Messages::tr("Qualité invalide : %1 (0, 1 ou 2 attendu)."),
                                {std::to_string(p.quality)});
    }
    if (p.exponent < 1 || p.exponent > kMaxExponent) {
        // A file's exponent below 1 wraps round: it is shown as the negative number it is.
        return Messages::Format(
            Messages::tr("Équation invalide : exposant %1 (1 à %2 attendu)."),
            {std::to_string(int32_t(p.exponent)), std::to_string(kMaxExponent)});
    }
    double value = 0;
    if (const char* name = NonFiniteValue(p, value)) {
        return Messages::Format(Messages::tr("Valeur non finie : %1 = %2 (la fenêtre et la "
                                             "constante c doivent être des nombres finis)."),
                                {name, FormatGeneral(value, 6)});
    }
    return "";
}
