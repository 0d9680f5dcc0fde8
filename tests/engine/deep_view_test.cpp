#include "deep_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "deep_readout.h"
#include "kernels.h"

namespace {

FractalParams Record(double x1, double y1, double x2, double y2, int32_t w, int32_t h) {
    FractalParams p = DefaultParams();
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    p.width = w, p.height = h;
    p.exponent = 5;
    p.quality = 1;
    p.isJulia = 1;
    p.juliaRe = -0.4, p.juliaIm = 0.6;
    p.grayscale = 1;
    p.infiniteColor = 0x00123456;
    return p;
}

TEST(DeepViewTest, SamplesWhereTheRecordsWorkerSamples) {
    // -1 .. 1 by -0.75 .. 0.75 over 8 x 6 pixels: pixels of 0.25.
    const DeepView view = DeepViewFromParams(Record(-1.0, -0.75, 1.0, 0.75, 8, 6));
    MpReal re(64), im(64);
    // Column j is at -1 + 0.25 j and row r at 0.75 - 0.25 (r + 1), so neither the right edge nor
    // the top edge is sampled.
    SamplePoint(view, 0, 0, re, im);  // left column, top row: a row below the top edge
    EXPECT_EQ(re.ToDouble(), -1.0);
    EXPECT_EQ(im.ToDouble(), 0.5);
    SamplePoint(view, 7, 5, re, im);  // right column, bottom row: at the bottom edge
    EXPECT_EQ(re.ToDouble(), 0.75);
    EXPECT_EQ(im.ToDouble(), -0.75);
}

TEST(DeepViewTest, RecordsBecomeDeepViewsAndBack) {
    // These edges, their midpoints and the width are exact in binary, so equality can be asked
    // for. The view keeps no height: 0.75 x 200 / 400 = 0.375 gives back 0.625 - 0.25 only because
    // the pixels are square.
    const FractalParams p = Record(-0.5, 0.25, 0.25, 0.625, 400, 200);
    const DeepView view = DeepViewFromParams(p);
    EXPECT_EQ(view.width, 400);
    EXPECT_EQ(view.exponent, 5u);
    EXPECT_TRUE(view.isJulia);
    EXPECT_EQ(view.maxIter, 512u);
    EXPECT_EQ(view.centreRe.ToDouble(), -0.125);
    EXPECT_EQ(view.centreIm.ToDouble(), 0.4375);
    EXPECT_EQ(view.extent.ToDouble(), 0.75);
    const std::optional<FractalParams> back = ParamsFromDeepView(view);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);  // square pixels: the same record, kernel included
}

TEST(DeepViewTest, TheRecordOfADeepViewTakesItsSizeWindowAndQuality) {
    const FractalParams p = Record(-0.5, 0.25, 0.25, 0.625, 400, 200);
    DeepView view = DeepViewFromParams(p);
    // Differs from p in window, size and quality, which must all come from the view; its limit of
    // 512 brings back quality 1. The equation and colours are the same in both records.
    FractalParams settings = Record(-2.0, -2.0, 2.0, 2.0, 10, 10);
    settings.quality = 0;
    EXPECT_EQ(RecordOfDeepView(view, settings), p);
    // Far past the zoom limit the edges round to the centre; a limit that is no quality's
    // leaves the settings' quality.
    view.extent = FloatExp(1e-30);
    view.maxIter = 50000;
    FitPrecision(view);
    // Half the extent is 5e-31, while doubles near 0.125 are more than 1e-17 apart, so both edges
    // round to the same number.
    const FractalParams deep = RecordOfDeepView(view, settings);
    EXPECT_EQ(deep.x1, -0.125);
    EXPECT_EQ(deep.x2, -0.125);
    EXPECT_EQ(deep.y1, 0.4375);
    EXPECT_EQ(deep.y2, 0.4375);
    EXPECT_EQ(deep.quality, 0);
    EXPECT_EQ(deep.width, 400);
}

