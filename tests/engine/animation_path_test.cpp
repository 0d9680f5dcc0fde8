#include "animation_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kernels.h"

namespace {

ComplexWindow WindowOf(const FractalParams& p) {
    return {p.x1, p.y1, p.x2, p.y2};
}

// The end window is reached through S + 1 x (E - S), exact only up to rounding.
void ExpectNear(const FractalParams& p, const ComplexWindow& w, const char* what) {
    EXPECT_NEAR(p.x1, w.x1, 1e-15) << what;
    EXPECT_NEAR(p.y1, w.y1, 1e-15) << what;
    EXPECT_NEAR(p.x2, w.x2, 1e-15) << what;
    EXPECT_NEAR(p.y2, w.y2, 1e-15) << what;
}

FractalParams Start(double x1, double y1, double x2, double y2) {
    FractalParams p = DefaultParams();
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    return p;
}

}  // namespace

TEST(AnimationPath, FrameCountIsRateTimesDuration) {
    const FractalParams s = DefaultParams();
    const ComplexWindow e{-1, -1, 1, 1};
    EXPECT_EQ(MakeAnimationPath(s, e, kDefaultAnimationDuration, kDefaultFramesPerSecond, false)
                  .lastFrame,
              5);
    EXPECT_EQ(MakeAnimationPath(s, e, 100, 60, false).lastFrame, 6000);
    EXPECT_EQ(MakeAnimationPath(s, e, 0, 60, false).lastFrame, 0);
}

// From the general view to a window 0.04 wide in 2 frames: the extents go 4, 0.4, 0.04,
// the same factor from frame to frame, and the last frame is the end window.
TEST(AnimationPath, ZoomIsGeometric) {
    const FractalParams s = DefaultParams();
    const ComplexWindow e{-0.75, 0.1, -0.71, 0.3};
    const AnimationPath path = MakeAnimationPath(s, e, 1, 2, false);
    ASSERT_EQ(path.lastFrame, 2);
    EXPECT_NEAR(path.rho, 0.01, 1e-15);
    // The end window takes the start's square shape by moving its upper edge.
    EXPECT_EQ(path.end.x1, -0.75);
    EXPECT_EQ(path.end.y1, 0.1);
    EXPECT_EQ(path.end.x2, -0.71);
    EXPECT_NEAR(path.end.y2, 0.14, 1e-15);

    const double extents[] = {4, 0.4, 0.04};
    for (int32_t i = 0; i <= 2; ++i) {
        FractalParams f = AnimationFrame(path, i);
        EXPECT_NEAR(f.x2 - f.x1, extents[i], 1e-12) << "frame " << i;
        EXPECT_NEAR(f.y2 - f.y1, extents[i], 1e-12) << "frame " << i;
    }
    EXPECT_EQ(WindowOf(AnimationFrame(path, 0)), WindowOf(s));
    ExpectNear(AnimationFrame(path, 2), path.end, "last frame");
    // Frame 1 lies on the straight line between the corners, nearer the end.
    FractalParams mid = AnimationFrame(path, 1);
    const double t = (1 - 0.1) / (1 - 0.01);
    EXPECT_NEAR(mid.x1, -2 + t * (-0.75 + 2), 1e-15);
    EXPECT_NEAR(mid.y1, -2 + t * (0.1 + 2), 1e-15);
}

TEST(AnimationPath, ReverseOrderPlaysTheFramesBackwards) {
    const FractalParams s = Start(-2, -1.5, 2, 1.5);
    const ComplexWindow e{0.25, 0.1, 0.26, 0.2};
    const AnimationPath forward = MakeAnimationPath(s, e, 3, 7, false);
    const AnimationPath backward = MakeAnimationPath(s, e, 3, 7, true);
    const int32_t n = forward.lastFrame;
    ExpectNear(AnimationFrame(backward, 0), forward.end, "first frame");
    EXPECT_EQ(WindowOf(AnimationFrame(backward, n)), WindowOf(s));
    for (int32_t i = 0; i <= n; ++i) {
        FractalParams b = AnimationFrame(backward, i), f = AnimationFrame(forward, n - i);
        EXPECT_NEAR(b.x1, f.x1, 1e-14) << i;
        EXPECT_NEAR(b.x2, f.x2, 1e-14) << i;
        EXPECT_NEAR(b.y1, f.y1, 1e-14) << i;
        EXPECT_NEAR(b.y2, f.y2, 1e-14) << i;
    }
}

TEST(AnimationPath, DurationZeroIsOneFrameOfTheEndWindow) {
    const FractalParams s = DefaultParams();
    const ComplexWindow e{-0.5, -0.5, 0.5, 0.5};
    for (bool reverse : {false, true}) {
        const AnimationPath path = MakeAnimationPath(s, e, 0, 25, reverse);
        EXPECT_EQ(path.lastFrame, 0);
        ExpectNear(AnimationFrame(path, 0), e, reverse ? "reverse" : "forward");
    }
}

