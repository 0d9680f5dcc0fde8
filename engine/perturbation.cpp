#include "perturbation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include "data_finish.h"
#include "data_step.h"
#include "double_double.h"

namespace {

PerturbationStatistics g_statistics;

// Differences switch to FloatExp below the lower bound and back to doubles above the upper
// one; the gap keeps a difference from switching at every step, and the lower bound keeps
// |dz|^2 (the rebasing test) far above the smallest double.
constexpr double kScaledBelowNorm = 0x1p-1000;            // |dz| < 2^-500
const FloatExp kDoubleAbove = FloatExp::Make(0.5, -399);  // MaxAbs(dz) > 2^-400

constexpr std::array<std::array<double, 11>, 11> Binomials() {
    std::array<std::array<double, 11>, 11> c{};
    for (int n = 0; n <= 10; ++n) {
        c[n][0] = 1.0;
        for (int k = 1; k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + (k < n ? c[n - 1][k] : 0.0);
    }
    return c;
}
constexpr auto kBinomial = Binomials();

// (Z + dz)^P - Z^P + dc, by the binomial expansion in Horner's form, so that no term is the
// difference of two large ones.
template <int P, typename T>
inline Cx<T> Step(const CxD& Z, const Cx<T>& dz, const Cx<T>& dc) {
    if constexpr (P == 1) {
        return dz + dc;
    } else if constexpr (P == 2) {
        return (Widen<T>(Z * 2.0) + dz) * dz + dc;
    } else {
        std::array<CxD, P> power;  // Z^0 .. Z^(P-1)
        power[0] = {1.0, 0.0};
        for (int k = 1; k < P; ++k)
            power[k] = power[k - 1] * Z;
        Cx<T> t{T(1.0), T(0.0)};
        for (int k = P - 1; k >= 1; --k)
            t = Widen<T>(power[P - k] * kBinomial[P][k]) + dz * t;
        return dz * t + dc;
    }
}

template <typename T>
const BlaTable<T>& TableOf(const ReferenceOrbit& orbit);
template <>
const BlaTable<double>& TableOf(const ReferenceOrbit& orbit) {
    return orbit.bla;
}
template <>
const BlaTable<FloatExp>& TableOf(const ReferenceOrbit& orbit) {
    return orbit.blaScaled;
}

struct Walk {
    const ReferenceOrbit* orbit;
    size_t m = 0;    // index in the orbit
    uint64_t n = 0;  // iterations of the pixel
};

// The derivative of the pixel's z with respect to its point (its c for the Mandelbrot set, its
// start for Julia sets), per pixel: d 2^e, d kept within 2^-256 .. 2^256 by moving powers of two
// into e, so that neither overflows or underflows at any depth. The derivative of the point
// itself is the pixel's size, `add` 2^e for the Mandelbrot set (0 for Julia sets, where it
// enters as the start).
class PixelDerivative {
  public:
    PixelDerivative(FloatExp pixel, bool julia) : m_pixel(pixel), m_julia(julia) {
        Set(julia ? Cx<FloatExp>{pixel, FloatExp()} : Cx<FloatExp>{});
    }

    // One step from the pixel's z before it.
    template <int P>
    void Step(const CxD& z) {
        DerivativeStep<P, false>(m_d.re, m_d.im, z.re, z.im, m_add);
        Keep();
    }
    // A run of the approximation: z' -> a z' + b, b being the derivative with respect to dc.
    void Run(const BlaStep<double>& run) {
        m_d = run.a * m_d + run.b * CxD{m_add, 0.0};
        Keep();
    }
    void Run(const BlaStep<FloatExp>& run) {
        const FloatExp unit = FloatExp::Make(1.0, m_e);
        Set(run.a * Cx<FloatExp>{FloatExp(m_d.re) * unit, FloatExp(m_d.im) * unit} +
            run.b * Cx<FloatExp>{m_pixel, FloatExp()});
    }

    CxD Scaled() const { return m_d; }
    // max(|re|, |im|) of the derivative: how far apart the pixels' z are.
    FloatExp Size() const { return FloatExp::Make(MaxAbs(m_d), m_e); }
    double Add() const { return m_add; }
    // 2^e, where doubles hold it.
    double Unit() const { return std::ldexp(1.0, int(std::clamp<int64_t>(m_e, -1100, 1100))); }

  private:
    // Back within range after a step, unless 0 or no longer finite.
    void Keep() {
        const double size = MaxAbs(m_d);
        if ((size > 0x1p256 || (size < 0x1p-256 && size > 0.0)) && std::isfinite(size)) {
            const FloatExp unit = FloatExp::Make(1.0, m_e);
            Set({FloatExp(m_d.re) * unit, FloatExp(m_d.im) * unit});
        }
    }
    void Set(const Cx<FloatExp>& d) {
        m_e = d.re.IsZero() && d.im.IsZero()
                  ? m_pixel.Exponent()
                  : std::max(d.re.IsZero() ? INT64_MIN : d.re.Exponent(),
                             d.im.IsZero() ? INT64_MIN : d.im.Exponent());
        const FloatExp unit = FloatExp::Make(1.0, -m_e);
        m_d = {(d.re * unit).ToDouble(), (d.im * unit).ToDouble()};
        m_add = m_julia ? 0.0 : (m_pixel * unit).ToDouble();
    }

    FloatExp m_pixel;
    bool m_julia;
    CxD m_d;
    int64_t m_e = 0;
    double m_add = 0.0;
};

enum class Leg { Escaped, Limit, Switch, Stopped, Interior };

// Steps (or runs) between two readings of the stop request inside a pixel.
constexpr uint32_t kStopCheckPasses = 1u << 16;

bool StopRequested(const PerturbationSetup& s, uint32_t& passes) {
    if (++passes < kStopCheckPasses)
        return false;
    passes = 0;
    return s.stop && s.stop->load(std::memory_order_relaxed);
}

// max(|re|) + |im|: at least |z|, with neither squares nor roots.
template <typename T>
T Magnitude(const Cx<T>& z) {
    return Abs(z.re) + Abs(z.im);
}

template <typename U, typename T>
U Convert(T x) {
    if constexpr (std::is_same_v<U, double>)
        return ToDouble(x);
    else
        return U(x);
}

// Looks out, step by step, for a sign that the pixel's orbit has been drawn into an
// attracting cycle: it comes back near the point where it came nearest 0 (the cycle's point
// in the critical point's neighbourhood, which every attracting cycle has) with a derivative
// with respect to that point below 1/2 over the way. Such a sign proves nothing by itself:
// ProveAttracted then does, from the pixel's start, with every rounding bounded.
template <typename T>
class CycleWatch {
  public:
    // Whether to try a proof now, at step n, the pixel's z there being z and its step from
    // the last z having multiplied small differences by at most `factor`.
    bool Observe(uint64_t n, const Cx<T>& z, T factor) {
        if (n < m_next)
            return false;
        m_derivative = m_derivative * factor;
        const T size = Magnitude(z);
        // A far closer approach, or a stale one: watch from here. (Returns that come a little
        // closer, as an orbit drawn into its cycle does, are candidates.)
        if (!m_held || size < m_nearest * T(0.5) || n > 2 * m_at + kWatchFrom) {
            m_held = true;
            m_nearest = size;
            m_z = z;
            m_at = n;
            m_derivative = T(1.0);
            return false;
        }
        return m_derivative < T(0.5) && !(m_nearest * T(0.5) < Magnitude(z - m_z));
    }
    // After a proof failed at step n: the next try no sooner than at 2n, so that failed
    // tries cost at most as many steps again as the pixel takes.
    void Failed(uint64_t n) {
        m_next = 2 * n;
        m_held = false;
    }
    uint64_t Checkpoint() const { return m_at; }
    FloatExp Return(const Cx<T>& z) const { return FloatExp(Magnitude(z - m_z)); }

    template <typename U>
    CycleWatch<U> As() const {
        CycleWatch<U> w;
        w.m_next = m_next;
        w.m_held = m_held;
        w.m_at = m_at;
        w.m_z = {Convert<U>(m_z.re), Convert<U>(m_z.im)};
        w.m_nearest = Convert<U>(m_nearest);
        w.m_derivative = Convert<U>(m_derivative);
        return w;
    }

    // Orbits of fewer steps end soon enough: no watch.
    static constexpr uint64_t kWatchFrom = 64;

  private:
    template <typename U>
    friend class CycleWatch;
    uint64_t m_next = kWatchFrom;
    bool m_held = false;
    uint64_t m_at = 0;
    Cx<T> m_z{};
    T m_nearest{};
    T m_derivative{};
};

// The proof that the pixel's orbit never escapes, tried at step n from the checkpoint at step
// k, the orbit having come back within `back` of it (see ProveAttracted).
using TryProof = std::function<bool(uint64_t k, uint64_t n, FloatExp back)>;

template <int P, typename T, class Derivative>
Leg Run(const PerturbationSetup& s, Walk& w, Cx<T>& dz, const Cx<T>& dc, Derivative& derivative,
        CycleWatch<T>& watch, const TryProof& prove) {
    uint32_t passes = 0;
    while (w.n < s.maxIter) {
        if (StopRequested(s, passes))
            return Leg::Stopped;
        const std::vector<CxD>& Z = w.orbit->points.z;
        uint32_t length = 0;
        const BlaStep<T>* run =
            s.approximation ? TableOf<T>(*w.orbit).Find(w.m, MaxAbs(dz), s.maxIter - w.n, length)
                            : nullptr;
        T factor;
        if (run) {
            derivative.Run(*run);
            dz = run->a * dz + run->b * dc;
            w.m += length;
            w.n += length;
            factor = Sqrt(Norm(run->a));
        } else {
            const CxD z = Z[w.m] + Narrow(dz);
            derivative.template Step<P>(z);
            dz = Step<P>(Z[w.m], dz, dc);
            ++w.m;
            ++w.n;
            const double size = std::sqrt(Norm(z));
            double power = double(P);
            for (int k = 1; k < P; ++k)
                power *= size;
            factor = T(power);
        }
        // |z|^2 - 4 = (|Z|^2 - 4) + 2 Re(conj(Z) dz) + |dz|^2
        const CxD& Zm = Z[w.m];
        const T dz2 = Norm(dz);
        const T excess =
            T(w.orbit->points.excess[w.m]) + T(2.0) * (T(Zm.re) * dz.re + T(Zm.im) * dz.im) + dz2;
        if (excess >= T(0.0))
            return Leg::Escaped;
        if (const Cx<T> z = Widen<T>(Zm) + dz; watch.Observe(w.n, z, factor)) {
            if (prove(watch.Checkpoint(), w.n, watch.Return(z)))
                return Leg::Interior;
            watch.Failed(w.n);
        }
        // The pixel's orbit passes nearer 0 than the reference's, or the reference ends:
        // go on from the start of the critical orbit, whose Z(0) is 0.
        if (excess + T(4.0) < dz2 || w.m + 1 == Z.size()) {
            dz = Widen<T>(Zm) + dz;
            w.orbit = s.critical;
            w.m = 0;
        }
        if constexpr (std::is_same_v<T, double>) {
            if (s.scaled && Norm(dz) < kScaledBelowNorm)
                return Leg::Switch;
        } else {
            if (kDoubleAbove < MaxAbs(dz))
                return Leg::Switch;
        }
    }
    return Leg::Limit;
}

// Whether the pixel escaped, its count, and its z where it ended.
struct Outcome {
    bool escaped;
    uint32_t count;
    CxD z;
    bool stopped = false;  // cut short by a stop request: the count means nothing
    bool proven = false;   // proven never to escape
};

Cx<FloatExp> OffsetOf(const PerturbationSetup& s, const CxD& halfPixels) {
    return {s.halfPixel * FloatExp(halfPixels.re), s.halfPixel * FloatExp(halfPixels.im)};
}

// Ball arithmetic along the orbits, in FloatExp so that no size leaves its range: the true
// pixel's z lies within r of Z(m) + dz, Z(m) being the reference's point in full precision.
struct Ball {
    Walk w;
    Cx<FloatExp> dz;
    FloatExp r;
};

// Widens every bound by more than the roundings of the FloatExp operations that formed it.
const FloatExp kBoundMargin = FloatExp(1.0 + 0x1p-40);

// One step of the ball; false where some point of it may leave the disc of radius 2.
template <int P>
bool BallStep(const PerturbationSetup& s, Ball& b, const Cx<FloatExp>& dc, FloatExp dcError) {
    const OrbitPoints& points = b.w.orbit->points;
    const CxD& Z = points.z[b.w.m];
    // (Z + x)^P - Z^P moves by at most P (|Z + dz| + r)^(P-1) r for x within r of dz.
    const FloatExp centre = Sqrt(Norm(Widen<FloatExp>(Z) + b.dz)) * kBoundMargin;
    const FloatExp size = Magnitude(Widen<FloatExp>(Z)) + Magnitude(b.dz);
    FloatExp spread = FloatExp(double(P)) * b.r;
    FloatExp power(1.0);  // (|Z| + |dz|)^(P-1)
    for (int k = 1; k < P; ++k) {
        spread = spread * (centre + b.r);
        power = power * size;
    }
    // The roundings of the step (a few for each of its P terms), of Z to doubles (by at most half
    // an ulp, which moves the step by P^2 |dz| |Z|^(P-2) |dZ| at most) and of the pixel's dc.
    const FloatExp rounding =
        FloatExp(0x1p-53) *
            (FloatExp(16.0 * P * P) * Magnitude(b.dz) * power + FloatExp(4.0) * Magnitude(dc)) +
        dcError;
    b.dz = Step<P>(Z, b.dz, dc);
    b.r = (spread + rounding) * kBoundMargin;
    ++b.w.m;
    ++b.w.n;
    const Cx<FloatExp> Zm = Widen<FloatExp>(points.z[b.w.m]);
    const Cx<FloatExp> z = Zm + b.dz;
    const FloatExp zSize = Magnitude(z);
    if (!(zSize + b.r < FloatExp(2.0)))
        return false;
    // Rebased as the pixels are: the sum Z + dz rounds, and so does Z.
    if (Norm(z) < Norm(b.dz) || b.w.m + 1 == points.z.size()) {
        b.r = (b.r + FloatExp(0x1p-52) * (Magnitude(Zm) + zSize)) * kBoundMargin;
        b.dz = z;
        b.w.orbit = s.critical;
        b.w.m = 0;
    }
    return true;
}

// A bound of |(Z(a) + dz(a)) - (Z(b) + dz(b))| for two balls' centres: the points' difference
// is taken with their low parts, so that it is exact where they are the same point.
FloatExp CentreDistance(const Ball& a, const Ball& b) {
    const OrbitPoints& pa = a.w.orbit->points;
    const OrbitPoints& pb = b.w.orbit->points;
    const Cx<FloatExp> za = Widen<FloatExp>(pa.z[a.w.m]), zb = Widen<FloatExp>(pb.z[b.w.m]);
    const Cx<FloatExp> dZ =
        (za - zb) + (Widen<FloatExp>(pa.low[a.w.m]) - Widen<FloatExp>(pb.low[b.w.m]));
    const Cx<FloatExp> dd = a.dz - b.dz;
    return (Magnitude(dZ + dd) + FloatExp(0x1p-52) * (Magnitude(dZ) + Magnitude(dd)) +
            FloatExp(0x1p-103) * (Magnitude(za) + Magnitude(zb))) *
           kBoundMargin;
}

// Whether the ball of `radius` about start's centre, carried over `period` steps, comes back
// into itself without reaching |z| = 2.
template <int P>
bool BallComesBack(const PerturbationSetup& s, const Ball& start, FloatExp radius, uint64_t period,
                   const Cx<FloatExp>& dc, FloatExp dcError, std::optional<CxD>& zLimit) {
    Ball b = start;
    b.r = radius;
    const uint64_t phase = (s.maxIter - start.w.n) % period;
    zLimit.reset();
    for (uint64_t i = 0; i < period; ++i) {
        if (i == phase) {
            const Cx<FloatExp> z = Widen<FloatExp>(b.w.orbit->points.z[b.w.m]) + b.dz;
            if (b.r < Magnitude(z) * FloatExp(1e-6))
                zLimit = Narrow(z);
        }
        if (!BallStep<P>(s, b, dc, dcError))
            return false;
    }
    // Closed balls: a ball carried onto itself is as good as one carried inside.
    return !(radius < CentreDistance(b, start) + b.r);
}

// Whether the pixel's orbit provably never escapes: a ball that holds its true z at step k
// (followed there from the pixel's start, every rounding bounded) is carried over the n - k
// steps of the supposed period, never reaching |z| = 2, into itself. Then every later point of
// the orbit lies in one of those balls, all inside the disc: the count is the limit, whatever
// the limit. The test cannot misfire on roundings, which every ball's radius bounds, nor on a
// wrong period or a repelling cycle, for which the ball does not come back into itself; it
// takes the reference's points in full precision as exact, as every pixel does, their rounding
// being kept far below the pixels' differences. zLimit takes the centre of the ball that holds
// the orbit's point at the limit, when it is within a millionth of that point's size.
template <int P>
bool ProveAttracted(const PerturbationSetup& s, const CxD& halfPixels, uint64_t k, uint64_t n,
                    FloatExp back, std::optional<CxD>& zLimit) {
    const Cx<FloatExp> offset = OffsetOf(s, halfPixels);
    const FloatExp offsetError = FloatExp(0x1p-52) * Magnitude(offset);
    const Cx<FloatExp> dc = s.julia ? Cx<FloatExp>{} : offset;
    const FloatExp dcError = s.julia ? FloatExp() : offsetError;
    Ball b{Walk{s.primary}, s.julia ? offset : Cx<FloatExp>{}, s.julia ? offsetError : FloatExp()};
    while (b.w.n < k) {
        if (!BallStep<P>(s, b, dc, dcError))
            return false;
    }
    const Ball start = b;
    const FloatExp size =
        Magnitude(Widen<FloatExp>(start.w.orbit->points.z[start.w.m])) + Magnitude(start.dz);
    // Balls from the smallest that holds the orbit's return and the roundings up to ones whose
    // centres' distance the points' 106 bits tell (where the reference's own points differ
    // by less, as they do when it is drawn into the same cycle).
    for (const FloatExp radius :
         {FloatExp(4.0) * (back + start.r), FloatExp(0x1p-80) * size, FloatExp(0x1p-40) * size}) {
        if (radius < start.r)
            continue;
        if (BallComesBack<P>(s, start, radius, n - k, dc, dcError, zLimit))
            return true;
    }
    return false;
}

template <int P>
Outcome Follow(const PerturbationSetup& s, const CxD& halfPixels, PixelDerivative& derivative,
               bool withData) {
    const Cx<FloatExp> offset = OffsetOf(s, halfPixels);
    Walk w{s.primary};
    const Cx<FloatExp> zero{};
    Cx<FloatExp> dzScaled = s.julia ? offset : zero;
    const Cx<FloatExp> dcScaled = s.julia ? zero : offset;
    const CxD dc = Narrow(dcScaled);
    std::optional<CxD> zLimit;
    // Without data the count is all: with it, the limit's z must be known too.
    const TryProof prove = [&](uint64_t k, uint64_t n, FloatExp back) {
        return ProveAttracted<P>(s, halfPixels, k, n, back, zLimit) && (!withData || zLimit);
    };
    Leg leg = Leg::Switch;
    CxD dz{};
    CycleWatch<double> watch;
    if (!s.scaled) {
        dz = Narrow(dzScaled);
        leg = Run<P, double>(s, w, dz, dc, derivative, watch, prove);
    } else {
        CycleWatch<FloatExp> watchScaled;
        for (;;) {
            leg = Run<P, FloatExp>(s, w, dzScaled, dcScaled, derivative, watchScaled, prove);
            dz = Narrow(dzScaled);
            if (leg != Leg::Switch)
                break;
            watch = watchScaled.As<double>();
            leg = Run<P, double>(s, w, dz, dc, derivative, watch, prove);
            if (leg != Leg::Switch)
                break;
            dzScaled = Widen<FloatExp>(dz);
            watchScaled = watch.As<FloatExp>();
        }
    }
    if (leg == Leg::Interior) {
        g_statistics.provenInterior.fetch_add(1, std::memory_order_relaxed);
        return {false, s.maxIter, zLimit.value_or(CxD{}), false, true};
    }
    const CxD z = w.orbit->points.z[w.m] + dz;
    if (leg == Leg::Escaped)
        return {true, uint32_t(w.n - 1), z};
    return {false, s.maxIter, z, leg == Leg::Stopped};
}

using DD = DoubleDouble;

Cx<DD> PointOf(const OrbitPoints& points, size_t m) {
    return {DD(points.z[m].re, points.low[m].re), DD(points.z[m].im, points.low[m].im)};
}

// The half pixel times a whole number, exactly.
DD ExactOffset(FloatExp halfPixel, double count) {
    const DD p = double_double::TwoProduct(halfPixel.Mantissa(), count);
    const int e = int(halfPixel.Exponent());
    return {std::ldexp(p.hi, e), std::ldexp(p.lo, e)};
}

// (Z + dz)^P - Z^P + dc in double-doubles, as Step does it in doubles.
template <int P>
Cx<DD> PreciseStep(const Cx<DD>& Z, const Cx<DD>& dz, const Cx<DD>& dc) {
    if constexpr (P == 1) {
        return dz + dc;
    } else if constexpr (P == 2) {
        return (Cx<DD>{DD(2.0 * Z.re.hi, 2.0 * Z.re.lo), DD(2.0 * Z.im.hi, 2.0 * Z.im.lo)} + dz) *
                   dz +
               dc;
    } else {
        std::array<Cx<DD>, P> power;  // Z^0 .. Z^(P-1)
        power[0] = {DD(1.0), DD(0.0)};
        for (int k = 1; k < P; ++k)
            power[k] = power[k - 1] * Z;
        Cx<DD> t{DD(1.0), DD(0.0)};
        for (int k = P - 1; k >= 1; --k)
            t = power[P - k] * kBinomial[P][k] + dz * t;
        return dz * t + dc;
    }
}

// The pixel's orbit again, step by step in double-doubles about the orbits' points in
// double-doubles, from an exact offset, rebased where the doubles rebase: for pixels whose
// count turns on differences finer than doubles follow (see kSensitiveSize).
template <int P>
Outcome FollowPrecisely(const PerturbationSetup& s, const CxD& halfPixels,
                        PixelDerivative& derivative) {
    const Cx<DD> offset{ExactOffset(s.halfPixel, halfPixels.re),
                        ExactOffset(s.halfPixel, halfPixels.im)};
    const Cx<DD> zero{};
    Cx<DD> dz = s.julia ? offset : zero;
    const Cx<DD> dc = s.julia ? zero : offset;
    Walk w{s.primary};
    uint32_t passes = 0;
    while (w.n < s.maxIter) {
        if (StopRequested(s, passes))
            return {false, s.maxIter, CxD{}, true};
        const OrbitPoints& points = w.orbit->points;
        const Cx<DD> Z = PointOf(points, w.m);
        derivative.template Step<P>(Narrow(Z + dz));
        dz = PreciseStep<P>(Z, dz, dc);
        ++w.m;
        ++w.n;
        const Cx<DD> z = PointOf(points, w.m) + dz;
        // In doubles, but in double-doubles a rounding away from the circle.
        const double z2 = Norm(Narrow(z));
        if (std::fabs(z2 - 4.0) < 0x1p-40 ? Norm(z) >= DD(4.0) : z2 >= 4.0)
            return {true, uint32_t(w.n - 1), Narrow(z)};
        if (z2 < Norm(Narrow(dz)) || w.m + 1 == points.z.size()) {
            dz = z;
            w.orbit = s.critical;
            w.m = 0;
        }
    }
    return {false, s.maxIter, Narrow(PointOf(w.orbit->points, w.m) + dz)};
}

// Pixels whose z ended this far apart (in max(|re|, |im|)) from their neighbours' have counts
// that change within a pixel by more than one: their orbit passed near a minibrot's nucleus, or
// some other point that the pixel lies a tiny fraction of a pixel from. Their count then turns on
// where exactly the pixel lies, to a part in 2^53 of its offset from the reference and finer:
// doubles round the offset there, and every step of the orbit about points kept as doubles, so
// such pixels are followed again in double-doubles. (Neither the approximation's runs nor the
// rebasing are at fault: stepping every pixel in doubles without them misses the same counts.)
const FloatExp kSensitiveSize = FloatExp::Make(1.0, 32);

// The pixel's outcome, its derivative in `derivative` (which starts at the pixel's).
template <int P>
Outcome FollowPixel(const PerturbationSetup& s, const CxD& halfPixels, PixelDerivative& derivative,
                    bool withData) {
    const PixelDerivative start = derivative;
    const Outcome o = Follow<P>(s, halfPixels, derivative, withData);
    if (o.stopped || o.proven || s.scaled || !(kSensitiveSize < derivative.Size()))
        return o;
    g_statistics.precise.fetch_add(1, std::memory_order_relaxed);
    derivative = start;
    return FollowPrecisely<P>(s, halfPixels, derivative);
}

template <int P>
uint32_t Count(const PerturbationSetup& s, const CxD& halfPixels) {
    PixelDerivative derivative(s.halfPixel * FloatExp(2.0), s.julia);
    return FollowPixel<P>(s, halfPixels, derivative, false).count;
}

template <int P>
uint32_t CountWithData(const PerturbationSetup& s, const CxD& halfPixels, PointData& data) {
    PixelDerivative derivative(s.halfPixel * FloatExp(2.0), s.julia);
    const Outcome o = FollowPixel<P>(s, halfPixels, derivative, true);
    DataValues<double> values;
    if (o.escaped) {
        // On in doubles to the data's radius: the pixel's c is the second point of the orbit
        // of 0 (the Julia constant, or the reference's c) plus its offset. Degree 1 moves by c
        // a step, so its z before the escape is z - c.
        const CxD c = s.critical->points.z[1] + (s.julia ? CxD{} : Narrow(OffsetOf(s, halfPixels)));
        const CxD d = derivative.Scaled();
        const EscapedOrbit e =
            ContinueOrbit<P, false>(o.z.re, o.z.im, d.re, d.im, o.z.re - c.re, o.z.im - c.im, c.re,
                                    c.im, derivative.Add(), o.count + 1);
        values = EscapedData<P>(double(o.count), double(e.m), e.re, e.im, e.dRe, e.dIm, e.prevRe,
                                e.prevIm, e.arrived, derivative.Unit());
    } else {
        values = InteriorData(o.z.re, o.z.im);
    }
    data = {float(values.fraction), float(values.phase), float(values.deRe), float(values.deIm)};
    return o.count;
}

// f<P>() for the exponent P of setup.
template <class F>
uint32_t ByExponent(uint32_t exponent, F&& f) {
    switch (exponent) {
        case 1:
            return f.template operator()<1>();
        case 2:
            return f.template operator()<2>();
        case 3:
            return f.template operator()<3>();
        case 4:
            return f.template operator()<4>();
        case 5:
            return f.template operator()<5>();
        case 6:
            return f.template operator()<6>();
        case 7:
            return f.template operator()<7>();
        case 8:
            return f.template operator()<8>();
        case 9:
            return f.template operator()<9>();
        default:
            return f.template operator()<10>();
    }
}

}  // namespace

const PerturbationStatistics& PerturbationSoFar() {
    return g_statistics;
}

uint32_t PerturbedCount(const PerturbationSetup& setup, const CxD& halfPixels) {
    return ByExponent(setup.exponent, [&]<int P>() { return Count<P>(setup, halfPixels); });
}

uint32_t PerturbedData(const PerturbationSetup& setup, const CxD& halfPixels, PointData& data) {
    return ByExponent(setup.exponent,
                      [&]<int P>() { return CountWithData<P>(setup, halfPixels, data); });
}
