/*
 * Pins down the arithmetic and the texts of a FractalParams record: the mapping between pixels and
 * the complex plane both ways, iteration limits, formatted numbers, the colour for infinite points
 * and the validation messages. The mapping and validation tests start from DefaultParams, a 300 ×
 * 300 image spanning -2 to 2 on both axes, so their expected numbers depend on those defaults.
 * ParamsProblem returns an empty string for a usable record and otherwise a French text, of which
 * the tests match a part.
 */
#include "fractal_params.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "kernels.h"

TEST(FractalParams, PixelToComplexMapsCornersAndCentre) {
    FractalParams p = DefaultParams();
    ComplexPoint c = PixelToComplex(p, 0, 0);
    EXPECT_EQ(c.re, -2.0);
    EXPECT_EQ(c.im, 2.0);
    // A pixel is 4/300 wide, which a double cannot hold exactly, hence the tolerance; pixel 0 adds
    // nothing to the corner and is compared exactly.
    c = PixelToComplex(p, 150, 150);
    EXPECT_NEAR(c.re, 0.0, 1e-12);
    EXPECT_NEAR(c.im, 0.0, 1e-12);
    // Pixels run from 0 to 299, so 300 is one past the last and lands on the opposite edge.
    c = PixelToComplex(p, 300, 300);
    EXPECT_NEAR(c.re, 2.0, 1e-12);
    EXPECT_NEAR(c.im, -2.0, 1e-12);
}

TEST(FractalParams, ComplexToPixelTruncatesTowardZero) {
    FractalParams p = DefaultParams();
    // With 75 pixels per unit, -2.1 lies 7.5 pixels outside and gives -7, where rounding down
    // would give -8; -2.001 lies 0.075 outside and gives 0.
    struct Case {
        double re, im;
        int32_t px, py;
    } cases[] = {
        {-2.0, 2.0, 0, 0},     {2.0, -2.0, 300, 300},
        {-2.001, 2.001, 0, 0},  // less than a pixel outside: 0, not -1
        {-2.1, 2.1, -7, -7},    // further out: negative
        {0.0, 0.0, 150, 150},
    };
    for (const Case& c : cases) {
        PixelPoint px = ComplexToPixel(p, c.re, c.im);
        EXPECT_EQ(px.x, c.px) << c.re;
        EXPECT_EQ(px.y, c.py) << c.im;
    }
}

TEST(FractalParams, ComplexToPixelSaturatesInsteadOfOverflowing) {
    FractalParams p = DefaultParams();
    // Casting an out-of-range double or a NaN to int32_t is undefined behaviour, so the value has
    // to be clamped first, NaN becoming 0. Pixel y grows as the imaginary part falls, so -1e300
    // ends at INT32_MAX.
    EXPECT_EQ(ComplexToPixel(p, 1e300, -1e300).x, INT32_MAX);
    EXPECT_EQ(ComplexToPixel(p, 1e300, -1e300).y, INT32_MAX);
    EXPECT_EQ(ComplexToPixel(p, -1e300, 0).x, INT32_MIN);
    EXPECT_EQ(ComplexToPixel(p, 0.0 / 0.0, 0).x, 0);
}

TEST(FractalParams, MaxIterationsByQuality) {
    EXPECT_EQ(MaxIterations(0), 64u);
    EXPECT_EQ(MaxIterations(1), 512u);
    EXPECT_EQ(MaxIterations(2), 4096u);
}

TEST(FractalParams, ExponentText) {
    FractalParams p;
    const std::pair<uint32_t, const char*> cases[] = {
        {1, ""}, {2, " \u00B2"}, {3, " \u00B3"}, {4, "^4"}, {10, "^10"}};
    for (auto [exponent, text] : cases) {
        p.exponent = exponent;
        EXPECT_EQ(ExponentText(p), text) << exponent;
    }
}

// Four significant digits without trailing zeros, as %.4g gives, but with the exponent padded to
// three digits: 123456 needs six digits before the point, so it turns into 1.235e+005.
TEST(FractalParams, ComplexTextFormatsLikePrintfWithThreeDigitExponents) {
    EXPECT_EQ(ComplexText(-0.75, 0.1), "-0.75+0.1i");
    EXPECT_EQ(ComplexText(0, -1), "0-1i");
    EXPECT_EQ(ComplexText(1.23456, 0), "1.235+0i");
    EXPECT_EQ(ComplexText(0.00001, 0), "1e-005+0i");
    EXPECT_EQ(ComplexText(2.5e10, -3e-100), "2.5e+010-3e-100i");
    EXPECT_EQ(ComplexText(123456, 0.5), "1.235e+005+0.5i");
}

