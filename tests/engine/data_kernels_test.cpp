#include "data_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "data_reference.h"
#include "kernels.h"

namespace {

FractalParams Record(uint32_t exponent, bool julia, double cRe = -0.4, double cIm = 0.6) {
    FractalParams p = DefaultParams();
    p.exponent = exponent;
    p.isJulia = julia;
    p.juliaRe = cRe;
    p.juliaIm = cIm;
    return p;
}

// The angle between two phases, 0 .. pi.
double PhaseDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 2 * std::numbers::pi);
    return std::min(d, 2 * std::numbers::pi - d);
}

bool Finite(const PointData& d) {
    return std::isfinite(d.fraction) && std::isfinite(d.phase) && std::isfinite(d.deRe) &&
           std::isfinite(d.deIm);
}

}  // namespace

// Every kernel on the default window: counts as the plain kernel's, and the data as the
// long double computation gives it wherever both count the same.
TEST(DataKernels, DefaultViewAgreesWithLongDoubleIterations) {
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            const FractalParams p = Record(e, julia);
            const uint32_t maxIter = MaxIterations(1);
            const double pixel = (p.x2 - p.x1) / 300;
            int exterior = 0, interior = 0;
            for (int y = 1; y < 300; y += 7) {
                for (int x = 2; x < 300; x += 7) {
                    const double re = p.x1 + x * pixel, im = p.y1 + y * pixel;
                    PointData d;
                    const uint32_t n = DataKernelFor(e, julia)(p, re, im, maxIter, pixel, d);
                    ASSERT_EQ(n, KernelOf(p)(p, re, im, maxIter)) << re << "," << im;
                    ASSERT_TRUE(Finite(d));
                    const ReferenceData ref = ReferencePointData(p, re, im, maxIter, pixel);
                    if (ref.count != n)
                        continue;  // at the rounding edge of a band
                    const std::string at = "p=" + std::to_string(e) +
                                           " julia=" + std::to_string(julia) + " at " +
                                           std::to_string(re) + "," + std::to_string(im);
                    if (n == maxIter) {
                        ++interior;
                        EXPECT_EQ(d.fraction, 0.0f) << at;
                        EXPECT_EQ(d.deRe, 0.0f) << at;
                        EXPECT_EQ(d.deIm, 0.0f) << at;
                        continue;
                    }
                    // Near the edge of the set rounding decides the orbit (the estimate of its
                    // distance, below 1e-4, tells it): doubles and long doubles part there.
                    if (!ref.arrived || std::abs(ref.estimate) * pixel < 1e-4)
                        continue;
                    ++exterior;
                    const double nu = n + double(d.fraction);
                    EXPECT_LT(std::fabs(nu - double(ref.nu)), 1e-6 * double(ref.nu)) << at;
                    EXPECT_LT(PhaseDistance(d.phase, double(ref.phase)), 1e-5) << at;
                    const double de = std::hypot(double(d.deRe), double(d.deIm));
                    const double refDe = double(std::abs(ref.estimate));
                    EXPECT_LT(std::fabs(de - refDe), 1e-3 * refDe) << at;
                    EXPECT_LT(std::abs(std::complex<double>(d.deRe, d.deIm) -
                                       std::complex<double>(ref.estimate)),
                              1e-3 * refDe)
                        << at;
                }
            }
            EXPECT_GT(exterior, 500) << e << julia;
            if (!julia && e > 1) {
                EXPECT_GT(interior, 20) << e;
            }
        }
    }
}

// The continuous value joins across the edges of the bands: on a fine line through many
// bands, outside the set past the cusp on the positive real axis, nu changes little from one
// point to the next also where the count changes.
TEST(DataKernels, ContinuousValueIsContinuousAcrossBands) {
    for (uint32_t e : {1u, 2u, 3u, 7u}) {
        const FractalParams p = Record(e, false);
        const uint32_t maxIter = 4096;
        // The cusp c = z - z^e of the fixed point z = e^(-1 / (e - 1)) whose derivative is 1.
        const double z = e == 1 ? 0.0 : std::pow(double(e), -1.0 / (e - 1));
        const double from = e == 1 ? 0.05 : z - std::pow(z, e) + 0.02;
        const double step = 1e-6;
        double last = -1;
        uint32_t lastCount = 0;
        int edges = 0;
        for (double re = from; re < from + 0.1; re += step) {
            PointData d;
            const uint32_t n = DataKernelFor(e, false)(p, re, 0.0, maxIter, step, d);
            if (n == maxIter)
                continue;
            const double nu = n + double(d.fraction);
            if (last >= 0 && lastCount != n) {
                ++edges;
                EXPECT_LT(std::fabs(nu - last), 0.01) << "p=" << e << " at " << re;
            }
            last = nu;
            lastCount = n;
        }
        EXPECT_GT(edges, 5) << e;
    }
}

