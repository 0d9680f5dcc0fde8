#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr uint32_t kMaxExponent = 10;  // exponents run from 1 to 10
inline constexpr uint32_t kAutoInfiniteColor = 0xFFFFFFFF;
// The longest side the display dialog accepts, and the longest an image reshaped to its
// window gets.
inline constexpr int32_t kMaxShapedSide = 2000;

// The description of one fractal image: what the .fra file holds, the exponent as its
// equation number (reserved bytes included, so that a file read and saved again keeps
// them).
struct FractalParams {
    int32_t width = 300;
    int32_t height = 300;
    double x1 = -2.0;       // left edge (real part)
    double y1 = -2.0;       // bottom edge (imaginary part)
    double x2 = 2.0;        // right edge
    double y2 = 2.0;        // top edge
    uint32_t exponent = 2;  // p of z^p + c, 1 .. 10
    int32_t quality = 0;    // 0 low, 1 medium, 2 high
    uint8_t grayscale = 0;
    uint8_t invert = 0;
    std::array<uint8_t, 2> reserved58{};
    uint32_t infiniteColor = kAutoInfiniteColor;  // 0x00BBGGRR, or automatic
    uint8_t isJulia = 0;
    std::array<uint8_t, 7> reserved65{};
    double juliaRe = 0.0;
    double juliaIm = 0.0;

    bool operator==(const FractalParams&) const = default;
};

// 64, 512 and 4096 for qualities 0, 1 and 2.
constexpr uint32_t MaxIterations(int32_t quality) {
    return 1u << (3 * quality + 6);
}
// The quality whose limit is maxIter, or nothing for any other limit.
constexpr std::optional<int32_t> QualityOfLimit(uint32_t maxIter) {
    for (int32_t quality = 0; quality < 3; ++quality) {
        if (MaxIterations(quality) == maxIter)
            return quality;
    }
    return std::nullopt;
}

struct ComplexPoint {
    double re;
    double im;
};
struct PixelPoint {
    int32_t x;
    int32_t y;
};

// Pixel (0, 0) is the top-left corner of the window (x1, y2); coordinates outside the
// image extrapolate.
ComplexPoint PixelToComplex(const FractalParams& p, int32_t px, int32_t py);
PixelPoint ComplexToPixel(const FractalParams& p, double re, double im);
// ComplexToPixel before its truncation: infinite or NaN for such points, and beyond the
// 32-bit range for points far outside the window.
struct PixelPosition {
    double x;
    double y;
};
PixelPosition ComplexToPixelPosition(const FractalParams& p, double re, double im);

// The window as a document takes it: equal edges become -2 .. 2, reversed edges are
// swapped.
void NormalizeWindow(FractalParams& p);

// Truncation toward zero, saturated to the 32-bit range; NaN gives 0.
int32_t TruncateToInt32(double v);

// The exponent as it follows the letter z in formula texts (UTF-8): "", " ²", " ³", "^4" ...
std::string ExponentText(const FractalParams& p);
// "%.4g%+.4gi" in the C locale, with three-digit exponents (1e-005).
std::string ComplexText(double re, double im);
// printf's %.Ng in the C locale whatever the process locale, exponents with three digits.
std::string FormatGeneral(double value, int precision, bool forceSign = false);
// printf's %.Nf in the C locale whatever the process locale (exact halves to even, as the C
// library rounds them).
std::string FormatFixed(double value, int precision);

// The sides of an image of about pixelCount pixels whose height is aspect times its width,
// each rounded to the nearest whole number (⌊v + 0.5⌋). Not clamped: a window of no extent
// gives 0, infinity or NaN, and the caller decides what such a side means.
struct ImageSides {
    double width;
    double height;
};
ImageSides SidesOfAspect(double pixelCount, double aspect);

// The colour of the points that never escape, 0x00BBGGRR.
uint32_t EffectiveInfiniteColor(const FractalParams& p);

// Why a description cannot be computed, or an empty text when it can. Checks what a file
// may carry unchecked: the image size (1 to 32767 a side), the quality, the equation, and
// that the window and the Julia constant are finite numbers.
std::string ParamsProblem(const FractalParams& p);
// Why an image of p's size could not be made: the machine has not the memory for it.
std::string OutOfMemoryText(const FractalParams& p);
