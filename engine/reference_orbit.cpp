#include "reference_orbit.h"

#include <algorithm>
#include <cmath>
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

// How far apart neighbouring pixels are at each point of the orbit: their first-order
// difference delta (delta -> p Z^(p-1) delta, plus the pixel for the Mandelbrot set) and, where
// that vanishes at the critical point 0, a floor by the term of order p that the step keeps
// there (floor -> max(floor |p Z^(p-1)|, size^p)).
class PixelSpread {
  public:
    PixelSpread(const OrbitSpread& spread, uint32_t exponent)
        : m_spread(spread), m_exponent(exponent), m_active(spread.first == 0) {
        if (m_active)
            m_delta = {spread.pixel, FloatExp()};
    }

    // From Z(n), in doubles, to Z(n + 1).
    void Step(const CxD& z, uint32_t n) {
        if (!m_active) {
            m_active = n + 1 == m_spread.first;
            if (m_active)
                m_delta = {m_spread.pixel, FloatExp()};
            return;
        }
        CxD w{double(m_exponent), 0.0};
        for (uint32_t k = 1; k < m_exponent; ++k)
            w = w * z;
        const FloatExp size = Size();
        m_delta = {m_delta.re * FloatExp(w.re) - m_delta.im * FloatExp(w.im),
                   m_delta.re * FloatExp(w.im) + m_delta.im * FloatExp(w.re)};
        if (m_spread.parameter)
            m_delta.re += m_spread.pixel;
        m_floor = m_floor * FloatExp(std::sqrt(Norm(w)));
        // size^p only where it can matter: its exponent is about p times size's. The exponent
        // is bounded first: an orbit far past escape grows it without end.
        constexpr int64_t kExponentBound = int64_t(1) << 40;
        const int64_t powerExponent =
            int64_t(m_exponent) * std::clamp(size.Exponent(), -kExponentBound, kExponentBound);
        if (!size.IsZero() &&
            (m_floor.IsZero() || powerExponent + int64_t(m_exponent) >= m_floor.Exponent() - 1)) {
            const FloatExp power =
                FloatExp::Make(std::pow(size.Mantissa(), m_exponent), powerExponent);
            if (m_floor < power)
                m_floor = power;
        }
    }

    // The bits that keep the orbit's rounding (within 8 of the point's magnitude, below |Z| = 2,
    // |c| = 2) 56 bits below the pixels' difference; 0 before the pixels differ.
    int64_t BitsNeeded() const {
        const FloatExp size = Size();
        return m_active && !size.IsZero() ? 59 - size.Exponent() : 0;
    }

  private:
    FloatExp Size() const {
        const FloatExp first = MaxAbs(m_delta);
        return first < m_floor ? m_floor : first;
    }

    const OrbitSpread m_spread;
    const uint32_t m_exponent;
    bool m_active;
    Cx<FloatExp> m_delta;
    FloatExp m_floor;
};

// The orbit in `bits` bits; false when stopped. Unless `bits` are the most, needed takes the
// bits its points need once they are more: the orbit then ends there, incomplete.
bool OrbitInBits(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe, const MpReal& cIm,
                 uint32_t exponent, uint32_t maxIter, mpfr_prec_t bits, mpfr_prec_t most,
                 const OrbitSpread& spread, const std::atomic<bool>& stop, OrbitPoints& orbit,
                 int64_t& needed) {
    MpReal re(bits), im(bits);
    Scratch scratch(bits);
    mpfr_set(re.get(), startRe.get(), MPFR_RNDN);
    mpfr_set(im.get(), startIm.get(), MPFR_RNDN);
    MpReal norm(bits), square(bits);
    auto keep = [&](int64_t beyondBits) {
        const CxD z = HeldPoint(re, im, beyondBits);
        orbit.z.push_back(z);
        // What the doubles leave out, for the pixels followed in double-doubles; a point held
        // scaled escapes at once and keeps none.
        const bool scaled = z.re != re.ToDouble() || z.im != im.ToDouble();
        mpfr_sub_d(norm.get(), re.get(), z.re, MPFR_RNDN);
        mpfr_sub_d(square.get(), im.get(), z.im, MPFR_RNDN);
        orbit.low.push_back(scaled ? CxD{0.0, 0.0} : CxD{norm.ToDouble(), square.ToDouble()});
        mpfr_sqr(norm.get(), re.get(), MPFR_RNDN);
        mpfr_sqr(square.get(), im.get(), MPFR_RNDN);
        mpfr_add(norm.get(), norm.get(), square.get(), MPFR_RNDN);
        mpfr_sub_ui(norm.get(), norm.get(), 4, MPFR_RNDN);
        orbit.excess.push_back(norm.ToDouble());
    };
    orbit.z.clear();
    orbit.excess.clear();
    orbit.low.clear();
    orbit.bits = bits;
    PixelSpread pixels(spread, exponent);
    needed = 0;
    keep(StartBeyondBits(exponent));
    for (uint32_t n = 0; n < maxIter; ++n) {
        if (n % kStopCheckSteps == 0 && stop.load(std::memory_order_relaxed))
            return false;
        if (bits < most) {
            pixels.Step(orbit.z.back(), n);
            if (const int64_t b = pixels.BitsNeeded(); b > bits) {
                needed = b;
                return true;
            }
        }
        StepOrbit(re, im, cRe, cIm, exponent, scratch);
        keep(kBeyondBits);
        if (Norm(orbit.z.back()) >= kOrbitEnd * kOrbitEnd)
            break;
    }
    return true;
}

}  // namespace

bool ComputeReferenceOrbit(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                           const MpReal& cIm, uint32_t exponent, uint32_t maxIter, mpfr_prec_t bits,
                           const OrbitSpread& spread, const std::atomic<bool>& stop,
                           OrbitPoints& orbit) {
    // Up to twice the bits: beyond, the differences have shrunk by the pull of an attracting
    // cycle, whose pixels stay together whatever the rounding.
    const mpfr_prec_t most = 2 * bits;
    for (;;) {
        int64_t needed = 0;
        if (!OrbitInBits(startRe, startIm, cRe, cIm, exponent, maxIter, bits, most, spread, stop,
                         orbit, needed))
            return false;
        if (needed == 0)
            return true;
        bits = std::min(most, std::max(mpfr_prec_t(needed) + 32, bits + bits / 2));
    }
}

bool ReferenceOrbitServes(const OrbitPoints& orbit, uint32_t exponent, mpfr_prec_t bits,
                          const OrbitSpread& spread) {
    if (orbit.bits != bits || orbit.z.empty())
        return false;
    // The checks of OrbitInBits, before each of its steps.
    PixelSpread pixels(spread, exponent);
    for (size_t n = 0; n + 1 < orbit.z.size(); ++n) {
        pixels.Step(orbit.z[n], uint32_t(n));
        if (pixels.BitsNeeded() > bits)
            return false;
    }
    return true;
}
