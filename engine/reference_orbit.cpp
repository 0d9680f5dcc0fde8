#include "reference_orbit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kStopCheckSteps = 256;

// An orbit that comes back to the critical point 0 this far below the pixels' differences ends
// there (see ComputeReferenceOrbit), at Z(P). Every pixel then goes on from the critical orbit's
// Z(0) = 0 with z = Z(P) + dz, which is exact perturbation: only the rounding of that sum is new.
// Pixels lie whole pixels apart, so every pixel but the reference's own (whose dz is 0 and z is
// Z(P) itself) has |dz| of at least the spread, and |Z(P)| below 2^-64 of it shifts dz by less
// than its own rounding in doubles; the double-doubles add Z(P) with its low part. 64 bits is also
// below the orbit's rounding, which its bits keep 56 bits and more below the spread: such a point
// is 0 to the orbit's accuracy. A minibrot's nucleus taken to the bits of its view (as the views
// centred on minibrots take it) comes back some 66 to 70 bits below the spread.
constexpr int64_t kLockBits = 64;

// The bits of |Z| from which a point is held scaled (see HeldPoint): where its excess leaves
// the doubles, and for the start, which is stepped from whatever its size, where its powers
// up to the exponent would.
constexpr int64_t kBeyondBits = 513;
int64_t StartBeyondBits(uint32_t exponent) {
    return std::min<int64_t>(kBeyondBits, 1000 / exponent + 1);
}

// MPFR's exponent, as FloatExp's: |x| = m 2^e with 0.5 <= m < 1; for 0 the lowest.
int64_t MpExponent(const MpReal& x) {
    return mpfr_regular_p(x.get()) ? int64_t(mpfr_get_exp(x.get())) : INT64_MIN;
}

// The point as doubles. A point with 2^(beyondBits - 1) <= max(|re|, |im|), which only a
// centre or a constant far outside the set gives, keeps its direction, scaled by a power of
// two to 2^16 <= max(|re|, |im|) < 2^17 (past kOrbitEnd still), beside its excess as it is:
// no difference then meets an infinity or an overflow, and every pixel near it escapes
// there, as its excess says.
CxD HeldPoint(const MpReal& re, const MpReal& im, int64_t beyondBits) {
    const int64_t top = std::max(MpExponent(re), MpExponent(im));
    if (top < beyondBits)
        return {re.ToDouble(), im.ToDouble()};
    const FloatExp fr = re.ToFloatExp(), fi = im.ToFloatExp();
    const int64_t shift = 17 - top;
    return {FloatExp::Make(fr.Mantissa(), fr.Exponent() + shift).ToDouble(),
            FloatExp::Make(fi.Mantissa(), fi.Exponent() + shift).ToDouble()};
}

// Working numbers, made once for the whole orbit; r2 and i2 hold the squares of the point's
// parts, which its excess and (for the square) its step share.
struct Scratch {
    explicit Scratch(mpfr_prec_t bits)
        : t1(bits), t2(bits), t3(bits), pr(bits), pi(bits), r2(bits), i2(bits) {}
    MpReal t1, t2, t3, pr, pi, r2, i2;
};

