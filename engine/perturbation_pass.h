#pragma once

// One pass of a pixel's way in perturbation (a step, or a run of the approximation) and what
// it carries along: the pixel's derivative and the watch for an attracting cycle. The
// one-pixel loop and the lanes (perturbation_lanes.h) share them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "data_step.h"
#include "interior_proof.h"
#include "perturbation_step.h"

namespace perturbation {

// Several pixels at once (perturbation_lanes.h), which hold the hot parts of the classes below
// in vectors of their own.
template <class Lanes, int P>
class PixelLanes;

// Differences switch to FloatExp below the lower bound and back to doubles above the upper
// one; the gap keeps a difference from switching at every step, and the lower bound keeps
// |dz|^2 (the rebasing test) far above the smallest double.
constexpr double kScaledBelowNorm = 0x1p-1000;            // |dz| < 2^-500
const FloatExp kDoubleAbove = FloatExp::Make(0.5, -399);  // MaxAbs(dz) > 2^-400

template <typename T>
const BlaTable<T>& TableOf(const ReferenceOrbit& orbit);
template <>
inline const BlaTable<double>& TableOf(const ReferenceOrbit& orbit) {
    return orbit.bla;
}
template <>
inline const BlaTable<FloatExp>& TableOf(const ReferenceOrbit& orbit) {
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
    [[gnu::always_inline]] void Step(const CxD& z) {
        DerivativeStep<P, false>(m_d.re, m_d.im, z.re, z.im, m_add);
        Keep();
    }
    // A run of the approximation: z' -> a z' + b, b being the derivative with respect to dc.
    [[gnu::always_inline]] void Run(const BlaStep<double>& run) {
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
    template <class Lanes, int P>
    friend class PixelLanes;

    // Back within range after a step, unless 0 or no longer finite.
    [[gnu::always_inline]] void Keep() {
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

// How a pass left the pixel: On goes on, the others end its way (Switch: in the other type).
enum class Leg { On, Escaped, Limit, Switch, Stopped, Interior };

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
    template <class Lanes, int P>
    friend class PixelLanes;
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

// One pass of the pixel's way from where it stands (w.n below the limit).
template <int P, typename T, class Derivative>
[[gnu::always_inline]] inline Leg Pass(const PerturbationSetup& s, Walk& w, Cx<T>& dz,
                                       const Cx<T>& dc, Derivative& derivative,
                                       CycleWatch<T>& watch, const TryProof& prove) {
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
    return Leg::On;
}

template <int P, typename T, class Derivative>
Leg Run(const PerturbationSetup& s, Walk& w, Cx<T>& dz, const Cx<T>& dc, Derivative& derivative,
        CycleWatch<T>& watch, const TryProof& prove) {
    uint32_t passes = 0;
    while (w.n < s.maxIter) {
        if (StopRequested(s, passes))
            return Leg::Stopped;
        if (const Leg leg = Pass<P>(s, w, dz, dc, derivative, watch, prove); leg != Leg::On)
            return leg;
    }
    return Leg::Limit;
}

// The count of a pixel whose way in doubles ended by leg at w, its derivative having grown from
// the pixel's to `derivative`: as PerturbedCount gives it (followed again in double-doubles
// where it turns on more than doubles hold).
uint32_t CountAfter(const PerturbationSetup& s, const CxD& halfPixels, Leg leg, const Walk& w,
                    PixelDerivative& derivative);

}  // namespace perturbation
