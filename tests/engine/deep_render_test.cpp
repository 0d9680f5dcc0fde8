#include "deep_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "deep_palette.h"
#include "deep_reference.h"
#include "fractal_view.h"
#include "kernels.h"
#include "perturbation.h"
#include "reference_orbit.h"
#include "render_pool.h"
#include "render_reference.h"

namespace {

// A small view of the seahorse valley, 1e-30 wide: deep, and quick.
DeepView Valley(int32_t w, int32_t h, uint32_t maxIter = 3000) {
    DeepView view;
    view.width = w;
    view.height = h;
    view.extent = FloatExp(1e-30);
    // The size and extent have to be set before this call and the centre parsed after it, so that
    // the decimals are read at the precision the depth needs.
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse("-0.747776129774989606"));
    EXPECT_TRUE(view.centreIm.Parse("0.113423951585623686"));
    view.maxIter = maxIter;
    return view;
}

TEST(DeepRenderTest, ImageIsThePaletteOfTheCountsKeptBesideItOnAnyNumberOfThreads) {
    const DeepView view = Valley(37, 23);
    const std::vector<uint32_t> counts = DeepCounts(view, 1);
    const DeepPalette palette(view);
    for (int threads : {1, 3, kDeepAllThreads}) {
        EXPECT_EQ(DeepCounts(view, threads), counts);
        DibImage image;
        ASSERT_TRUE(image.Create(view.width, view.height));
        // Declared inside the loop because each render must start from row 0.
        std::atomic<int32_t> rowsDone{0};
        const std::atomic<bool> stop{false};
        std::vector<uint32_t> kept(counts.size());
        EXPECT_TRUE(DeepRender(view, image, rowsDone, stop, threads, {}, kept.data()));
        EXPECT_EQ(rowsDone.load(), view.height);
        EXPECT_EQ(kept, counts);
        const std::vector<uint32_t> pixels = TopDown(image);
        for (size_t i = 0; i < counts.size(); ++i)
            ASSERT_EQ(pixels[i], palette(counts[i])) << i;
    }
}

TEST(DeepRenderTest, StopsAfterTheRowsInFlightAndResumesFromRowsDone) {
    const DeepView view = Valley(64, 200, 20000);
    DibImage full, image;
    ASSERT_TRUE(full.Create(view.width, view.height));
    ASSERT_TRUE(image.Create(view.width, view.height));
    std::atomic<int32_t> rowsDone{0};
    std::atomic<bool> stop{false};
    ASSERT_TRUE(DeepRender(view, full, rowsDone, stop, 2));

    rowsDone = 0;
    std::thread stopper([&] {
        while (rowsDone.load() < 5)
            std::this_thread::yield();
        stop = true;
        RenderPool::Shared().NotifyStop();
    });
    const bool finished = DeepRender(view, image, rowsDone, stop, 2);
    stopper.join();
    const int32_t stoppedAt = rowsDone.load();
    EXPECT_GE(stoppedAt, 5);
    if (!finished) {
        EXPECT_LT(stoppedAt, view.height);
    }
    // Rows below rowsDone keep what they had (black, or a row finished under the stop);
    // the rows above are the full image's.
    for (int32_t y = 0; y < stoppedAt; ++y)
        ASSERT_TRUE(std::equal(image.Row(y), image.Row(y) + view.width, full.Row(y))) << y;
    // Mark the rows the resumed run must not touch.
    for (int32_t y = 0; y < stoppedAt; ++y)
        image.Pixel(0, y) = 0x00ABCDEF;
    stop = false;
    EXPECT_TRUE(DeepRender(view, image, rowsDone, stop, 2));
    EXPECT_EQ(rowsDone.load(), view.height);
    for (int32_t y = 0; y < view.height; ++y) {
        EXPECT_EQ(image.Pixel(0, y), y < stoppedAt ? 0x00ABCDEFu : full.Pixel(0, y)) << y;
        ASSERT_TRUE(std::equal(image.Row(y) + 1, image.Row(y) + view.width, full.Row(y) + 1));
    }
}

