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
#include "interior_proof.h"
#include "perturbation_step.h"

namespace {

using namespace perturbation;

PerturbationStatistics g_statistics;

// Differences switch to FloatExp below the lower bound and back to doubles above the upper
// one; the gap keeps a difference from switching at every step, and the lower bound keeps
// |dz|^2 (the rebasing test) far above the smallest double.
constexpr double kScaledBelowNorm = 0x1p-1000;            // |dz| < 2^-500
const FloatExp kDoubleAbove = FloatExp::Make(0.5, -399);  // MaxAbs(dz) > 2^-400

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

// Nothing to follow beside the count.
struct NoDerivative {
    template <int P>
    void Step(const CxD&) {}
    template <typename T>
    void Run(const BlaStep<T>&) {}
};

enum class Leg { Escaped, Limit, Switch, Stopped, Interior };

// Steps (or runs) between two readings of the stop request inside a pixel.
constexpr uint32_t kStopCheckPasses = 1u << 16;

inline bool StopRequested(const PerturbationSetup& s, uint32_t& passes) {
    if (++passes < kStopCheckPasses)
        return false;
    passes = 0;
    return s.stop && s.stop->load(std::memory_order_relaxed);
}

// Looks out, step by step, for a sign that the pixel's orbit has been drawn into an
// attracting cycle: it comes back near the point where it came nearest 0 (the cycle's point
// in the critical point's neighbourhood, which every attracting cycle has) with a derivative
// with respect to that point below 1/2 over the way. Such a sign proves nothing by itself:
// ProveAttracted then does, from the pixel's start, with every rounding bounded.
template <typename T>
class CycleWatch {
  public:
    // Whether the pass that ended at step n is watched: counts it, for the cost of the rest.
    bool Watching(uint64_t n) {
        ++m_passes;
        return n >= m_next;
    }
    // Whether to try a proof now, at step n of at most maxIter, the pixel's z there being z and
    // its pass from the last z having multiplied small differences by at most `factor`.
    bool Observe(uint64_t n, uint64_t maxIter, const Cx<T>& z, T factor) {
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
            m_returned = false;
            return false;
        }
        const T back = Magnitude(z - m_z);
        if (!(m_derivative < T(0.5)) || m_nearest * T(0.5) < back)
            return false;
        // A return is only a sign: one that comes back closer still to the last is a candidate,
        // unless the rest of the way costs less than the proof, which walks from the start
        // and then three times round the period step by step (the approximation's runs may
        // take the rest of the way in a few passes): then it is put off as a failed proof is.
        if (m_returned && !(m_back * T(0.5) < back)) {
            if (double(maxIter - n) * double(m_passes) >
                2.0 * double(m_at + 3 * (n - m_at)) * double(n))
                return true;
            Failed(n);  // and so no watch until then
            return false;
        }
        m_returned = true;
        m_back = back;
        m_z = z;
        m_at = n;
        m_derivative = T(1.0);
        return false;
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
        w.m_returned = m_returned;
        w.m_passes = m_passes;
        w.m_back = Convert<U>(m_back);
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
    uint64_t m_passes = 0;    // of the pixel's loop, steps or runs
    bool m_returned = false;  // whether the orbit came back near m_z once already, by m_back
    T m_back{};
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
        const CxD Zbefore = Z[w.m];
        const Cx<T> dzBefore = dz;
        if (run) {
            derivative.Run(*run);
            dz = run->a * dz + run->b * dc;
            w.m += length;
            w.n += length;
        } else {
            derivative.template Step<P>(Zbefore + Narrow(dz));
            dz = Step<P>(Zbefore, dz, dc);
            ++w.m;
            ++w.n;
        }
        // |z|^2 - 4 = (|Z|^2 - 4) + 2 Re(conj(Z) dz) + |dz|^2
        const CxD& Zm = Z[w.m];
        const T dz2 = Norm(dz);
        const T excess =
            T(w.orbit->points.excess[w.m]) + T(2.0) * (T(Zm.re) * dz.re + T(Zm.im) * dz.im) + dz2;
        if (excess >= T(0.0))
            return Leg::Escaped;
        if (watch.Watching(w.n)) {
            // How much the pass multiplied small differences by: |a| for a run, |P z^(P-1)|
            // for a step.
            T factor;
            if (run) {
                factor = Sqrt(Norm(run->a));
            } else {
                const double size = std::sqrt(Norm(Zbefore + Narrow(dzBefore)));
                double power = double(P);
                for (int k = 1; k < P; ++k)
                    power *= size;
                factor = T(power);
            }
            if (const Cx<T> z = Widen<T>(Zm) + dz; watch.Observe(w.n, s.maxIter, z, factor)) {
                if (prove(watch.Checkpoint(), w.n, watch.Return(z)))
                    return Leg::Interior;
                watch.Failed(w.n);
            }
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

template <int P, class Derivative>
Outcome Follow(const PerturbationSetup& s, const CxD& halfPixels, Derivative& derivative,
               bool withData) {
    const Cx<FloatExp> offset = OffsetOf(s, halfPixels);
    Walk w{s.primary};
    const Cx<FloatExp> zero{};
    Cx<FloatExp> dzScaled = s.julia ? offset : zero;
    const Cx<FloatExp> dcScaled = s.julia ? zero : offset;
    const CxD dc = Narrow(dcScaled);
    std::optional<CxD> zLimit;
    std::optional<Ball<double>> walked;
    std::optional<Ball<FloatExp>> walkedScaled;
    // Without data the count is all: with it, the limit's z must be known too.
    const TryProof prove = [&](uint64_t k, uint64_t n, FloatExp back) {
        const bool proven = s.scaled
                                ? ProveAttracted<P>(s, halfPixels, k, n, back, walkedScaled, zLimit)
                                : ProveAttracted<P>(s, halfPixels, k, n, back, walked, zLimit);
        return proven && (!withData || zLimit);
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
    const Outcome o = Follow<P, PixelDerivative>(s, halfPixels, derivative, withData);
    if (o.stopped || o.proven || s.scaled || !(kSensitiveSize < derivative.Size()))
        return o;
    g_statistics.precise.fetch_add(1, std::memory_order_relaxed);
    derivative = start;
    return FollowPrecisely<P>(s, halfPixels, derivative);
}

template <int P>
uint32_t Count(const PerturbationSetup& s, const CxD& halfPixels) {
    // Past what doubles hold no pixel is followed again, so its count needs no derivative.
    if (s.scaled) {
        NoDerivative none;
        return Follow<P>(s, halfPixels, none, false).count;
    }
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
