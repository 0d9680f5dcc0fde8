/*
 * Compares FloatExp with plain doubles where both can hold the result, then works at exponents
 * near -5000 and -10000, where a double gives 0, and checks MpReal's decimal text in both
 * directions. Most results are compared exactly, without a tolerance, because a FloatExp carries a
 * double's 53 bits beside a separate exponent and has to round as a double does.
 */
#include "floatexp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mp_real.h"

namespace {

TEST(FloatExpTest, ArithmeticInTheRangeOfDoublesIsTheDoubles) {
    const double values[] = {1.0, -3.5, 0.1, 1e-300, 7e200, -2.25e-10};
    for (double a : values) {
        EXPECT_EQ(FloatExp(a).ToDouble(), a);
        for (double b : values) {
            if (std::isfinite(a * b) && std::fabs(a * b) > 1e-300) {
                EXPECT_EQ((FloatExp(a) * FloatExp(b)).ToDouble(), a * b) << a << " " << b;
                EXPECT_EQ((FloatExp(a) / FloatExp(b)).ToDouble(), a / b) << a << " " << b;
            }
            EXPECT_EQ((FloatExp(a) + FloatExp(b)).ToDouble(), a + b) << a << " " << b;
            EXPECT_EQ((FloatExp(a) - FloatExp(b)).ToDouble(), a - b) << a << " " << b;
            EXPECT_EQ(FloatExp(a) < FloatExp(b), a < b) << a << " " << b;
        }
    }
    EXPECT_TRUE((FloatExp(2.0) - FloatExp(2.0)).IsZero());
    EXPECT_EQ(Sqrt(FloatExp(2.25)).ToDouble(), 1.5);
    EXPECT_EQ(Sqrt(FloatExp(8.0)).ToDouble(), std::sqrt(8.0));
}

TEST(FloatExpTest, KeepsFiftyThreeBitsFarBelowTheSmallestDouble) {
    // 3 x 2^-5000, squared, is 9 x 2^-10000: nothing of it is lost.
    const FloatExp tiny = FloatExp::Make(3.0, -5000);
    EXPECT_EQ(tiny.ToDouble(), 0.0);
    const FloatExp square = tiny * tiny;
    // The mantissa is normalised below 1: 9 is 9/16 x 2^4, hence the 4 added to the exponent.
    EXPECT_EQ(square.Mantissa(), 9.0 / 16.0);
    EXPECT_EQ(square.Exponent(), -10000 + 4);
    EXPECT_DOUBLE_EQ(square.Log2(), std::log2(9.0) - 10000.0);
    EXPECT_EQ((square / tiny).Mantissa(), tiny.Mantissa());
    EXPECT_TRUE(square < tiny);
    EXPECT_TRUE(-tiny < square);
    // A sum keeps the larger term when the smaller is below its rounding.
    EXPECT_EQ((FloatExp(1.0) + tiny).ToDouble(), 1.0);
    EXPECT_EQ(Sqrt(square).Mantissa(), tiny.Mantissa());
    EXPECT_EQ(Sqrt(square).Exponent(), tiny.Exponent());
    EXPECT_DOUBLE_EQ(FloatExp::Exp2(-3321.5).Log2(), -3321.5);
}

TEST(MpRealTest, ParsesDecimalsOfAnyLengthAndWritesThemBack) {
    MpReal x(4000);
    ASSERT_TRUE(x.Parse("-1.25e-1000"));
    EXPECT_EQ(x.ToString(3), "-1.25e-1000");
    EXPECT_NEAR(x.ToFloatExp().Log2(), std::log2(1.25) - 1000 * std::log2(10.0), 1e-9);
    ASSERT_TRUE(x.Parse("0.1000000000000000000000000000000000000001"));
    EXPECT_EQ(x.ToString(40), "1.000000000000000000000000000000000000001e-01");
    ASSERT_TRUE(x.Parse("42"));
    EXPECT_EQ(x.ToDouble(), 42.0);
    // A rejected string must leave the previous value, 42, in place.
    for (const char* bad : {"", "-", "1e", "1.2.3", "1,5", "abc", "1e5x", " 1"}) {
        EXPECT_FALSE(x.Parse(bad)) << bad;
        EXPECT_EQ(x.ToDouble(), 42.0);
    }
    // An mpfr number points to its digits, so a copy that shared them would turn to 1 along with
    // x.
    MpReal copy = x;
    mpfr_set_ui(x.get(), 1, MPFR_RNDN);
    EXPECT_EQ(copy.ToDouble(), 42.0);
    EXPECT_EQ(copy.Bits(), 4000);
}

}  // namespace