// z = z^exponent + c in place, r2 and i2 being the squares of z's parts.
void StepOrbit(MpReal& re, MpReal& im, const MpReal& cRe, const MpReal& cIm, uint32_t exponent,
               Scratch& s) {
    MpReal &t1 = s.t1, &t2 = s.t2, &t3 = s.t3, &pr = s.pr, &pi = s.pi;
    if (exponent == 2) {
        mpfr_mul(t1.get(), re.get(), im.get(), MPFR_RNDN);
        mpfr_sub(re.get(), s.r2.get(), s.i2.get(), MPFR_RNDN);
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

// The exponent of x as FloatExp counts it (0.5 <= |x| 2^-e < 1), for a normal double x.
int64_t ExponentOf(double x) {
    return int64_t((std::bit_cast<uint64_t>(x) >> 52) & 0x7ff) - 1022;
}

// How far apart neighbouring pixels are at each point of the orbit: their first-order
// difference delta (delta -> p Z^(p-1) delta, plus the pixel for the Mandelbrot set), kept as
// doubles d 2^e, and, where that vanishes at the critical point 0, a floor by the term of order
// p that the step keeps there (floor -> max(floor |p Z^(p-1)|, size^p)), left out while it is
// far below delta.
class PixelSpread {
  public:
    PixelSpread(const OrbitSpread& spread, uint32_t exponent)
        : m_spread(spread), m_exponent(exponent), m_active(spread.first == 0) {
        if (m_active)
            Start();
    }

    // From Z(n), in doubles, to Z(n + 1).
    void Step(const CxD& z, uint32_t n) {
        if (!m_active) {
            m_active = n + 1 == m_spread.first;
            if (m_active)
                Start();
            return;
        }
        CxD w{double(m_exponent), 0.0};
        for (uint32_t k = 1; k < m_exponent; ++k)
            w = w * z;
        const CxD before = m_d;
        const int64_t beforeScale = m_e;
        const int64_t beforeSize = SizeExponent();
        m_d = m_d * w;
        if (m_spread.parameter)
            m_d.re += m_pixelHere;
        Normalize();
        const int64_t after = DeltaExponent();
        if (!m_floor.IsZero()) {
            m_floor = m_floor * FloatExp(std::sqrt(Norm(w)));
            if (m_floor.Exponent() < after - 64)
                m_floor = FloatExp();
        }
        // size^p only where it comes within 2^60 of delta (its exponent is about p times size's)
        // and differences are below 1, where it is the smaller. The exponents are bounded
        // before they are multiplied: a floor that is its own power at every step (the orbit
        // of 0 under 0) would grow them without end.
        const int64_t p = m_exponent;
        if (beforeSize != kNone && beforeSize < 0 && p * Bounded(beforeSize) + p >= after - 60) {
            FloatExp size = FloatExp::Make(MaxAbs(before), beforeScale);
            if (size < m_floorBefore)
                size = m_floorBefore;
            const FloatExp power =
                FloatExp::Make(std::pow(size.Mantissa(), double(p)), p * Bounded(size.Exponent()));
            if (m_floor < power)
                m_floor = power;
        }
        m_floorBefore = m_floor;
    }

    // Whether the point (re, im), the orbit's point after the last Step, is the critical point 0
    // as far as the pixels can tell: below their differences there by kLockBits.
    bool HidesCritical(const MpReal& re, const MpReal& im) const {
        return Hides(std::max(MpExponent(re), MpExponent(im)));
    }
    // The same for a point whose parts' exponents (MpExponent) are at most top.
    bool Hides(int64_t top) const {
        const int64_t e = SizeExponent();
        if (!m_active || e == kNone)
            return false;
        return top < e - kLockBits;
    }

    // The bits that keep the orbit's rounding (within 8 of the point's magnitude, below |Z| = 2,
    // |c| = 2) 56 bits below the pixels' difference; 0 before the pixels differ.
    int64_t BitsNeeded() const {
        const int64_t e = SizeExponent();
        return m_active && e != kNone ? 59 - e : 0;
    }

  private:
    static constexpr int64_t kNone = INT64_MIN / 4;

    static int64_t Bounded(int64_t exponent) {
        constexpr int64_t kExponentBound = int64_t(1) << 40;
        return std::clamp(exponent, -kExponentBound, kExponentBound);
    }

    void Start() {
        m_d = {m_spread.pixel.Mantissa(), 0.0};
        m_e = m_spread.pixel.Exponent();
        Normalize();
    }
    // d within 2^-400 .. 2^400, and the pixel added in the same scale (for the Mandelbrot set,
    // e never far below the pixel's, whose addition keeps delta from falling far below it).
    void Normalize() {
        const double size = MaxAbs(m_d);
        int64_t shift = 0;
        if (size > 0x1p400 || (size < 0x1p-400 && size > 0.0))
            shift = ExponentOf(size);
        if (m_spread.parameter)
            shift = std::max(shift, m_spread.pixel.Exponent() - 600 - m_e);
        if (shift != 0 || m_pixelScale != m_e) {
            m_d = {std::ldexp(m_d.re, int(-shift)), std::ldexp(m_d.im, int(-shift))};
            m_e += shift;
            m_pixelScale = m_e;
            m_pixelHere =
                std::ldexp(m_spread.pixel.Mantissa(),
                           int(std::clamp<int64_t>(m_spread.pixel.Exponent() - m_e, -2000, 2000)));
        }
    }
    int64_t DeltaExponent() const {
        const double size = MaxAbs(m_d);
        return size > 0.0 ? ExponentOf(size) + m_e : kNone;
    }
    int64_t SizeExponent() const {
        const int64_t delta = DeltaExponent();
        return m_floor.IsZero() ? delta : std::max(delta, m_floor.Exponent());
    }

    const OrbitSpread m_spread;
    const uint32_t m_exponent;
    bool m_active;
    CxD m_d;
    int64_t m_e = 0;
    int64_t m_pixelScale = INT64_MIN;  // the e that m_pixelHere was scaled to
    double m_pixelHere = 0.0;          // the pixel in units of 2^e
    FloatExp m_floor;
    FloatExp m_floorBefore;
};

// The orbit in `bits` bits; false when stopped. Unless `bits` are the most, needed takes the
// bits its points need once they are more: the orbit then ends there, incomplete.
bool OrbitInBits(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe, const MpReal& cIm,
                 uint32_t exponent, uint32_t maxIter, mpfr_prec_t bits, mpfr_prec_t most,
                 const OrbitSpread& spread, const std::atomic<bool>& stop, OrbitPoints& orbit,
                 size_t mostPoints, int64_t& needed) {
    MpReal re(bits), im(bits);
    Scratch scratch(bits);
    mpfr_set(re.get(), startRe.get(), MPFR_RNDN);
    mpfr_set(im.get(), startIm.get(), MPFR_RNDN);
    // The low parts are taken against the doubles held in numbers of 53 bits, which MPFR
    // subtracts without a temporary of its own (as mpfr_sub_d makes at every call).
    MpReal norm(bits), low(bits), hi(53);
    auto keep = [&](int64_t beyondBits) {
        const CxD z = HeldPoint(re, im, beyondBits);
        orbit.z.push_back(z);
        // What the doubles leave out, for the pixels followed in double-doubles; a point held
        // scaled escapes at once and keeps none.
        if (z.re != re.ToDouble() || z.im != im.ToDouble()) {
            orbit.low.push_back({0.0, 0.0});
        } else {
            mpfr_set_d(hi.get(), z.re, MPFR_RNDN);
            mpfr_sub(norm.get(), re.get(), hi.get(), MPFR_RNDN);
            mpfr_set_d(hi.get(), z.im, MPFR_RNDN);
            mpfr_sub(low.get(), im.get(), hi.get(), MPFR_RNDN);
            orbit.low.push_back({norm.ToDouble(), low.ToDouble()});
        }
        mpfr_sqr(scratch.r2.get(), re.get(), MPFR_RNDN);
        mpfr_sqr(scratch.i2.get(), im.get(), MPFR_RNDN);
        mpfr_add(norm.get(), scratch.r2.get(), scratch.i2.get(), MPFR_RNDN);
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
        pixels.Step(orbit.z.back(), n);
        if (const int64_t b = pixels.BitsNeeded(); bits < most && b > bits) {
            needed = b;
            return true;
        }
        if (orbit.z.size() >= mostPoints)
            return false;
        StepOrbit(re, im, cRe, cIm, exponent, scratch);
        keep(kBeyondBits);
        if (Norm(orbit.z.back()) >= kOrbitEnd * kOrbitEnd ||
            (spread.lock && pixels.HidesCritical(re, im)))
            break;
    }
    return true;
}

}  // namespace

bool ComputeReferenceOrbit(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                           const MpReal& cIm, uint32_t exponent, uint32_t maxIter, mpfr_prec_t bits,
                           const OrbitSpread& spread, const std::atomic<bool>& stop,
                           OrbitPoints& orbit, size_t mostPoints) {
    // Up to twice the bits: beyond, the differences have shrunk by the pull of an attracting
    // cycle, whose pixels stay together whatever the rounding.
    const mpfr_prec_t most = 2 * bits;
    for (;;) {
        int64_t needed = 0;
        if (!OrbitInBits(startRe, startIm, cRe, cIm, exponent, maxIter, bits, most, spread, stop,
                         orbit, mostPoints, needed))
            return false;
        if (needed == 0)
            return true;
        bits = std::min(most, std::max(mpfr_prec_t(needed) + 32, bits + bits / 2));
    }
}

namespace {

// The least and the most MpExponent of a part of a point can be, told from its double hi and
// the low part lo as OrbitInBits keeps them (lo the difference to hi, rounded): exactly, but
// where hi is a power of two that lo does not place the part above or below, or where the part
// lies below the doubles.
struct ExponentRange {
    int64_t least, most;
};
ExponentRange ExponentOfPart(double hi, double lo) {
    if (hi == 0.0)
        return {INT64_MIN, -1074};  // 0, or half the least double at most
    int e = 0;
    const double m = std::frexp(std::fabs(hi), &e);
    if (m != 0.5)
        return {e, e};
    if (lo == 0.0)
        return {e - 1, e};
    return (lo < 0) == (hi < 0) ? ExponentRange{e, e} : ExponentRange{e - 1, e - 1};
}

}  // namespace

size_t ReferencePointsServed(const OrbitPoints& orbit, uint32_t exponent, uint32_t maxIter,
                             mpfr_prec_t bits, const OrbitSpread& spread, size_t mostPoints) {
    if (orbit.bits != bits || orbit.z.empty())
        return 0;
    // The steps of OrbitInBits's first try, in the same order: its checks before each step, and
    // after it whether the orbit ends there.
    const size_t steps = orbit.z.size() - 1;
    PixelSpread pixels(spread, exponent);
    for (size_t n = 0; n < steps; ++n) {
        pixels.Step(orbit.z[n], uint32_t(n));
        if (pixels.BitsNeeded() > bits || n + 1 >= mostPoints)
            return 0;
        const CxD& z = orbit.z[n + 1];
        bool ends = Norm(z) >= kOrbitEnd * kOrbitEnd;
        if (!ends && spread.lock) {
            const ExponentRange re = ExponentOfPart(z.re, orbit.low[n + 1].re);
            const ExponentRange im = ExponentOfPart(z.im, orbit.low[n + 1].im);
            ends = pixels.Hides(std::max(re.most, im.most));
            if (ends != pixels.Hides(std::max(re.least, im.least)))
                return 0;  // the points cannot tell
        }
        if (ends)
            return n + 2;
    }
    return steps == maxIter ? orbit.z.size() : 0;
}