TEST(DeepViewTest, OnlyViewsAboveTheDoubleWallWithAQualitysLimitBecomeRecords) {
    DeepView view = DeepViewFromParams(Record(-1.0, -1.0, 1.0, 1.0, 100, 100));
    ASSERT_TRUE(DeepPrecisionBits(view.extent, 100, 100) >= 64);
    struct Case {
        double extent;
        uint32_t maxIter;
        bool record;
    } cases[] = {
        {4.0 / 6e12, 512, true},  // at the wall
        {4.0 / 6e12 * (1 - 1e-9), 512, false},
        {1e-30, 512, false},
        {1.0, 4096, true},
        {1.0, 50000, false},
    };
    // The wall itself, 4 / 6e12 or about 6.7e-13, still makes a record, and a width one part in
    // 10^9 smaller does not. Width and limit must both qualify: 50000 fails even at a width of 1.
    for (const Case& c : cases) {
        view.extent = FloatExp(c.extent);
        view.maxIter = c.maxIter;
        FitPrecision(view);
        EXPECT_EQ(ParamsFromDeepView(view).has_value(), c.record) << c.extent << " " << c.maxIter;
    }
    // A Julia constant finer than doubles keeps even the general view deep.
    view.extent = FloatExp(4.0);
    view.maxIter = 512;
    // Widened before parsing, since at fewer bits the final digit would round away and leave a
    // constant no finer than before.
    view.juliaRe.SetBits(200);
    ASSERT_TRUE(view.juliaRe.Parse("-0.4000000000000000000000000000001"));
    EXPECT_FALSE(ParamsFromDeepView(view).has_value());
    // Still 200 bits, but the value is exactly a double: what counts is whether the number
    // survives the conversion, not how many bits it has.
    view.juliaRe = MpReal(-0.4, 200);
    EXPECT_TRUE(ParamsFromDeepView(view).has_value());
}

TEST(DeepViewTest, ProblemsAreNamedInFrench) {
    EXPECT_EQ(DeepViewProblem(DeepView{}), "");
    struct Case {
        void (*spoil)(DeepView&);
        const char* problem;
    } cases[] = {
        {[](DeepView& v) { v.width = 0; }, "Taille d'image invalide : 0 × 300"},
        {[](DeepView& v) { v.exponent = 11; }, "Exposant invalide : 11 (1 à 10 attendu)."},
        {[](DeepView& v) { v.maxIter = 0; }, "Nombre d'itérations invalide"},
        {[](DeepView& v) { v.maxIter = kMaxDeepIterations + 1; },
         "Nombre d'itérations trop grand : 1000000001 (1000000000 au plus)."},
        {[](DeepView& v) { v.extent = FloatExp(-1.0); }, "Largeur de fenêtre invalide"},
        {[](DeepView& v) { v.extent = FloatExp(0.0); }, "Largeur de fenêtre invalide"},
        {[](DeepView& v) { mpfr_set_nan(v.centreIm.get()); }, "Coordonnées invalides"},
    };
    for (const Case& c : cases) {
        DeepView view;
        c.spoil(view);
        EXPECT_EQ(DeepViewProblem(view).rfind(c.problem, 0), 0u) << DeepViewProblem(view);
    }
}

TEST(DeepViewTest, PrecisionFollowsTheDepth) {
    EXPECT_GE(DeepPrecisionBits(FloatExp(4.0), 300, 300), 64);
    EXPECT_LE(DeepPrecisionBits(FloatExp(4.0), 300, 300), 80);
    const mpfr_prec_t deep = DeepPrecisionBits(FloatExp::Exp2(-3322.0), 1000, 1000);
    // 3322 bits for the depth, 10 for the 1000 pixels across (log2 is 9.97) and at least 64 to
    // spare; the upper bound leaves 16 for rounding up.
    EXPECT_GE(deep, 3322 + 10 + 64);
    EXPECT_LE(deep, 3322 + 10 + 80);
}

