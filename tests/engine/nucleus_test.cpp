#include "nucleus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CxMp Point(const std::string& re, const std::string& im, mpfr_prec_t bits) {
    CxMp c(bits);
    EXPECT_TRUE(c.re.Parse(re) && c.im.Parse(im));
    return c;
}

FloatExp Distance(const CxMp& a, const CxMp& b) {
    CxMp d(std::max(a.Bits(), b.Bits()));
    mpfr_sub(d.re.get(), a.re.get(), b.re.get(), MPFR_RNDN);
    mpfr_sub(d.im.get(), a.im.get(), b.im.get(), MPFR_RNDN);
    return d.Magnitude();
}

// The orbit of 0 under z^exponent + c in plain MPFR, apart from the engine's arithmetic:
// z(n) and, when dz is given, its derivative by c.
class ReferenceOrbit {
  public:
    ReferenceOrbit(const CxMp& c, uint32_t exponent, mpfr_prec_t bits)
        : m_c(c),
          m_exponent(exponent),
          m_bits(bits),
          zr(0.0, bits),
          zi(0.0, bits),
          dr(0.0, bits),
          di(0.0, bits) {}

    void Step() {
        // z^(d-1) by repeated products, then dz' = d z^(d-1) dz + 1, z' = z^(d-1) z + c.
        MpReal pr(1.0, m_bits), pi(0.0, m_bits), t(m_bits), u(m_bits);
        for (uint32_t k = 1; k < m_exponent; ++k)
            Times(pr, pi, zr, zi, t, u);
        MpReal qr = pr, qi = pi;
        Times(qr, qi, dr, di, t, u);
        mpfr_mul_ui(dr.get(), qr.get(), m_exponent, MPFR_RNDN);
        mpfr_mul_ui(di.get(), qi.get(), m_exponent, MPFR_RNDN);
        mpfr_add_ui(dr.get(), dr.get(), 1, MPFR_RNDN);
        Times(pr, pi, zr, zi, t, u);
        mpfr_add(zr.get(), pr.get(), m_c.re.get(), MPFR_RNDN);
        mpfr_add(zi.get(), pi.get(), m_c.im.get(), MPFR_RNDN);
    }
    // |z / dz|: how far a Newton step from c would go.
    FloatExp StepLength() const {
        const Cx<FloatExp> z{zr.ToFloatExp(), zi.ToFloatExp()}, d{dr.ToFloatExp(), di.ToFloatExp()};
        return Sqrt(Norm(z) / Norm(d));
    }
    // c less z / dz.
    CxMp NewtonPoint() const {
        MpReal n(m_bits), t(m_bits), u(m_bits);
        mpfr_sqr(n.get(), dr.get(), MPFR_RNDN);
        mpfr_sqr(t.get(), di.get(), MPFR_RNDN);
        mpfr_add(n.get(), n.get(), t.get(), MPFR_RNDN);
        MpReal sr = zr, si = zi, cr = dr, ci = di;
        mpfr_neg(ci.get(), ci.get(), MPFR_RNDN);
        Times(sr, si, cr, ci, t, u);
        CxMp next = m_c;
        mpfr_div(sr.get(), sr.get(), n.get(), MPFR_RNDN);
        mpfr_div(si.get(), si.get(), n.get(), MPFR_RNDN);
        mpfr_sub(next.re.get(), next.re.get(), sr.get(), MPFR_RNDN);
        mpfr_sub(next.im.get(), next.im.get(), si.get(), MPFR_RNDN);
        return next;
    }

  private:
    // (ar, ai) *= (br, bi).
    static void Times(MpReal& ar, MpReal& ai, const MpReal& br, const MpReal& bi, MpReal& t,
                      MpReal& u) {
        mpfr_mul(t.get(), ar.get(), br.get(), MPFR_RNDN);
        mpfr_mul(u.get(), ai.get(), bi.get(), MPFR_RNDN);
        mpfr_sub(t.get(), t.get(), u.get(), MPFR_RNDN);
        mpfr_mul(u.get(), ar.get(), bi.get(), MPFR_RNDN);
        mpfr_mul(ai.get(), ai.get(), br.get(), MPFR_RNDN);
        mpfr_add(ai.get(), ai.get(), u.get(), MPFR_RNDN);
        mpfr_swap(ar.get(), t.get());
    }

    CxMp m_c;
    uint32_t m_exponent;
    mpfr_prec_t m_bits;
    MpReal zr, zi, dr, di;
};

