#include "reference_orbit.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kStopCheckSteps = 256;

// The bits of |Z| from which a point is held scaled (see HeldPoint): where its excess leaves
// the doubles, and for the start, which is stepped from whatever its size, where its powers
// up to the exponent would.
constexpr int64_t kBeyondBits = 513;
int64_t StartBeyondBits(uint32_t exponent) {
    return std::min<int64_t>(kBeyondBits, 1000 / exponent + 1);
}

// The point as doubles. A point with 2^(beyondBits - 1) <= max(|re|, |im|), which only a
// centre or a constant far outside the set gives, keeps its direction, scaled by a power of
// two to 2^16 <= max(|re|, |im|) < 2^17 (past kOrbitEnd still), beside its excess as it is:
// no difference then meets an infinity or an overflow, and every pixel near it escapes
// there, as its excess says.
CxD HeldPoint(const MpReal& re, const MpReal& im, int64_t beyondBits) {
    // MPFR's exponent, as FloatExp's: |x| = m 2^e with 0.5 <= m < 1.
    auto exponent = [](const MpReal& x) {
        return mpfr_regular_p(x.get()) ? int64_t(mpfr_get_exp(x.get())) : INT64_MIN;
    };
    const int64_t top = std::max(exponent(re), exponent(im));
    if (top < beyondBits)
        return {re.ToDouble(), im.ToDouble()};
    const FloatExp fr = re.ToFloatExp(), fi = im.ToFloatExp();
    const int64_t shift = 17 - top;
    return {FloatExp::Make(fr.Mantissa(), fr.Exponent() + shift).ToDouble(),
            FloatExp::Make(fi.Mantissa(), fi.Exponent() + shift).ToDouble()};
}

struct Scratch {
    explicit Scratch(mpfr_prec_t bits) : t1(bits), t2(bits), t3(bits), pr(bits), pi(bits) {}
    MpReal t1, t2, t3, pr, pi;
};

// z = z^exponent + c in place.
void StepOrbit(MpReal& re, MpReal& im, const MpReal& cRe, const MpReal& cIm, uint32_t exponent,
               Scratch& s) {
    MpReal &t1 = s.t1, &t2 = s.t2, &t3 = s.t3, &pr = s.pr, &pi = s.pi;
    if (exponent == 2) {
        mpfr_mul(t1.get(), re.get(), im.get(), MPFR_RNDN);
        mpfr_sqr(re.get(), re.get(), MPFR_RNDN);
        mpfr_sqr(t2.get(), im.get(), MPFR_RNDN);
        mpfr_sub(re.get(), re.get(), t2.get(), MPFR_RNDN);
        mpfr_mul_2ui(im.get(), t1.get(), 1, MPFR_RNDN);
    } else if (exponent > 2) {
        // (pr, pi) = z^k for k = 1 .. exponent; (t1, t2) = z.
        mpfr_set(t1.get(), re.get(), MPFR_RNDN);
        mpfr_set(t2.get(), im.get(), MPFR_RNDN);
        mpfr_set(pr.get(), re.get(), MPFR_RNDN);
        mpfr_set(pi.get(), im.get(), MPFR_RNDN);
        for (uint32_t k = 1; k < exponent; ++k) {
            mpfr_mul(t3.get(), pr.get(), t2.get(), MPFR_RNDN);  // pr zi
            mpfr_mul(pr.get(), pr.get(), t1.get(), MPFR_RNDN);  // pr zr
            mpfr_fms(pr.get(), pi.get(), t2.get(), pr.get(), MPFR_RNDN);
            mpfr_neg(pr.get(), pr.get(), MPFR_RNDN);                      // pr zr - pi zi
            mpfr_fma(pi.get(), pi.get(), t1.get(), t3.get(), MPFR_RNDN);  // pi zr + pr zi
        }
        mpfr_swap(re.get(), pr.get());
        mpfr_swap(im.get(), pi.get());
    }
    mpfr_add(re.get(), re.get(), cRe.get(), MPFR_RNDN);
    mpfr_add(im.get(), im.get(), cIm.get(), MPFR_RNDN);
}

}  // namespace

bool ComputeReferenceOrbit(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                           const MpReal& cIm, uint32_t exponent, uint32_t maxIter, mpfr_prec_t bits,
                           const std::atomic<bool>& stop, OrbitPoints& orbit) {
    MpReal re(bits), im(bits);
    Scratch scratch(bits);
    mpfr_set(re.get(), startRe.get(), MPFR_RNDN);
    mpfr_set(im.get(), startIm.get(), MPFR_RNDN);
    MpReal norm(bits), square(bits);
    auto keep = [&](int64_t beyondBits) {
        orbit.z.push_back(HeldPoint(re, im, beyondBits));
        mpfr_sqr(norm.get(), re.get(), MPFR_RNDN);
        mpfr_sqr(square.get(), im.get(), MPFR_RNDN);
        mpfr_add(norm.get(), norm.get(), square.get(), MPFR_RNDN);
        mpfr_sub_ui(norm.get(), norm.get(), 4, MPFR_RNDN);
        orbit.excess.push_back(norm.ToDouble());
    };
    orbit.z.clear();
    orbit.excess.clear();
    keep(StartBeyondBits(exponent));
    for (uint32_t n = 0; n < maxIter; ++n) {
        if (n % kStopCheckSteps == 0 && stop.load(std::memory_order_relaxed))
            return false;
        StepOrbit(re, im, cRe, cIm, exponent, scratch);
        keep(kBeyondBits);
        if (Norm(orbit.z.back()) >= kOrbitEnd * kOrbitEnd)
            break;
    }
    return true;
}
