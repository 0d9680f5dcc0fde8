#include "fractal_view.h"

#include <gtest/gtest.h>

#include "kernels.h"

namespace {

FractalParams Julia(double x1, double y1, double x2, double y2) {
    FractalParams p = DefaultParams();
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    p.width = 400, p.height = 300;
    p.isJulia = 1;
    p.juliaRe = -0.4, p.juliaIm = 0.6;
    p.reserved58 = {7, 9};
    return p;
}

// A record's zooms are the record's own double arithmetic: the rectangle's corners taken
// through PixelToComplex and the image shaped to them, the wheel's edges moved towards the
// pointer, the pan's window that of the moved pixels.
TEST(FractalViewTest, RecordsZoomAndPanInDoubles) {
    const FractalView view(Julia(-1.5, -1.0, 1.5, 1.25));
    const FractalParams& p = view.Record();

    const std::optional<FractalView> zoomed = view.ZoomedToPixels({120, 40, 10, 100});
    ASSERT_TRUE(zoomed && !zoomed->IsDeep());
    FractalParams corners = p;
    const ComplexPoint lowerLeft = PixelToComplex(p, 10, 100);
    const ComplexPoint upperRight = PixelToComplex(p, 120, 40);
    corners.x1 = lowerLeft.re, corners.y1 = lowerLeft.im;
    corners.x2 = upperRight.re, corners.y2 = upperRight.im;
    EXPECT_EQ(zoomed->Record(), *ShapedToWindow(corners));

    const std::optional<FractalView> wheel = view.ZoomedAround(30, 200, 2.0);
    ASSERT_TRUE(wheel && !wheel->IsDeep());
    const ComplexPoint c = PixelToComplex(p, 30, 200);
    EXPECT_EQ(wheel->Record().x1, c.re + (p.x1 - c.re) / 2.0);
    EXPECT_EQ(wheel->Record().y2, c.im + (p.y2 - c.im) / 2.0);
    EXPECT_EQ(wheel->Record().width, p.width);

    const FractalView panned = view.Panned(12, -5);
    EXPECT_EQ(panned.Record().x1, PixelToComplex(p, -12, 305).re);
    EXPECT_EQ(panned.Record().y2, PixelToComplex(p, 388, 5).im);
    EXPECT_EQ(panned.Record().reserved58, p.reserved58);
}

// A deep view pans by exactly the pointer's pixels: the sample of pixel (j, r) becomes that
// of pixel (j + dx, r + dy), and pans back and forth come back to the very centre.
TEST(FractalViewTest, DeepViewsPanByWholePixels) {
    DeepView deep = DeepViewFromParams(Julia(-1, -1, 1, 1));
    ASSERT_TRUE(deep.centreRe.Parse("-0.747776129774989606"));
    ASSERT_TRUE(deep.centreIm.Parse("0.113423951585623686"));
    deep.extent = FloatExp(1e-30);
    FitPrecision(deep);
    const FractalView view = FractalView::OfDeep(deep, Julia(-2, -2, 2, 2));
    ASSERT_TRUE(view.IsDeep());
    const struct { int32_t dx, dy; } moves[] = {{0, 20}, {20, 0}, {-7, 13}, {150, -299}};
    for (const auto& [dx, dy] : moves) {
        const FractalView panned = view.Panned(dx, dy);
        for (const auto& [j, r] : {std::pair{0, 0}, {200, 150}, {399, 299}, {13, 287}}) {
            MpReal re, im, movedRe, movedIm;
            view.SamplePoint(j, r, re, im);
            panned.SamplePoint(j + dx, r + dy, movedRe, movedIm);
            EXPECT_TRUE(re == movedRe && im == movedIm) << dx << " " << dy << " " << j << " " << r;
        }
    }
    FractalView there = view;
    for (int i = 0; i < 10; ++i)
        there = there.Panned(3, 20);
    const FractalView back = there.Panned(-30, -200);
    EXPECT_TRUE(back.Deep().centreRe == deep.centreRe);
    EXPECT_TRUE(back.Deep().centreIm == deep.centreIm);
}

// The keys zoom a deep view around its very centre, the corner of the middle pixel: the
// centre stays where it is, and zooms out and back in give the same view. The wheel keeps
// the sample of the pixel under the pointer, a row below.
TEST(FractalViewTest, KeyZoomsKeepADeepViewsCentre) {
    DeepView deep = DeepViewFromParams(Julia(-1, -1, 1, 1));
    deep.width = deep.height = 300;
    ASSERT_TRUE(deep.centreRe.Parse("-0.747776129774989606"));
    ASSERT_TRUE(deep.centreIm.Parse("0.113423951585623686"));
    deep.extent = FloatExp(1e-30);
    FitPrecision(deep);
    const FractalView view = FractalView::OfDeep(deep, Julia(-2, -2, 2, 2));
    FractalView zoomed = view;
    for (const double factor : {0.5, 0.5, 0.5, 2.0, 2.0, 2.0, 2.0}) {
        zoomed = *zoomed.ZoomedAround(150, 150, factor, ZoomAnchor::Corner);
        EXPECT_TRUE(zoomed.Deep().centreRe == deep.centreRe);
        EXPECT_TRUE(zoomed.Deep().centreIm == deep.centreIm);
    }
    zoomed = *zoomed.ZoomedAround(150, 150, 0.5, ZoomAnchor::Corner);
    EXPECT_EQ(zoomed.Deep().extent.Mantissa(), deep.extent.Mantissa());
    EXPECT_EQ(zoomed.Deep().extent.Exponent(), deep.extent.Exponent());

    // Across the wall and back, from the record the deep view settled into, by its own
    // window in full precision rather than by the record's rounded doubles.
    deep.extent = FloatExp(5e-13);
    const FractalView nearWall = FractalView::OfDeep(deep, Julia(-2, -2, 2, 2));
    ASSERT_TRUE(nearWall.IsDeep());
    const FractalView out = *nearWall.ZoomedAround(150, 150, 0.5, ZoomAnchor::Corner);
    ASSERT_FALSE(out.IsDeep());
    const FractalView in = *out.ZoomedAround(150, 150, 2.0, ZoomAnchor::Corner);
    ASSERT_TRUE(in.IsDeep());
    EXPECT_TRUE(in.Deep().centreRe == deep.centreRe);
    EXPECT_TRUE(in.Deep().centreIm == deep.centreIm);
    EXPECT_EQ(in.Deep().extent.Mantissa(), deep.extent.Mantissa());
    EXPECT_EQ(in.Deep().extent.Exponent(), deep.extent.Exponent());
    // A record changed since, or the wheel's zoom, crosses from the record's doubles.
    EXPECT_NE(
        out.WithLimit(64).ZoomedAround(150, 150, 2.0, ZoomAnchor::Corner)->Deep().extent.Mantissa(),
        deep.extent.Mantissa());

    MpReal re, im;
    view.SamplePoint(150, 150, re, im);
    const FractalView wheel = *view.ZoomedAround(150, 150, 0.5);
    MpReal wheelRe, wheelIm;
    wheel.SamplePoint(150, 150, wheelRe, wheelIm);
    EXPECT_TRUE(wheelRe == re && wheelIm == im);
}

// Wheel notches in go deep at the first window past the wall, and as many notches out come
// back to a record, settings and reserved bytes kept on the way.
TEST(FractalViewTest, TheWallIsCrossedBothWays) {
    FractalView view(Julia(-2.0, -1.5, 2.0, 1.5));
    int notches = 0;
    while (!view.IsDeep()) {
        const double extent = view.Record().y2 - view.Record().y1;
        view = *view.ZoomedAround(123, 45, 2.0);
        ++notches;
        EXPECT_EQ(view.IsDeep(), 4.0 / (extent / 2.0) > kZoomWall) << notches;
        ASSERT_LT(notches, 60);
    }
    EXPECT_EQ(view.Deep().exponent, 2u);
    EXPECT_TRUE(view.Deep().isJulia);
    for (int i = 0; i < notches; ++i)
        view = *view.ZoomedAround(123, 45, 0.5);
    ASSERT_FALSE(view.IsDeep());
    EXPECT_EQ(view.Record().isJulia, 1);
    EXPECT_EQ(view.Record().juliaRe, -0.4);
    EXPECT_EQ(view.Record().reserved58, (std::array<uint8_t, 2>{7, 9}));
    EXPECT_NEAR(view.Record().x2 - view.Record().x1, 4.0, 1e-9);
}

// Settings reach a deep view whole; its constant keeps every bit while the settings carry
// its nearest doubles, and its limit is its own until a quality is chosen.
TEST(FractalViewTest, SettingsAndLimitsOfDeepViews) {
    DeepView deep = DeepViewFromParams(Julia(-1e-20, -1e-20, 1e-20, 1e-20));
    deep.juliaRe.SetBits(200);
    mpfr_set_str(deep.juliaRe.get(), "-0.40000000000000000000000000000000001", 10, MPFR_RNDN);
    const FractalView view = FractalView::OfDeep(deep, Julia(-2, -2, 2, 2));
    ASSERT_TRUE(view.IsDeep());

    FractalParams settings = view.Record();
    settings.grayscale = 1;
    settings.exponent = 3;
    const FractalView grey = view.WithSettings(settings);
    EXPECT_EQ(grey.Deep().grayscale, 1);
    EXPECT_EQ(grey.Deep().exponent, 3u);
    EXPECT_TRUE(grey.Deep().juliaRe == deep.juliaRe);
    // Each part keeps its bits while the settings keep its nearest double.
    settings.juliaIm = 0.125;
    EXPECT_TRUE(view.WithSettings(settings).Deep().juliaRe == deep.juliaRe);
    EXPECT_EQ(view.WithSettings(settings).Deep().juliaIm.ToDouble(), 0.125);
    settings.juliaRe = 0.25;
    EXPECT_EQ(view.WithSettings(settings).Deep().juliaRe.ToDouble(), 0.25);

    const FractalView limited = view.WithLimit(10000);
    EXPECT_EQ(limited.Limit(), 10000u);
    EXPECT_EQ(limited.Record().quality, view.Record().quality);
    const FractalView high = limited.WithLimit(MaxIterations(2));
    EXPECT_EQ(high.Record().quality, 2);
    EXPECT_EQ(FractalView(Julia(-2, -2, 2, 2)).WithLimit(MaxIterations(1)).Record().quality, 1);
}

// A deep view's record window is only its nearest doubles: a centre beyond them is the
// deep view's to judge, while the settings are checked as a record's.
TEST(FractalViewTest, ProblemsOfDeepViewsAreTheirOwn) {
    DeepView far = DeepViewFromParams(Julia(-1, -1, 1, 1));
    far.centreRe.SetBits(128);
    mpfr_set_str(far.centreRe.get(), "2e308", 10, MPFR_RNDN);
    far.extent = FloatExp(1e-30);
    FitPrecision(far);
    EXPECT_EQ(FractalView::OfDeep(far, Julia(-2, -2, 2, 2)).Problem(), "");

    FractalParams badQuality = Julia(-2, -2, 2, 2);
    badQuality.quality = 5;
    far.maxIter = 1000;  // no quality's: the record keeps the one it is given
    EXPECT_NE(FractalView::OfDeep(far, badQuality).Problem(), "");
    far.extent = FloatExp();
    EXPECT_NE(FractalView::OfDeep(far, Julia(-2, -2, 2, 2)).Problem(), "");
}

}  // namespace