TEST(FractalParams, ComplexTextIgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string the pointer refers to, so the name is copied
    // before the locale changes.
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no French locale";
    // EXPECT rather than ASSERT, so that a failure still reaches the line restoring the locale,
    // which the whole process shares.
    EXPECT_EQ(ComplexText(-0.75, 0.1), "-0.75+0.1i");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(FractalParams, EffectiveInfiniteColor) {
    FractalParams p;
    // The automatic colour is white only for greyscale without inversion, otherwise black. An
    // explicit colour passes through whatever the flags, and an explicit 0 stays black where
    // automatic would give white.
    struct Case {
        bool grey, invert;
        uint32_t colour, expected;
    } cases[] = {
        {true, false, kAutoInfiniteColor, 0xFFFFFF},
        {true, true, kAutoInfiniteColor, 0},
        {false, false, kAutoInfiniteColor, 0},
        {false, true, kAutoInfiniteColor, 0},
        {true, false, 0, 0},
        {false, false, 0xFFFFFF, 0xFFFFFF},
        {false, true, 0x123456, 0x123456},
    };
    for (const Case& c : cases) {
        p.grayscale = c.grey;
        p.invert = c.invert;
        p.infiniteColor = c.colour;
        EXPECT_EQ(EffectiveInfiniteColor(p), c.expected);
    }
}

TEST(FractalParams, ParamsProblemNamesWhatIsWrong) {
    FractalParams p = DefaultParams();
    EXPECT_EQ(ParamsProblem(p), "");
    struct Case {
        int32_t width, height, quality;
        uint32_t exponent;
        const char* word;
    } cases[] = {
        {0, 300, 0, 2, "Taille"},
        {300, -1, 0, 2, "Taille"},
        {65536, 65536, 0, 2, "grande"},
        {300, 300, 3, 2, "Qualité"},
        {300, 300, -1, 2, "Qualité"},
        {300, 300, 0, 0, "Équation invalide : exposant 0 (1 à 10"},
        {300, 300, 0, 11, "Équation invalide : exposant 11 (1 à 10 attendu)."},
        {1, 600000000, 0, 2, "Image trop grande : 1 × 600000000 pixels"},
        {32768, 1, 0, 2, "grande"},
    };
    for (const Case& c : cases) {
        // Starting afresh keeps one case's bad field from causing the next case's message. The
        // 32768 × 1 case has few pixels, so it is the side itself that is refused.
        p = DefaultParams();
        p.width = c.width;
        p.height = c.height;
        p.quality = c.quality;
        p.exponent = c.exponent;
        EXPECT_NE(ParamsProblem(p).find(c.word), std::string::npos) << ParamsProblem(p);
    }
}

// One message for every corner, window extent or Julia constant that is not a finite
// number, whether or not the record is a Julia set; the largest sides still pass.
TEST(FractalParams, ParamsProblemRefusesNonFiniteNumbers) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Corners of -1.7e308 and 1.7e308 are finite, but their difference exceeds the largest double
    // and becomes infinite, so the extents need a check of their own.
    struct Case {
        void (*change)(FractalParams&);
        const char* message;
    } cases[] = {
        {[](FractalParams& p) { p.x1 = std::nan(""); }, "Valeur non finie : x1 = nan"},
        {[](FractalParams& p) { p.y1 = -inf; }, "Valeur non finie : y1 = -inf"},
        {[](FractalParams& p) { p.x2 = inf; }, "Valeur non finie : x2 = inf"},
        {[](FractalParams& p) { p.y2 = std::nan(""); }, "Valeur non finie : y2 = nan"},
        {[](FractalParams& p) { p.x1 = -1.7e308, p.x2 = 1.7e308; },
         "Valeur non finie : x2 - x1 = inf"},
        {[](FractalParams& p) { p.y1 = -1.7e308, p.y2 = 1.7e308; },
         "Valeur non finie : y2 - y1 = inf"},
        {[](FractalParams& p) { p.juliaRe = std::nan(""); }, "Valeur non finie : Re(c) = nan"},
        {[](FractalParams& p) { p.isJulia = 1, p.juliaIm = inf; },
         "Valeur non finie : Im(c) = inf"},
    };
    for (const Case& c : cases) {
        FractalParams p = DefaultParams();
        c.change(p);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and leaves the rest of the message free.
        EXPECT_EQ(ParamsProblem(p).rfind(c.message, 0), 0u) << ParamsProblem(p);
    }
    FractalParams largest = DefaultParams();
    largest.width = largest.height = 32767;
    EXPECT_EQ(ParamsProblem(largest), "");
}

TEST(FormatFixed, RoundsAsTheCLibraryInTheCLocale) {
    // 2.5, 3.5 and 0.125 are exact in binary and therefore true ties, which go to the even digit:
    // 2, 4 and 0.12.
    struct Case {
        double value;
        int precision;
        const char* expected;
    };
    const Case cases[] = {
        {2.5, 0, "2"}, {3.5, 0, "4"}, {-2.5, 0, "-2"}, {0.125, 2, "0.12"}, {1.23456, 4, "1.2346"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.precision), c.expected) << c.value;
    // The largest numbers are written whole, as the C library writes them.
    char buf[400];
    // 1e300 takes 301 digits, which fit in the buffer; with no decimals there is no decimal point
    // for a locale to change.
    std::snprintf(buf, sizeof buf, "%.0f", 1e300);
    EXPECT_EQ(FormatFixed(1e300, 0), buf);
}
