#include "perturbation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data_finish.h"
#include "data_step.h"
#include "double_double.h"

namespace {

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

enum class Leg { Escaped, Limit, Switch, Stopped };

// Steps (or runs) between two readings of the stop request inside a pixel.
constexpr uint32_t kStopCheckPasses = 1u << 16;

bool StopRequested(const PerturbationSetup& s, uint32_t& passes) {
    if (++passes < kStopCheckPasses)
        return false;
    passes = 0;
    return s.stop && s.stop->load(std::memory_order_relaxed);
}

template <int P, typename T, class Derivative>
Leg Run(const PerturbationSetup& s, Walk& w, Cx<T>& dz, const Cx<T>& dc, Derivative& derivative) {
    uint32_t passes = 0;
    while (w.n < s.maxIter) {
        if (StopRequested(s, passes))
            return Leg::Stopped;
        const std::vector<CxD>& Z = w.orbit->points.z;
        uint32_t length = 0;
        const BlaStep<T>* run =
            s.approximation ? TableOf<T>(*w.orbit).Find(w.m, MaxAbs(dz), s.maxIter - w.n, length)
                            : nullptr;
        if (run) {
            derivative.Run(*run);
            dz = run->a * dz + run->b * dc;
            w.m += length;
            w.n += length;
        } else {
            derivative.template Step<P>(Z[w.m] + Narrow(dz));
            dz = Step<P>(Z[w.m], dz, dc);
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
};

Cx<FloatExp> OffsetOf(const PerturbationSetup& s, const CxD& halfPixels) {
    return {s.halfPixel * FloatExp(halfPixels.re), s.halfPixel * FloatExp(halfPixels.im)};
}

template <int P>
Outcome Follow(const PerturbationSetup& s, const CxD& halfPixels, PixelDerivative& derivative) {
    const Cx<FloatExp> offset = OffsetOf(s, halfPixels);
    Walk w{s.primary};
    const Cx<FloatExp> zero{};
    Cx<FloatExp> dzScaled = s.julia ? offset : zero;
    const Cx<FloatExp> dcScaled = s.julia ? zero : offset;
    const CxD dc = Narrow(dcScaled);
    Leg leg = Leg::Switch;
    CxD dz{};
    if (!s.scaled) {
        dz = Narrow(dzScaled);
        leg = Run<P, double>(s, w, dz, dc, derivative);
    } else {
        for (;;) {
            leg = Run<P, FloatExp>(s, w, dzScaled, dcScaled, derivative);
            dz = Narrow(dzScaled);
            if (leg != Leg::Switch)
                break;
            leg = Run<P, double>(s, w, dz, dc, derivative);
            if (leg != Leg::Switch)
                break;
            dzScaled = Widen<FloatExp>(dz);
        }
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
Outcome FollowPixel(const PerturbationSetup& s, const CxD& halfPixels,
                    PixelDerivative& derivative) {
    const PixelDerivative start = derivative;
    const Outcome o = Follow<P>(s, halfPixels, derivative);
    if (o.stopped || s.scaled || !(kSensitiveSize < derivative.Size()))
        return o;
    derivative = start;
    return FollowPrecisely<P>(s, halfPixels, derivative);
}

template <int P>
uint32_t Count(const PerturbationSetup& s, const CxD& halfPixels) {
    PixelDerivative derivative(s.halfPixel * FloatExp(2.0), s.julia);
    return FollowPixel<P>(s, halfPixels, derivative).count;
}

template <int P>
uint32_t CountWithData(const PerturbationSetup& s, const CxD& halfPixels, PointData& data) {
    PixelDerivative derivative(s.halfPixel * FloatExp(2.0), s.julia);
    const Outcome o = FollowPixel<P>(s, halfPixels, derivative);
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

uint32_t PerturbedCount(const PerturbationSetup& setup, const CxD& halfPixels) {
    return ByExponent(setup.exponent, [&]<int P>() { return Count<P>(setup, halfPixels); });
}

uint32_t PerturbedData(const PerturbationSetup& setup, const CxD& halfPixels, PointData& data) {
    return ByExponent(setup.exponent,
                      [&]<int P>() { return CountWithData<P>(setup, halfPixels, data); });
}