TEST(DeepRenderTest, AMissingOrMisshapenImageIsLeftAlone) {
    const DeepView view = Valley(8, 6);
    std::atomic<int32_t> rowsDone{0};
    const std::atomic<bool> stop{false};
    DibImage none;
    EXPECT_FALSE(DeepRender(view, none, rowsDone, stop, 1));
    DibImage other;
    // 6 x 8 has as many pixels as the view's 8 x 6, so comparing areas would not be enough to
    // refuse it.
    ASSERT_TRUE(other.Create(6, 8));
    EXPECT_FALSE(DeepRender(view, other, rowsDone, stop, 1));
    EXPECT_EQ(rowsDone.load(), 0);
    for (int32_t y = 0; y < 8; ++y)
        EXPECT_EQ(other.Pixel(2, y), 0u);
}

TEST(DeepRenderTest, AStopDuringTheReferenceOrbitDrawsNothing) {
    const DeepView view = Valley(16, 16, 2000000);
    DibImage image;
    ASSERT_TRUE(image.Create(view.width, view.height));
    std::atomic<int32_t> rowsDone{0};
    // Set before the call, so the outcome does not depend on timing as it does in the test that
    // stops midway.
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(DeepRender(view, image, rowsDone, stop, 2));
    EXPECT_EQ(rowsDone.load(), 0);
    for (int32_t y = 0; y < view.height; ++y)
        EXPECT_EQ(image.Pixel(3, y), 0u);
}

// Shallow views too: the deep renderer of a record's view gives the reference's counts, for
// every exponent and both kinds.
TEST(DeepRenderTest, EveryExponentAndKindOfARecordsViewCountsAsTheReference) {
    for (uint32_t exponent = 1; exponent <= 10; ++exponent) {
        for (bool julia : {false, true}) {
            FractalParams p = DefaultParams();
            p.exponent = exponent;
            p.isJulia = julia;
            p.juliaRe = -0.4, p.juliaIm = 0.6;
            p.x1 = -1.7, p.x2 = 1.3, p.y1 = -1.2, p.y2 = 1.2;
            p.width = 30, p.height = 24;
            p.quality = 1;
            const DeepView view = DeepViewFromParams(p);
            const std::vector<uint32_t> counts = DeepCounts(view, 2);
            int wrong = 0;
            for (int32_t r = 0; r < view.height; r += 2) {
                for (int32_t j = 0; j < view.width; j += 2)
                    wrong += counts[size_t(r * view.width + j)] != MpfrPixelCount(view, j, r);
            }
            EXPECT_LE(wrong, 1) << exponent << " " << julia;
        }
    }
}

// A centre or a constant beyond the range of doubles puts the reference orbit's next point
// beyond it: every pixel escapes there at once, as a pixel of |c| > 2 does.
TEST(DeepRenderTest, AViewBeyondTheRangeOfDoublesEscapesAtOnce) {
    struct Case {
        bool julia;
        const char *centreRe, *centreIm, *juliaRe;
    };
    const Case cases[] = {
        {false, "2e308", "0", "0"},   {false, "-2e308", "0", "0"},
        {false, "0", "2e308", "0"},   {false, "1e400", "-1e400", "0"},
        {true, "2e308", "0", "0"},    {true, "1e200", "1e200", "0"},
        {true, "0", "0", "1e400"},    {true, "1e160", "0", "1e300"},
        {true, "1e20", "-1e20", "0"},
    };
    for (const Case& c : cases) {
        for (uint32_t exponent : {2u, 5u, 10u}) {
            for (double log10Width : {-30.0, -500.0}) {
                for (bool approximation : {true, false}) {
                    DeepView view;
                    view.width = 16;
                    view.height = 12;
                    view.exponent = exponent;
                    view.isJulia = c.julia;
                    view.extent = FloatExp::Exp2(log10Width * std::log2(10.0));
                    FitPrecision(view);
                    ASSERT_TRUE(view.centreRe.Parse(c.centreRe));
                    ASSERT_TRUE(view.centreIm.Parse(c.centreIm));
                    ASSERT_TRUE(view.juliaRe.Parse(c.juliaRe));
                    view.maxIter = 100;
                    DeepRenderOptions options;
                    options.approximation = approximation;
                    const std::vector<uint32_t> counts = DeepCounts(view, 2, options);
                    EXPECT_EQ(size_t(std::count(counts.begin(), counts.end(), 0u)), counts.size())
                        << c.centreRe << " " << c.centreIm << " " << c.juliaRe << " " << exponent
                        << " " << log10Width << " " << approximation;
                }
            }
        }
    }
}

}  // namespace