namespace {

// Every view made from a coloured one, shallow or deep, keeps its colouring.
TEST(FractalViewTest, NavigationKeepsTheColouring) {
    Colouring colouring;
    colouring.method = ColourMethod::kDistance;
    colouring.gradient = Gradient{{{0.0, 0x102030}, {1.0, 0xFFEEDD}}};
    colouring.shading = true;
    const FractalView shallow = FractalView(Julia(-1.5, -1.0, 1.5, 1.25)).WithColouring(colouring);
    EXPECT_EQ(FractalView(Julia(-1.5, -1.0, 1.5, 1.25)).Colouring(), Colouring{});
    DeepView deepWindow = DeepViewFromParams(shallow.Record());
    deepWindow.extent = FloatExp(1e-30);
    FitPrecision(deepWindow);
    const FractalView deep =
        FractalView::AlwaysDeep(deepWindow, shallow.Record()).WithColouring(colouring);
    FractalParams settings = shallow.Record();
    settings.exponent = 3;
    settings.invert = 1;
    for (const FractalView& view : {shallow, deep}) {
        const std::vector<FractalView> made = {
            view.Settled(),
            view.WithNormalizedWindow(),
            *view.ZoomedToPixels({10, 10, 200, 150}),
            view.WindowOfPixels({10, 10, 200, 150}),
            *view.ZoomedAround(30, 40, 2.0),
            *view.ZoomedAround(30, 40, 0.5),
            view.Panned(5, -7),
            view.ResizedToWidth(123),
            view.WithSettings(settings),
            view.WithLimit(777),
            view.WithWholeWindow(),
        };
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i].Colouring(), colouring) << view.IsDeep() << " " << i;
    }
    // Zooming out of a deep view back above the wall.
    const FractalView out = *deep.WithWholeWindow().Settled().ZoomedAround(0, 0, 0.5);
    EXPECT_FALSE(out.IsDeep());
    EXPECT_EQ(out.Colouring(), colouring);
    EXPECT_EQ(shallow.WithColouring(Colouring{}).Colouring(), Colouring{});
}

}  // namespace
