#include "orbit_sequence.h"

#include <gtest/gtest.h>

#include <cmath>

#include "deep_orbit.h"
#include "kernels.h"

namespace {

FractalParams Record(uint32_t exponent, bool julia, int32_t quality, double cRe = 0,
                     double cIm = 0) {
    FractalParams p = DefaultParams();
    p.exponent = exponent;
    p.isJulia = julia;
    p.juliaRe = cRe;
    p.juliaIm = cIm;
    p.quality = quality;
    return p;
}

}  // namespace

TEST(Orbit, HasOnePointPerIterationOfTheQuality) {
    for (int32_t quality : {0, 1, 2}) {
        const Orbit orbit = ComputeOrbit(Record(2, false, quality), {-0.5, 0.1});
        EXPECT_EQ(orbit.points.size(), MaxIterations(quality));
        EXPECT_EQ(orbit.firstOutside, MaxIterations(quality));  // inside the set
    }
}

TEST(Orbit, MandelbrotStartsAtZeroAndJuliaAtThePoint) {
    const Orbit mandelbrot = ComputeOrbit(Record(2, false, 0), {0.25, 0.5});
    EXPECT_EQ(mandelbrot.points[0].re, 0.0);
    EXPECT_EQ(mandelbrot.points[0].im, 0.0);
    EXPECT_EQ(mandelbrot.points[1].re, 0.25);
    EXPECT_EQ(mandelbrot.points[1].im, 0.5);
    // z(2) = c^2 + c
    EXPECT_EQ(mandelbrot.points[2].re, 0.25 * 0.25 - 0.5 * 0.5 + 0.25);
    EXPECT_EQ(mandelbrot.points[2].im, 0.25 * 0.5 + 0.5 * 0.25 + 0.5);

    const Orbit julia = ComputeOrbit(Record(3, true, 0, -0.4, 0.6), {0.1, -0.2});
    EXPECT_EQ(julia.points[0].re, 0.1);
    EXPECT_EQ(julia.points[0].im, -0.2);
    const double re = 0.1, im = -0.2;
    const double r2 = re * re - im * im, i2 = re * im + im * re;  // z^2
    EXPECT_EQ(julia.points[1].re, r2 * re - i2 * im - 0.4);
    EXPECT_EQ(julia.points[1].im, r2 * im + i2 * re + 0.6);
}

// The index of the first point outside is where the pen turns red; the points go on after
// it, overflowing to infinity and then NaN.
TEST(Orbit, FirstPointOutsideAndWhatFollows) {
    struct Case {
        uint32_t exponent;
        bool julia;
        ComplexPoint a;
        double cRe;
        size_t firstOutside;
    } cases[] = {
        {2, false, {0.0, 0.0}, 0, 64},  // stays at 0
        {2, false, {2.5, 0.0}, 0, 1},   // |c| > 2: the first segment is red
        {2, false, {2.0, 0.0}, 0, 1},   // |z|^2 = 4 counts as outside
        {2, false, {1.0, 0.0}, 0, 2},   // 0, 1, 2
        {1, false, {0.5, 0.0}, 0, 4},   // 0, 0.5, 1, 1.5, 2: a straight march
        {1, true, {2.5, 0.0}, -3, 2},   // z(0) outside is not tested; 2.5, -0.5, -3.5
        {9, false, {1.1, 0.0}, 0, 2},   // 0, 1.1, 1.1^9 + 1.1
    };
    for (const Case& c : cases) {
        const Orbit orbit = ComputeOrbit(Record(c.exponent, c.julia, 0, c.cRe), c.a);
        EXPECT_EQ(orbit.firstOutside, c.firstOutside) << "p=" << c.exponent << " a=" << c.a.re;
        EXPECT_EQ(orbit.points.size(), 64u);
    }
    const Orbit escaping = ComputeOrbit(Record(2, false, 0), {1.2, 1.7});
    bool infinite = false;
    for (const ComplexPoint& z : escaping.points)
        infinite |= std::isinf(z.re) || std::isinf(z.im);
    EXPECT_TRUE(infinite);
    EXPECT_TRUE(std::isnan(escaping.points.back().re));
}

// Above the zoom limit the full-precision orbit of a view made from a record is the record's
// orbit of the same point, point for point and with the same first point outside, placed
// where the image shows its points.
TEST(Orbit, DeepOrbitsFallWhereTheRecordsOrbitsFall) {
    struct Case {
        uint32_t exponent;
        bool julia;
        int32_t j, r;
    } cases[] = {{2, false, 120, 80}, {3, false, 250, 30}, {2, true, 40, 200}, {5, true, 7, 7}};
    for (const Case& c : cases) {
        FractalParams p = Record(c.exponent, c.julia, 0, -0.4, 0.6);
        p.width = 300;
        p.height = 200;
        p.x1 = -1.75, p.x2 = 1.25;
        p.y1 = -1.0, p.y2 = 1.0;
        const DeepView view = DeepViewFromParams(p);
        MpReal re, im;
        SamplePoint(view, c.j, c.r, re, im);
        const Orbit orbit = ComputeOrbit(p, {re.ToDouble(), im.ToDouble()});
        const DeepOrbit deep = ComputeDeepOrbit(view, c.j, c.r);
        EXPECT_EQ(deep.firstOutside, orbit.firstOutside) << c.exponent << c.julia;
        ASSERT_LE(deep.points.size(), orbit.points.size());
        // Up to the escape and a few steps beyond, while doubles still follow.
        const size_t compared = std::min(orbit.firstOutside + 2, deep.points.size());
        for (size_t i = 0; i < compared; ++i) {
            const PixelPosition expected =
                ComplexToPixelPosition(p, orbit.points[i].re, orbit.points[i].im);
            const double scale = std::max(1.0, std::fabs(expected.x) + std::fabs(expected.y));
            EXPECT_NEAR(deep.points[i].x.ToDouble(), expected.x, 1e-9 * scale) << i;
            // The record's places are a row below the image's samples.
            EXPECT_NEAR(deep.points[i].y.ToDouble(), expected.y - 1.0, 1e-9 * scale) << i;
        }
    }
}
