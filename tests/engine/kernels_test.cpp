/*
 * Tests the escape-time kernels for exponents 1 to 10, in both the Mandelbrot and Julia kinds.
 * Most tests go through Count, which picks a kernel from the parameters and runs it on one point.
 * Expected counts come from orbits worked out by hand, from the behaviour of special
 * floating-point values, and from a plain complex loop run over a grid. The last test checks the
 * choice of kernel itself.
 */
#include "kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

namespace {

// The count is the number of steps taken before the one that reaches |z|^2 >= 4, or maxIter when
// none does. cRe and cIm matter to Julia kernels only.
uint32_t Count(uint32_t exponent, bool julia, double re, double im, uint32_t maxIter,
               double cRe = 0, double cIm = 0) {
    FractalParams p;
    p.exponent = exponent;
    p.isJulia = julia;
    p.juliaRe = cRe;
    p.juliaIm = cIm;
    return KernelOf(p)(p, re, im, maxIter);
}

}  // namespace

TEST(Kernels, EveryKernelHonoursMaxIterZeroAndTheOrigin) {
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            // With a limit of 0 even a point far outside must give 0, so the limit comes before
            // any escape.
            EXPECT_EQ(Count(e, julia, 5.0, 5.0, 0), 0u) << e;
            EXPECT_EQ(Count(e, false, 0.0, 0.0, 64), 64u) << e;
        }
    }
}

TEST(Kernels, CountsOfKnownPoints) {
    // For the Julia case of degree 1, z0 = 2.5 and c = -3 give z1 = -0.5 and z2 = -3.5, so the
    // second step escapes and the count is 1.
    struct Case {
        uint32_t exponent;
        bool julia;
        double re, im, cRe, cIm;
        uint32_t expected;
    } cases[] = {
        {2, false, 2.0, 0, 0, 0, 0},  // |z1|^2 = 4 counts as escaped
        {2, false, 1.0, 0, 0, 0, 1},  // z1 = 1, z2 = 2
        {2, false, -2.0, 0, 0, 0, 0},   {1, true, 2.5, 0, -3.0, 0, 1},  // z0 outside is not tested
        {2, true, 1.0, 0, 0, 0, 64},                                    // the unit circle stays
        {2, true, 1.5, 0, 0, 0, 0},     {2, false, -1.0, 0, 0, 0, 64},  // period 2
        {2, false, 0.25, 0, 0, 0, 64},                                  // the cusp converges slowly
        {2, false, 0.0, 1.0, 0, 0, 64},                                 // i: pre-periodic
        {3, false, 0.0, 1.0, 0, 0, 64},                                 // i, 0, i, 0 ...
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Count(c.exponent, c.julia, c.re, c.im, 64, c.cRe, c.cIm), c.expected)
            << "p=" << c.exponent << " julia=" << c.julia << " z=" << c.re << "," << c.im;
    }
    // z1 = 1.1 stays inside, then for exponent 7 z2 = 1.1^7 + 1.1, about 3.05, escapes; higher
    // exponents go further.
    for (uint32_t e = 7; e <= 10; ++e)
        EXPECT_EQ(Count(e, false, 1.1, 0, 64), 1u) << e;
}

TEST(Kernels, NaNNeverEscapesAndInfinityEscapesAtOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (uint32_t e = 1; e <= 10; ++e) {
        // Comparisons with NaN are false, so |z|^2 >= 4 never holds. A kernel testing for "not
        // below 4" instead would stop at once.
        EXPECT_EQ(Count(e, false, nan, 0, 64), 64u) << e;
        EXPECT_EQ(Count(e, true, nan, nan, 64), 64u) << e;
        EXPECT_EQ(Count(e, false, inf, 0, 64), 0u) << e;
    }
}

TEST(Kernels, JuliaDegreeOneAddsTheParameterEachStep) {
    // z0 = 0.5, c = 0.5: z1 = 1, z2 = 1.5, z3 = 2 escapes (|z|^2 = 4).
    EXPECT_EQ(Count(1, true, 0.5, 0, 64, 0.5, 0), 2u);
}

// The expanded powers against plain complex multiplication: both round differently, so
// only points within rounding of the boundary may differ, and a wrong term in an expansion
// would change a large share of the grid.
TEST(Kernels, ExpansionsAgreeWithComplexMultiplication) {
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            int differ = 0, total = 0;
            // The grid has 185 x 168 = 31080 points, so fewer than 155 may differ.
            for (double re = -1.6; re <= 1.6; re += 0.0173) {
                for (double im = -1.6; im <= 1.6; im += 0.0191) {
                    std::complex<double> c =
                        julia ? std::complex<double>(-0.4, 0.6) : std::complex<double>(re, im);
                    // Mandelbrot orbits start at 0, which makes z1 = c; Julia orbits start at the
                    // point itself.
                    std::complex<double> z = julia ? std::complex<double>(re, im) : 0.0;
                    uint32_t n = 0;
                    for (; n < 12; ++n) {
                        std::complex<double> w = z;
                        // Multiplies e - 1 times, giving z^e; for exponent 1 the loop does not
                        // run.
                        for (uint32_t k = 1; k < e; ++k)
                            w *= z;
                        z = w + c;
                        // Leaves before n is incremented, so n follows the kernels' way of
                        // counting: 0 for an escape at the first step, 12 for none.
                        if (std::norm(z) >= 4.0)
                            break;
                    }
                    differ += Count(e, julia, re, im, 12, -0.4, 0.6) != n;
                    ++total;
                }
            }
            EXPECT_LT(differ, total / 200) << "p=" << e << " julia=" << julia;
        }
    }
}

TEST(Kernels, TheKernelFollowsTheExponentAndKind) {
    FractalParams p;
    p.exponent = 1;
    p.isJulia = 1;
    EXPECT_EQ(KernelOf(p), KernelFor(1, true));
    p.isJulia = 0;
    EXPECT_EQ(KernelOf(p), KernelFor(1, false));
    p.exponent = 10;
    EXPECT_EQ(KernelOf(p), KernelFor(10, false));
    // Without this, a lookup returning one kernel for everything would pass the equalities above.
    EXPECT_NE(KernelFor(10, false), KernelFor(9, false));
}
