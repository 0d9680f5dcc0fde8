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
#include "perturbation_lanes.h"
#include "perturbation_pass.h"
#include "perturbation_step.h"

namespace {

using namespace perturbation;

PerturbationStatistics g_statistics;

// Whether the pixel escaped, its count, and its z where it ended.
struct Outcome {
    bool escaped;
    uint32_t count;
    CxD z;
    bool stopped = false;  // cut short by a stop request: the count means nothing
    bool proven = false;   // proven never to escape
};

// How the pixel's way, which ended by leg where it stands, comes out; zLimit is its z at the
// limit when it was proven never to escape.
Outcome Ended(const PerturbationSetup& s, Leg leg, const Walk& w, const CxD& dz,
              const std::optional<CxD>& zLimit) {
    if (leg == Leg::Interior) {
        g_statistics.provenInterior.fetch_add(1, std::memory_order_relaxed);
        return {false, s.maxIter, zLimit.value_or(CxD{}), false, true};
    }
    const CxD z = w.orbit->points.z[w.m] + dz;
    if (leg == Leg::Escaped)
        return {true, uint32_t(w.n - 1), z};
    return {false, s.maxIter, z, leg == Leg::Stopped};
}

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
    return Ended(s, leg, w, dz, zLimit);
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

// The outcome o of the pixel's way in doubles, or its way again in double-doubles where its
// count turns on more than doubles hold (its derivative having grown from `start` to
// `derivative`, which then starts again from `start`).
template <int P>
Outcome Checked(const PerturbationSetup& s, const CxD& halfPixels, const Outcome& o,
                PixelDerivative& derivative, const PixelDerivative& start) {
    if (o.stopped || o.proven || s.scaled || !(kSensitiveSize < derivative.Size()))
        return o;
    g_statistics.precise.fetch_add(1, std::memory_order_relaxed);
    derivative = start;
    return FollowPrecisely<P>(s, halfPixels, derivative);
}

// The pixel's outcome, its derivative in `derivative` (which starts at the pixel's).
template <int P>
Outcome FollowPixel(const PerturbationSetup& s, const CxD& halfPixels, PixelDerivative& derivative,
                    bool withData) {
    const PixelDerivative start = derivative;
    const Outcome o = Follow<P, PixelDerivative>(s, halfPixels, derivative, withData);
    return Checked<P>(s, halfPixels, o, derivative, start);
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

uint32_t perturbation::CountAfter(const PerturbationSetup& s, const CxD& halfPixels, Leg leg,
                                  const Walk& w, PixelDerivative& derivative) {
    const Outcome o = Ended(s, leg, w, CxD{}, std::nullopt);
    const PixelDerivative start(s.halfPixel * FloatExp(2.0), s.julia);
    return ByExponent(
        s.exponent, [&]<int P>() { return Checked<P>(s, halfPixels, o, derivative, start).count; });
}

const PerturbationStatistics& PerturbationSoFar() {
    return g_statistics;
}

uint32_t PerturbedCount(const PerturbationSetup& setup, const CxD& halfPixels) {
    return ByExponent(setup.exponent, [&]<int P>() { return Count<P>(setup, halfPixels); });
}

void PerturbedCounts(const PerturbationSetup& setup, const CxD* halfPixels, int32_t count,
                     uint32_t* counts, VectorIsa isa) {
    if (setup.scaled) {
        for (int32_t j = 0; j < count; ++j)
            counts[j] = PerturbedCount(setup, halfPixels[j]);
        return;
    }
    const PerturbationLanesTable& lanes =
        isa == VectorIsa::kAvx2 ? kAvx2PerturbationLanes : kSse2PerturbationLanes;
    lanes[std::clamp<uint32_t>(setup.exponent, 1, 10) - 1](setup, halfPixels, count, counts);
}

uint32_t PerturbedData(const PerturbationSetup& setup, const CxD& halfPixels, PointData& data) {
    return ByExponent(setup.exponent,
                      [&]<int P>() { return CountWithData<P>(setup, halfPixels, data); });
}