// A fixed number of Newton steps on z(period) = 0 from start.
CxMp ReferenceNucleus(const CxMp& start, uint32_t period, uint32_t exponent, mpfr_prec_t bits,
                      int steps) {
    CxMp c = start;
    c.SetBits(bits);
    for (int i = 0; i < steps; ++i) {
        ReferenceOrbit orbit(c, exponent, bits);
        for (uint32_t n = 0; n < period; ++n)
            orbit.Step();
        c = orbit.NewtonPoint();
    }
    return c;
}

// The first step n at which c is within threshold of a root of z(n) as Newton's method
// measures it: |z(n) / dz(n)|.
uint32_t FirstReturn(const CxMp& c, uint32_t exponent, uint32_t limit, FloatExp threshold) {
    ReferenceOrbit orbit(c, exponent, c.Bits());
    for (uint32_t n = 1; n <= limit; ++n) {
        orbit.Step();
        if (orbit.StepLength() < threshold)
            return n;
    }
    return 0;
}

struct KnownNucleus {
    const char* name;
    uint32_t exponent;
    const char* startRe;
    const char* startIm;
    double radius;
    uint32_t period;
    double re, im;  // the nucleus
};

class KnownNucleusTest : public testing::TestWithParam<KnownNucleus> {};

TEST_P(KnownNucleusTest, IsFoundFromANearbyPoint) {
    const KnownNucleus& k = GetParam();
    const std::optional<Minibrot> found =
        FindMinibrot(Point(k.startRe, k.startIm, 64), k.radius, 1e-6, k.exponent, 1000);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->period, k.period);
    EXPECT_NEAR(found->nucleus.re.ToDouble(), k.re, 1e-15);
    EXPECT_NEAR(found->nucleus.im.ToDouble(), k.im, 1e-15);
    EXPECT_EQ(FirstReturn(found->nucleus, k.exponent, 1000, 1e-12), k.period);
}

INSTANTIATE_TEST_SUITE_P(
    Nuclei, KnownNucleusTest,
    testing::Values(
        // The real period-3 minibrot, from beside it and from inside its cardioid.
        KnownNucleus{"airship", 2, "-1.76", "0.003", 0.02, 3, -1.754877666246693, 0.0},
        KnownNucleus{"airship_inside", 2, "-1.753", "0", 0.01, 3, -1.754877666246693, 0.0},
        KnownNucleus{"period_four", 2, "-0.156", "1.03", 0.01, 4, -0.156520166833755,
                     1.032247108922832},
        KnownNucleus{"period_two_bulb", 2, "-1.1", "0.05", 0.2, 2, -1.0, 0.0},
        // z^3 + c: c^3 + c = 0 gives the nuclei of period 2, +i and -i.
        KnownNucleus{"cubic_period_two", 3, "0.02", "-0.97", 0.1, 2, 0.0, -1.0},
        // z^5 + c: c^5 + c = 0, c^4 = -1.
        KnownNucleus{"quintic_period_two", 5, "0.69", "0.72", 0.05, 2, 0.7071067811865476,
                     0.7071067811865476}),
    [](const testing::TestParamInfo<KnownNucleus>& info) { return info.param.name; });

TEST(NucleusTest, TheSizeMatchesTheAirshipsCusp) {
    // The period-3 window opens at c = -7/4, the cusp of its cardioid; the whole set's cusp
    // lies at 1/4 from its nucleus, so the airship's scale is about |-7/4 - nucleus| x 4.
    const CxMp nucleus = *NucleusByNewton(Point("-1.75", "0", 64), 3, 2, 0.1, 1e-20);
    const double scale = (1.754877666246693 - 1.75) * 4.0;
    EXPECT_NEAR(MinibrotSize(nucleus, 3, 2).ToDouble(), scale, scale * 0.05);
    // The main cardioid is the whole set.
    EXPECT_EQ(MinibrotSize(Point("0", "0", 64), 1, 2).ToDouble(), 1.0);
}

TEST(NucleusTest, NewtonsStepsStopAtTheirReach) {
    // The airship's nucleus lies 0.0049 from -1.75.
    EXPECT_TRUE(NucleusByNewton(Point("-1.75", "0", 64), 3, 2, 0.01, 1e-20).has_value());
    EXPECT_FALSE(NucleusByNewton(Point("-1.75", "0", 64), 3, 2, 0.004, 1e-20).has_value());
}

TEST(NucleusTest, BallPeriodsFallFromTheSmallestDiscOut) {
    // Inside the period-2 bulb, off its nucleus: a tiny disc holds no nucleus up to the
    // limit; wider ones find 2, and the widest the main cardioid's 1.
    const std::vector<uint32_t> periods = BallPeriods(Point("-1.1", "0.1", 64), 2.0, 1e-3, 2, 500);
    EXPECT_EQ(periods, (std::vector<uint32_t>{2, 1}));
    // Far outside the set every disc escapes at once.
    EXPECT_TRUE(BallPeriods(Point("3", "1", 64), 0.1, 0.01, 2, 500).empty());
    // A limit below the first period finds nothing.
    EXPECT_TRUE(BallPeriods(Point("-1.76", "0.003", 64), 0.01, 0.01, 2, 2).empty());
}

