// The data of deep views, as perturbation with its approximation gives it, against plain
// arbitrary-precision iterations on sampled pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "deep_data_reference.h"
#include "deep_render.h"
#include "fractal_view.h"
#include "render_worker.h"

namespace {

// One view to check. The centre is kept as decimal text because the minibrot's has more digits
// than a double can hold.
struct Scene {
    const char* name;
    uint32_t exponent;
    bool julia;
    const char* centreRe;
    const char* centreIm;
    // The width is 10 to this power: -19.52 gives about 3.0e-20.
    double log10Width;
    uint32_t maxIter;
    int32_t side;
    int32_t sampleSpacing;  // every so many pixels of every so many rows are checked
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const Scene& s, std::ostream* out) {
    *out << s.name;
}

// EXPECT is used since ASSERT needs a void function. FitPrecision runs once the extent is set and
// before the strings are parsed. The Julia constant is set for both kinds, but the reference reads
// it only when isJulia is true.
DeepView MakeView(const Scene& s) {
    DeepView view = SquareView(s.side, s.exponent, s.julia, s.log10Width, s.maxIter);
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse(s.centreRe));
    EXPECT_TRUE(view.centreIm.Parse(s.centreIm));
    EXPECT_TRUE(view.juliaRe.Parse("-0.4"));
    EXPECT_TRUE(view.juliaIm.Parse("0.6"));
    return view;
}

// Distance between two angles around the circle, from 0 to pi. Angles 3.1 and -3.1 differ by 6.2,
// but the way round through pi is 2 pi - 6.2, about 0.083, so phases on either side of the cut
// still compare as close.
double PhaseDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 2 * std::numbers::pi);
    return std::min(d, 2 * std::numbers::pi - d);
}

class DeepDataTest : public testing::TestWithParam<Scene> {};

TEST_P(DeepDataTest, SampledPixelsHaveTheArbitraryPrecisionData) {
    const Scene& s = GetParam();
    const DeepView deep = MakeView(s);
    const FractalView view = FractalView::OfDeep(deep, DefaultParams());
    ASSERT_TRUE(view.IsDeep());
    DibImage image;
    ASSERT_TRUE(image.Create(deep.width, deep.height));
    PixelData data;
    ASSERT_TRUE(data.Allocate(deep.width, deep.height));
    RenderImage(view, image, 2, nullptr, &data);
    // The counts are those of the counts alone.
    EXPECT_EQ(data.count, DeepCounts(deep, 2));

    int exterior = 0, interior = 0;
    for (int32_t r = 1; r < deep.height; r += s.sampleSpacing) {
        for (int32_t j = 2; j < deep.width; j += s.sampleSpacing) {
            const size_t i = data.Index(j, r);
            const ReferenceData ref = MpfrPixelData(deep, j, r);
            const std::string at = "pixel " + std::to_string(j) + ", " + std::to_string(r);
            // With different counts, the fraction and phase belong to different steps and can't be
            // compared. The minimum of exterior samples below keeps these skips from emptying the
            // test.
            if (ref.count != data.count[i])
                continue;  // at the rounding edge of a band
            if (!ref.escaped) {
                ++interior;
                EXPECT_EQ(data.fraction[i], 0.0f) << at;
                EXPECT_EQ(data.deRe[i], 0.0f) << at;
                EXPECT_EQ(data.deIm[i], 0.0f) << at;
                EXPECT_LT(PhaseDistance(data.phase[i], double(ref.phase)), 1e-4) << at;
                continue;
            }
            // Must hold before nu and the estimate are compared.
            ASSERT_TRUE(ref.arrived) << at;
            ++exterior;
            // The counts are equal here, so the relative bound really limits the fraction: at a nu
            // of 1000 it may be off by 0.001.
            const double nu = data.count[i] + double(data.fraction[i]);
            EXPECT_LT(std::fabs(nu - double(ref.nu)), 1e-6 * double(ref.nu)) << at;
            EXPECT_LT(PhaseDistance(data.phase[i], double(ref.phase)), 1e-4) << at;
            const double refDe = double(std::abs(ref.estimate));
            // The complex difference is bounded, not just the lengths, so direction counts too: an
            // estimate of the right length turned by 0.002 radians fails.
            EXPECT_LT(std::abs(std::complex<double>(data.deRe[i], data.deIm[i]) -
                               std::complex<double>(ref.estimate)),
                      1e-3 * refDe)
                << at << " estimate " << refDe;
        }
    }
    // The smallest grid, that of scene "i", has 4 x 4 samples, so at least half of them must be
    // compared as exterior there.
    EXPECT_GE(exterior, 8);
    if (std::string(s.name) == "minibrot") {
        EXPECT_GE(interior, 8);
    }
    RecordProperty("exterior", exterior);
    RecordProperty("interior", interior);
}