// Degree 1 takes its value from the crossing of the disc's edge: nu = count + 1 + s.
TEST(DataKernels, DegreeOneTakesTheCrossingOfTheDisc) {
    const FractalParams p = Record(1, false);
    PointData d;
    // c = 0.3: z_k = 0.3 k, z_6 = 1.8, z_7 = 2.1 escapes: |z|^2 goes from 3.24 to 4.41.
    EXPECT_EQ(DataKernelFor(1, false)(p, 0.3, 0.0, 64, 0.01, d), 6u);
    EXPECT_NEAR(d.fraction, 1.0 + (4.0 - 3.24) / (4.41 - 3.24), 1e-6);
    EXPECT_NEAR(d.phase, 0.0, 1e-12);
    // The estimate: ln|z| z / z' with z' = 7.
    EXPECT_NEAR(d.deRe, std::log(2.1) * 2.1 / 7 / 0.01, 1e-3);
    EXPECT_EQ(d.deIm, 0.0f);
    // A tiny c escapes only after millions of steps: the limit ends it first.
    EXPECT_EQ(DataKernelFor(1, false)(p, 1e-9, 0.0, 4096, 0.01, d), 4096u);
    EXPECT_EQ(d.fraction, 0.0f);
}

// Points whose orbits or derivatives leave the doubles, NaN and infinite points, points whose
// orbits stay on the circle of radius 2 after escaping, and a pixel of size 0: finite data,
// and the counts of the plain kernel.
TEST(DataKernels, ExtremesGiveFiniteData) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double points[][2] = {{1e300, 0},     {-1e300, 1e300}, {inf, 0}, {nan, 0},
                                {nan, nan},     {-2.0, 0.0},     {0, 0},   {1e-320, 0},
                                {1e154, 1e154}, {2.0, 0.0}};
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            for (const double* c : {points[0], points[5], points[6]}) {
                const FractalParams p = Record(e, julia, c[0], c[1]);
                for (const auto& z : points) {
                    for (double pixel : {0.01, 0.0, 1e-300}) {
                        PointData d;
                        const uint32_t n = DataKernelFor(e, julia)(p, z[0], z[1], 512, pixel, d);
                        EXPECT_EQ(n, KernelOf(p)(p, z[0], z[1], 512));
                        EXPECT_TRUE(Finite(d)) << e << julia << " " << z[0] << "," << z[1];
                    }
                }
            }
        }
    }
    // c = -2 escapes at the first step and stays at 2 from the second: it never reaches the data's
    // radius.
    PointData d;
    EXPECT_EQ(DataKernelFor(2, false)(Record(2, false), -2.0, 0.0, 64, 0.01, d), 0u);
    EXPECT_EQ(d.fraction, 0.0f);
    EXPECT_EQ(d.deRe, 0.0f);
    // The Julia kind's critical point 0 has derivative 0 from its first step.
    EXPECT_EQ(DataKernelFor(2, true)(Record(2, true, 1.0, 1.0), 0.0, 0.0, 64, 0.01, d), 1u);
    EXPECT_NE(d.fraction, 0.0f);
    EXPECT_EQ(d.deRe, 0.0f);
    EXPECT_EQ(d.deIm, 0.0f);
}

// The interior's phase is the angle of the last z.
TEST(DataKernels, InteriorPhaseIsTheAngleOfTheLastZ) {
    const FractalParams p = Record(2, false);
    PointData d;
    // c = -1: 0, -1, 0, -1 ...: after 64 steps z = 0, after 63 steps z = -1.
    EXPECT_EQ(DataKernelFor(2, false)(p, -1.0, 0.0, 63, 0.01, d), 63u);
    EXPECT_NEAR(d.phase, std::numbers::pi, 1e-6);
    // c = i: 0, i, -1 + i, -i, -1 + i, -i ...
    EXPECT_EQ(DataKernelFor(2, false)(p, 0.0, 1.0, 64, 0.01, d), 64u);
    EXPECT_NEAR(d.phase, 3 * std::numbers::pi / 4, 1e-6);
    EXPECT_EQ(DataKernelFor(2, false)(p, 0.0, 1.0, 65, 0.01, d), 65u);
    EXPECT_NEAR(d.phase, -std::numbers::pi / 2, 1e-6);
}