TEST(NucleusTest, NothingWithoutMinibrots) {
    // z + c has no minibrots; the steps of Newton's method stop when they leave the plane.
    EXPECT_FALSE(FindMinibrot(Point("0.1", "0", 64), 1.0, 1e-3, 1, 100).has_value());
    EXPECT_FALSE(FindMinibrot(Point("3", "3", 64), 0.5, 1e-3, 2, 100).has_value());
}

TEST(NucleusTest, AViewOfTheMinibrotKeepsTheViewsSettings) {
    // 1e-20 wide around a point 1e-21 from the airship's nucleus.
    DeepView view;
    view.width = 200;
    view.height = 150;
    view.extent = FloatExp(1e-20);
    view.maxIter = 5000;
    view.grayscale = 1;
    FitPrecision(view);
    const CxMp start = Point("-1.754877666246692760049509", "1e-21", view.centreRe.Bits());
    const std::optional<Minibrot> found = FindMinibrotInView(view, start, view.maxIter);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->period, 3u);
    const DeepView there = MinibrotView(view, *found);
    EXPECT_EQ(there.extent.ToDouble(), found->size.ToDouble() * 4.0);
    EXPECT_EQ(there.centreRe.Bits(), DeepPrecisionBits(there.extent, 200, 150));
    EXPECT_NEAR(there.centreRe.ToDouble(), -1.754877666246693, 1e-15);
    EXPECT_EQ(there.width, 200);
    EXPECT_EQ(there.height, 150);
    EXPECT_EQ(there.maxIter, 5000u);
    EXPECT_EQ(there.grayscale, 1);
}

struct DeepNucleus {
    const char* name;
    const char* startRe;
    const char* startIm;
    int log10Pixel;
    uint32_t period;
    int log10Size;  // about
    int referenceSteps;
};

class DeepNucleusTest : public testing::TestWithParam<DeepNucleus> {};

// From a point beside a deep minibrot, in the bits its pixel needs: the nucleus agrees with
// plain Newton steps from the same point to the square of the pixel, and its orbit comes
// back to 0 at the period and not before.
TEST_P(DeepNucleusTest, AgreesWithPlainNewtonSteps) {
    const DeepNucleus& k = GetParam();
    const FloatExp pixel = FloatExp::Exp2(k.log10Pixel * std::log2(10.0));
    const CxMp start = Point(k.startRe, k.startIm, BitsBelow(pixel));
    const std::optional<Minibrot> found =
        FindMinibrot(start, pixel * FloatExp(1e3), pixel, 2, 100000);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->period, k.period);
    EXPECT_NEAR(found->size.Log2() / std::log2(10.0), k.log10Size, 1.0);
    const CxMp reference =
        ReferenceNucleus(start, k.period, 2, BitsBelow(pixel * pixel), k.referenceSteps);
    EXPECT_LT(Distance(found->nucleus, reference), pixel * pixel);
    EXPECT_EQ(FirstReturn(found->nucleus, 2, k.period, pixel * pixel), k.period);
}

// Beside the Misiurewicz point i, 1e-50 away, and beside the branch point of the 1/3 limb
// (c = -0.10109... + 0.95628...i, preperiod 3, period 1), 3e-300 and 6e-300i away.
INSTANTIATE_TEST_SUITE_P(
    Deep, DeepNucleusTest,
    testing::Values(
        DeepNucleus{"near_i", "3e-50", "1.00000000000000000000000000000000000000000000000002", -51,
                    134, -100, 12},
        DeepNucleus{
            "near_a_branch_point",
            "-0.10109636384562216102578544573862256546380544282625348387693117766078084074047"
            "05842748212198105167790334045319085567411939715461442609118823557039076803016157"
            "58418143435454482306810666402941937826741189160781952644899539699533446682339312"
            "669900981755715042520653886699186134433396160061056277538514422960",
            "0.956286510809141500771096057729977435809833336510529170034314321500524659065716"
            "73252697841078733980720434447249264692843667524065674657226562008157197415513138"
            "31228054884443810571677870203738395055477279309548311953190385170024877917670113"
            "10564946205455348585993061500442739744776204598008597391597766386",
            -301, 2427, -600, 16}),
    [](const testing::TestParamInfo<DeepNucleus>& info) { return info.param.name; });

}  // namespace