// Test names allow no minus sign or point, so the exponent is negated and truncated: -19.52 gives
// "minibrot_1e19".
std::string SceneName(const testing::TestParamInfo<Scene>& info) {
    return std::string(info.param.name) + "_1e" + std::to_string(int(-info.param.log10Width));
}

// At c = i the orbit is i, -1+i, -i, -1+i and so on, never escaping. Each turn of that cycle
// stretches differences about 5.7 times, so 1e-300 grows to order 1 in some 800 steps, well within
// the limit of 5000.
INSTANTIATE_TEST_SUITE_P(
    Deep, DeepDataTest,
    testing::Values(Scene{"valley", 2, false, "-0.743643887037151", "0.131825904205330", -20.0,
                          20000, 40, 5},
                    // A minibrot of period 67 in the seahorse valley, a third of the image wide.
                    Scene{"minibrot", 2, false, "-0.747776129775502172666312820581873399398405697",
                          "0.113423951568062289742205843788540068764494162", -19.52, 20000, 40, 5},
                    Scene{"i", 2, false, "0", "1", -300.0, 5000, 24, 6},
                    Scene{"julia", 2, true, "0.1", "0.2", -30.0, 3000, 32, 5},
                    Scene{"cubic", 3, false, "-0.58812511342871421", "0.43940509481204049", -14.0,
                          20000, 32, 5}),
    SceneName);

}  // namespace

namespace {

// Every exponent and kind, past the smallest double: the counts of the counts alone, and data
// that is finite everywhere.
TEST(DeepData, EveryExponentAndKindGivesTheCountsAndFiniteData) {
    // Exponent 1 is included here, which MpfrPixelData does not take, so the data is checked only
    // for being finite.
    for (uint32_t exponent = 1; exponent <= 10; ++exponent) {
        for (bool julia : {false, true}) {
            DeepView deep = SquareView(12, exponent, julia, -330.0, 400);
            FitPrecision(deep);
            ASSERT_TRUE(deep.centreRe.Parse("-0.1"));
            ASSERT_TRUE(deep.centreIm.Parse("0.9"));
            ASSERT_TRUE(deep.juliaRe.Parse("-0.4"));
            ASSERT_TRUE(deep.juliaIm.Parse("0.6"));
            DibImage image;
            ASSERT_TRUE(image.Create(deep.width, deep.height));
            PixelData data;
            ASSERT_TRUE(data.Allocate(deep.width, deep.height));
            RenderImage(FractalView::OfDeep(deep, DefaultParams()), image, 2, nullptr, &data);
            EXPECT_EQ(data.count, DeepCounts(deep, 2)) << exponent << julia;
            for (const std::vector<float>* plane :
                 {&data.fraction, &data.phase, &data.deRe, &data.deIm}) {
                // Stops at the first NaN or infinity rather than reporting each bad pixel of the
                // plane.
                for (float v : *plane)
                    ASSERT_TRUE(std::isfinite(v)) << exponent << julia;
            }
        }
    }
}

}  // namespace