// With equal real extents (rho = 1) every frame shows the start window, also when the end
// window lies elsewhere.
TEST(AnimationPath, EqualExtentsKeepTheStartWindow) {
    const FractalParams s = Start(-1, -1, 1, 1);
    for (ComplexWindow e : {ComplexWindow{-1, -1, 1, 1}, ComplexWindow{0, 0, 2, 2}}) {
        const AnimationPath path = MakeAnimationPath(s, e, 2, 2, false);
        for (int32_t i = 0; i <= path.lastFrame; ++i)
            EXPECT_EQ(WindowOf(AnimationFrame(path, i)), WindowOf(s)) << i;
    }
}

TEST(AnimationPath, FramesKeepTheStartRecordAndShape) {
    FractalParams s = Start(-2, -1, 2, 1);
    s.width = 401, s.height = 203, s.quality = 2, s.grayscale = 1, s.exponent = 4;
    s.isJulia = 1, s.juliaRe = 0.3, s.juliaIm = -0.1;
    // An end window taller than the start's shape loses height from the top only.
    const AnimationPath path = MakeAnimationPath(s, {0, 0, 1, 3}, 2, 3, false);
    EXPECT_EQ(path.end, (ComplexWindow{0, 0, 1, 0.5}));
    for (int32_t i = 0; i <= path.lastFrame; ++i) {
        FractalParams f = AnimationFrame(path, i);
        EXPECT_NEAR((f.y2 - f.y1) / (f.x2 - f.x1), 0.5, 1e-12);
        f.x1 = s.x1, f.y1 = s.y1, f.x2 = s.x2, f.y2 = s.y2;
        EXPECT_EQ(f, s) << "frame " << i << " differs in more than its window";
    }
}

// A window of no extent is normalised like any window a document takes: to -2 .. 2.
TEST(AnimationPath, EmptyFrameWindowBecomesTheGeneralView) {
    const FractalParams s = Start(-1, -1, 1, 1);
    const AnimationPath path = MakeAnimationPath(s, {0.5, 0.5, 0.5, 0.7}, 1, 1, false);
    EXPECT_EQ(path.rho, 0.0);
    EXPECT_EQ(WindowOf(AnimationFrame(path, 0)), WindowOf(s));
    EXPECT_EQ(WindowOf(AnimationFrame(path, 1)), (ComplexWindow{-2, -2, 2, 2}));
}

// A zoom into a deep view 300 x 200 pixels from an end drawn in another shape: the end keeps
// its real extent and lower edge in the start's image, the frames run from the start to the
// end (backwards when reversed) with the extent shrinking by the same factor each time.
TEST(AnimationPath, DeepPathsGoFromTheStartToTheReshapedEnd) {
    FractalParams general = Start(-2.0, -2.0, 2.0, 2.0);
    general.width = 300;
    general.height = 200;
    DeepView start = DeepViewFromParams(general);
    start.extent = FloatExp(4.0);
    DeepView end = start;
    end.width = 100;
    end.height = 100;
    end.extent = FloatExp::Exp2(-200.0);
    FitPrecision(end);
    ASSERT_TRUE(end.centreRe.Parse("-0.7436438870371587056195423513891021798327"));
    ASSERT_TRUE(end.centreIm.Parse("0.1318259042053119075275519226397463211963"));

    const DeepAnimationPath path = MakeDeepAnimationPath(start, end, 2, 2, false);
    EXPECT_EQ(path.lastFrame, 4);
    EXPECT_EQ(path.end.width, 300);
    EXPECT_EQ(path.end.height, 200);
    EXPECT_EQ(path.end.extent.Log2(), -200.0);
    EXPECT_TRUE(path.end.centreRe == end.centreRe);
    // The lower edge: centre - extent / 2 before, centre - extent / 3 now.
    MpReal moved(path.end.centreIm.Bits());
    mpfr_sub(moved.get(), path.end.centreIm.get(), end.centreIm.get(), MPFR_RNDN);
    EXPECT_NEAR((moved.ToFloatExp() / end.extent).ToDouble(), 1.0 / 3 - 1.0 / 2, 1e-15);

    for (bool reverse : {false, true}) {
        const DeepAnimationPath p = MakeDeepAnimationPath(start, end, 2, 2, reverse);
        const DeepView first = DeepAnimationFrame(p, 0), last = DeepAnimationFrame(p, 4);
        const DeepView& from = reverse ? p.end : p.start;
        const DeepView& to = reverse ? p.start : p.end;
        EXPECT_TRUE(first.centreIm == from.centreIm) << reverse;
        EXPECT_EQ(first.extent.Log2(), from.extent.Log2()) << reverse;
        EXPECT_TRUE(last.centreRe == to.centreRe) << reverse;
        EXPECT_TRUE(last.centreIm == to.centreIm) << reverse;
        EXPECT_EQ(last.extent.Log2(), to.extent.Log2()) << reverse;
        for (int32_t i = 0; i <= 4; ++i) {
            const double u = reverse ? 1.0 - i / 4.0 : i / 4.0;
            EXPECT_NEAR(DeepAnimationFrame(p, i).extent.Log2(), 2.0 - 202.0 * u, 1e-9) << i;
            EXPECT_EQ(DeepAnimationFrame(p, i).width, 300);
        }
    }
    // A single frame shows the end.
    const DeepView only = DeepAnimationFrame(MakeDeepAnimationPath(start, end, 0, 30, true), 0);
    EXPECT_TRUE(only.centreIm == path.end.centreIm);
}