namespace {

// Interior views whose every pixel is drawn into an attracting cycle: each takes the limit as
// its count, counts alone or with data, and is proven never to escape, stopping early, where
// the proof costs less than the rest of the way (not in the rabbit's basin, whose orbits the
// approximation's runs take through quickly).
struct InteriorScene {
    const char* name;
    bool julia;
    const char* centreRe;
    const char* centreIm;
    double log10Width;
    bool proven;
};

TEST(DeepRenderTest, InteriorPixelsAreProvenNeverToEscapeAndTakeTheLimit) {
    const InteriorScene scenes[] = {
        {"around 0, past the smallest double", false, "0", "0", -300.0, true},
        {"in the main cardioid", false, "-0.1", "0.1", -30.0, true},
        {"in the rabbit's basin", true, "0", "0", -60.0, false},
    };
    for (const InteriorScene& s : scenes) {
        DeepView view = SquareView(16, 2, s.julia, s.log10Width, 200000);
        FitPrecision(view);
        ASSERT_TRUE(view.centreRe.Parse(s.centreRe));
        ASSERT_TRUE(view.centreIm.Parse(s.centreIm));
        ASSERT_TRUE(view.juliaRe.Parse("-0.1226"));
        ASSERT_TRUE(view.juliaIm.Parse("0.7449"));
        const uint64_t before = PerturbationSoFar().provenInterior.load();
        EXPECT_EQ(DeepCounts(view, 2), std::vector<uint32_t>(256, view.maxIter)) << s.name;
        if (s.proven) {
            EXPECT_EQ(PerturbationSoFar().provenInterior.load() - before, 256u) << s.name;
        }
        // With data, the pixel whose orbit stays at 0 has no phase to take from its ball.
        DibImage image;
        ASSERT_TRUE(image.Create(16, 16));
        PixelData data;
        ASSERT_TRUE(data.Allocate(16, 16));
        const uint64_t withData = PerturbationSoFar().provenInterior.load();
        RenderImage(FractalView::OfDeep(view, DefaultParams()), image, 2, nullptr, &data);
        EXPECT_EQ(data.count, std::vector<uint32_t>(256, view.maxIter)) << s.name;
        if (s.proven) {
            EXPECT_GE(PerturbationSoFar().provenInterior.load() - withData, 255u) << s.name;
        }
    }
}

}  // namespace

namespace {

// The reference orbit takes more bits only where the pixels' differences shrink below what
// the view's bits hold: near the critical point of a Julia set, not in the seahorse valley.
TEST(DeepRenderTest, TheReferenceOrbitTakesMoreBitsOnlyNearTheCriticalPoint) {
    struct Case {
        const char* startRe;
        const char* cRe;
        const char* cIm;
        bool julia;
        bool more;
    };
    const Case cases[] = {{"1e-45", "0", "1", true, true},
                          {"0.3", "-0.4", "0.6", true, false},
                          {"0", "-0.747776129774989606", "0.113423951585623686", false, false}};
    const FloatExp pixel(1e-62);
    const mpfr_prec_t bits = DeepPrecisionBits(FloatExp(1e-60), 100, 100);
    const std::atomic<bool> stop{false};
    for (const Case& c : cases) {
        MpReal startRe(0.0, bits), startIm(0.0, bits), cRe(0.0, bits), cIm(0.0, bits);
        ASSERT_TRUE(startRe.Parse(c.startRe));
        ASSERT_TRUE(cRe.Parse(c.cRe));
        ASSERT_TRUE(cIm.Parse(c.cIm));
        OrbitPoints orbit;
        ASSERT_TRUE(ComputeReferenceOrbit(startRe, startIm, cRe, cIm, 2, 3000, bits,
                                          OrbitSpread{pixel, c.julia ? 0u : 1u, !c.julia}, stop,
                                          orbit));
        EXPECT_EQ(orbit.bits > bits, c.more) << c.startRe << " " << orbit.bits;
        EXPECT_LE(orbit.bits, 2 * bits);
        EXPECT_EQ(orbit.z.size(), orbit.low.size());
    }
}

}  // namespace