TEST(DeepViewTest, ZoomPathIsGeometricAndKeepsItsFixedPoint) {
    DeepView a = DeepViewFromParams(Record(-2.0, -2.0, 2.0, 2.0, 100, 100));
    DeepView b = a;
    b.extent = FloatExp::Exp2(-1000.0);
    FitPrecision(b);
    ASSERT_TRUE(b.centreRe.Parse("-0.7436438870371587056195423513891021798327"));
    ASSERT_TRUE(b.centreIm.Parse("0.1318259042053119075275519226397463211963"));
    EXPECT_EQ(InterpolateViews(a, b, 0.0).extent.ToDouble(), 4.0);
    EXPECT_TRUE(InterpolateViews(a, b, 0.0).centreRe == a.centreRe);
    const DeepView end = InterpolateViews(a, b, 1.0);
    EXPECT_EQ(end.extent.Log2(), -1000.0);
    EXPECT_TRUE(end.centreRe == b.centreRe);
    EXPECT_TRUE(end.centreIm == b.centreIm);
    EXPECT_GE(end.centreRe.Bits(), b.centreRe.Bits());
    for (double u : {0.25, 0.5, 0.999}) {
        const DeepView f = InterpolateViews(a, b, u);
        // The logarithm of the width runs evenly from 2 to -1000: at u = 0.5 it is 2 - 501 = -499.
        EXPECT_NEAR(f.extent.Log2(), 2.0 + u * (-1002.0), 1e-9) << u;
        // The zoom's fixed point (nearly b's centre here, rho being tiny) sits at the same
        // place relative to every frame: (centre(u) - b) / extent(u) is
        // (a - b) / a.extent x (1 - rho^(1-u)) / (1 - rho).
        MpReal d(f.centreRe.Bits());
        // Subtracted at the frame's full precision, because as doubles the two centres would be
        // equal in the deep frames. The difference and the width can then be divided as doubles:
        // at u = 0.999 the width is about 2^-999, still a normal double.
        mpfr_sub(d.get(), f.centreRe.get(), b.centreRe.get(), MPFR_RNDN);
        const double relative = std::fabs(d.ToFloatExp().ToDouble() / f.extent.ToDouble());
        MpReal dAB(f.centreRe.Bits());
        mpfr_sub(dAB.get(), a.centreRe.get(), b.centreRe.get(), MPFR_RNDN);
        // The 4.0 is a's extent, and 1 - rho is left out because it rounds to 1 for rho = 2^-1002.
        // At u = 0.25 and 0.5 the last factor is 1 too, giving 0.7436 / 4 = 0.186; at 0.999 it is
        // 1 - 2^-1.002, about 0.501, giving 0.093.
        const double expected =
            std::fabs(dAB.ToDouble()) / 4.0 * (1.0 - std::exp2(-1002.0 * (1.0 - u)));
        EXPECT_NEAR(relative, expected, 1e-9) << u;
    }
}

}  // namespace

// A deep read-out tells pixels apart by their offsets from the centre, in the fewest digits
// that keep each within half a pixel, far past what doubles hold.
TEST(DeepViewTest, OffsetsFromTheCentreTellPixelsApart) {
    DeepView view;
    view.width = 300;
    view.height = 200;
    view.extent = FloatExp(3e-58);  // half pixels of 5e-61
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {1, "+5.0e-61"}, {-2, "-1.0e-60"}, {299, "+1.49e-58"}, {-300, "-1.5e-58"}};
    for (const auto& [halfPixels, text] : cases)
        EXPECT_EQ(DeepOffsetText(view, halfPixels), text) << halfPixels;
    for (int32_t j = 1; j < view.width; ++j) {
        EXPECT_NE(DeepOffsetText(view, int64_t(HalfPixelsRe(view, j))),
                  DeepOffsetText(view, int64_t(HalfPixelsRe(view, j - 1))))
            << j;
    }
    view.width = 12345;
    view.extent = FloatExp::Exp2(-100000.0);
    EXPECT_EQ(DeepOffsetText(view, -7), "-2.8e-30107");
}

// A deep constant is written whole in its fewest digits, which read back to its every bit.
TEST(DeepViewTest, NumbersAreWrittenInTheFewestDigitsThatGiveThemBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"-0.4000000000000000000000000000001", "-0.4000000000000000000000000000001"},
        {"0.25", "0.25"},
        {"-1.5e-40", "-1.5e-40"},
        {"0", "0"}};
    for (const auto& [typed, text] : cases) {
        MpReal value(0.0, 200);
        ASSERT_TRUE(value.Parse(typed));
        EXPECT_EQ(DeepNumberText(value), text) << typed;
    }
    const MpReal third(1.0 / 3.0, 53);
    EXPECT_EQ(DeepNumberText(third), "0.3333333333333333");
}
