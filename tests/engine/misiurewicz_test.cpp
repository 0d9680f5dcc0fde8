#include "misiurewicz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

namespace {

CxMp Point(double re, double im) {
    CxMp c(64);
    mpfr_set_d(c.re.get(), re, MPFR_RNDN);
    mpfr_set_d(c.im.get(), im, MPFR_RNDN);
    return c;
}

// For z^3 + c, f(c) = c (c^2 + 1) is a fixed point when c^2 + 1 = w, w a cube root of 1
// other than 1: then f(f(c)) = c^3 w^3 + c = f(c).
std::complex<double> CubicPreperiodOne() {
    return std::sqrt(std::polar(1.0, 2.0 * M_PI / 3.0) - 1.0);
}

struct KnownPoint {
    const char* name;
    uint32_t exponent, preperiod, period;
    double startRe, startIm;
    double re, im;
};

class KnownMisiurewiczTest : public testing::TestWithParam<KnownPoint> {};

TEST_P(KnownMisiurewiczTest, IsFoundFromANearbyPoint) {
    const KnownPoint& k = GetParam();
    const std::optional<CxMp> found = MisiurewiczByNewton(
        Point(k.startRe, k.startIm), k.preperiod, k.period, k.exponent, 0.5, FloatExp(1e-40));
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->re.ToDouble(), k.re, 1e-15);
    EXPECT_NEAR(found->im.ToDouble(), k.im, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KnownMisiurewiczTest,
    testing::Values(
        // i, i - 1, -i, i - 1 ...
        KnownPoint{"i", 2, 1, 2, 0.05, 0.95, 0.0, 1.0},
        // -2, 2, 2 ...
        KnownPoint{"minus_two", 2, 1, 1, -1.95, 0.0, -2.0, 0.0},
        // c^2 + c = -(c^2 + c)^2 ... lands on the other fixed point: the real root of
        // c^3 + 2c^2 + 2c + 2 = 0.
        KnownPoint{"real_preperiod_two", 2, 2, 1, -1.6, 0.0, -1.5436890126920764, 0.0},
        // Next to -2, where the first difference of preperiod 2 also vanishes: the divisor
        // of preperiod 1 keeps the steps off it.
        KnownPoint{"beside_minus_two", 2, 2, 1, -1.95, 0.0, -1.5436890126920764, 0.0},
        KnownPoint{"cubic", 3, 1, 1, 0.35, 1.26, CubicPreperiodOne().real(),
                   CubicPreperiodOne().imag()}),
    [](const testing::TestParamInfo<KnownPoint>& info) { return info.param.name; });

TEST(MisiurewiczTest, TheRootsOfLowerPeriodsAreDividedOut) {
    // From beside -2 (period 1), asked for period 2: not -2, whose cycle 2, 2 ... also
    // comes back after two steps.
    const std::optional<CxMp> found = MisiurewiczByNewton(Point(-1.99, 0.0), 1, 2, 2, 4.0, 1e-30);
    if (found) {
        EXPECT_GT(std::fabs(found->re.ToDouble() + 2.0) + std::fabs(found->im.ToDouble()), 1e-3);
    }
}

TEST(MisiurewiczTest, StartingOnThePointItselfStaysThere) {
    const std::optional<CxMp> found = MisiurewiczByNewton(Point(0.0, 1.0), 1, 2, 2, 0.1, 1e-30);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->re.ToDouble(), 0.0);
    EXPECT_EQ(found->im.ToDouble(), 1.0);
}

TEST(MisiurewiczTest, NothingForZPlusCNorForAPreperiodOfZero) {
    EXPECT_FALSE(MisiurewiczByNewton(Point(0.1, 0.1), 1, 1, 1, 4.0, 1e-30).has_value());
    EXPECT_FALSE(MisiurewiczByNewton(Point(0.1, 0.1), 0, 2, 2, 4.0, 1e-30).has_value());
}

// In a view 1e-40 wide around i, the point is found to the square of its pixels.
TEST(MisiurewiczTest, AViewFindsItsPointToTheSquareOfItsPixels) {
    DeepView view;
    view.width = view.height = 100;
    view.extent = FloatExp(1e-40);
    FitPrecision(view);
    CxMp start(DeepPrecisionBits(view.extent, 100, 100));
    start.re.Parse("3e-41");
    start.im.Parse("1.00000000000000000000000000000000000000002");
    std::optional<CxMp> found = FindMisiurewiczInView(view, start, 1, 2);
    ASSERT_TRUE(found.has_value());
    // i is exact in binary: the found point is within 1e-84 of it.
    EXPECT_LT(found->re.ToFloatExp().Log2(), -84 * std::log2(10.0));
    mpfr_sub_ui(found->im.get(), found->im.get(), 1, MPFR_RNDN);
    EXPECT_LT(found->im.ToFloatExp().Log2(), -84 * std::log2(10.0));
}

}  // namespace
