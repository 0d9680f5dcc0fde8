#pragma once

// The proof that a pixel's orbit never escapes, for the perturbation's pixels: see
// ProveAttracted.

#include <optional>
#include <type_traits>

#include "deep_complex.h"
#include "perturbation_step.h"

namespace perturbation {

template <typename U, typename T>
U Convert(T x) {
    if constexpr (std::is_same_v<U, double>)
        return ToDouble(x);
    else
        return U(x);
}

// Ball arithmetic along the orbits, in doubles or (past what doubles hold) in B: the
// true pixel's z lies within r of Z(m) + dz, Z(m) being the reference's point in full precision.
template <typename B>
struct Ball {
    Walk w;
    Cx<B> dz;
    B r;
};

// Widens every bound by more than the roundings of the operations that formed it.
template <typename B>
B BoundMargin() {
    return B(1.0 + 0x1p-40);
}
// Added to every radius in doubles, whose products round down to 0 below the smallest
// double: it is more than any product lost so.
template <typename B>
B RadiusFloor() {
    return std::is_same_v<B, double> ? B(0x1p-1000) : B(0.0);
}

// One step of the ball; false where some point of it may leave the disc of radius 2.
template <int P, typename B>
bool BallStep(const PerturbationSetup& s, Ball<B>& b, const Cx<B>& dc, B dcError) {
    const OrbitPoints& points = b.w.orbit->points;
    const CxD& Z = points.z[b.w.m];
    // (Z + x)^P - Z^P moves by at most P (|Z + dz| + r)^(P-1) r for x within r of dz.
    const B centre = Sqrt(Norm(Widen<B>(Z) + b.dz)) * BoundMargin<B>();
    const B size = Magnitude(Widen<B>(Z)) + Magnitude(b.dz);
    B spread = B(double(P)) * b.r;
    B power(1.0);  // (|Z| + |dz|)^(P-1)
    for (int k = 1; k < P; ++k) {
        spread = spread * (centre + b.r);
        power = power * size;
    }
    // The roundings of the step (a few for each of its P terms), of Z to doubles (by at most half
    // an ulp, which moves the step by P^2 |dz| |Z|^(P-2) |dZ| at most) and of the pixel's dc.
    const B rounding =
        B(0x1p-53) * (B(16.0 * P * P) * Magnitude(b.dz) * power + B(4.0) * Magnitude(dc)) + dcError;
    b.dz = Step<P>(Z, b.dz, dc);
    b.r = (spread + rounding + RadiusFloor<B>()) * BoundMargin<B>();
    ++b.w.m;
    ++b.w.n;
    const Cx<B> Zm = Widen<B>(points.z[b.w.m]);
    const Cx<B> z = Zm + b.dz;
    const B zSize = Magnitude(z);
    if (!(zSize + b.r < B(2.0)))
        return false;
    // Rebased as the pixels are: the sum Z + dz rounds, and so does Z.
    if (Norm(z) < Norm(b.dz) || b.w.m + 1 == points.z.size()) {
        b.r = (b.r + B(0x1p-52) * (Magnitude(Zm) + zSize)) * BoundMargin<B>();
        b.dz = z;
        b.w.orbit = s.critical;
        b.w.m = 0;
    }
    return true;
}

// A bound of |(Z(a) + dz(a)) - (Z(b) + dz(b))| for two balls' centres: the points' difference
// is taken with their low parts, so that it is exact where they are the same point.
template <typename B>
B CentreDistance(const Ball<B>& a, const Ball<B>& b) {
    const OrbitPoints& pa = a.w.orbit->points;
    const OrbitPoints& pb = b.w.orbit->points;
    const Cx<B> za = Widen<B>(pa.z[a.w.m]), zb = Widen<B>(pb.z[b.w.m]);
    const Cx<B> dZ = (za - zb) + (Widen<B>(pa.low[a.w.m]) - Widen<B>(pb.low[b.w.m]));
    const Cx<B> dd = a.dz - b.dz;
    return (Magnitude(dZ + dd) + B(0x1p-52) * (Magnitude(dZ) + Magnitude(dd)) +
            B(0x1p-103) * (Magnitude(za) + Magnitude(zb))) *
           BoundMargin<B>();
}

// Whether the ball of `radius` about start's centre, carried over `period` steps, comes back
// into itself without reaching |z| = 2.
template <int P, typename B>
bool BallComesBack(const PerturbationSetup& s, const Ball<B>& start, B radius, uint64_t period,
                   const Cx<B>& dc, B dcError, std::optional<CxD>& zLimit) {
    Ball<B> b = start;
    b.r = radius;
    const uint64_t phase = (s.maxIter - start.w.n) % period;
    zLimit.reset();
    for (uint64_t i = 0; i < period; ++i) {
        if (i == phase) {
            const Cx<B> z = Widen<B>(b.w.orbit->points.z[b.w.m]) + b.dz;
            if (b.r < Magnitude(z) * B(1e-6))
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
template <int P, typename B>
bool ProveAttracted(const PerturbationSetup& s, const CxD& halfPixels, uint64_t k, uint64_t n,
                    FloatExp back, std::optional<Ball<B>>& walked, std::optional<CxD>& zLimit) {
    const Cx<FloatExp> exact = OffsetOf(s, halfPixels);
    const Cx<B> offset{Convert<B>(exact.re), Convert<B>(exact.im)};
    // The offset's rounding to B, and then to doubles.
    const B offsetError = B(0x1p-51) * Magnitude(offset) + RadiusFloor<B>();
    const Cx<B> dc = s.julia ? Cx<B>{} : offset;
    const B dcError = s.julia ? B(0.0) : offsetError;
    // On from the ball of an earlier try when it has not passed step k.
    Ball<B> b = walked && walked->w.n <= k ? *walked
                                           : Ball<B>{Walk{s.primary}, s.julia ? offset : Cx<B>{},
                                                     s.julia ? offsetError : B(0.0)};
    while (b.w.n < k) {
        if (!BallStep<P>(s, b, dc, dcError))
            return false;
    }
    walked = b;
    const Ball<B>& start = b;
    const B size = Magnitude(Widen<B>(start.w.orbit->points.z[start.w.m])) + Magnitude(start.dz);
    // Balls from the smallest that holds the orbit's return and the roundings up to ones whose
    // centres' distance the points' 106 bits tell (where the reference's own points differ
    // by less, as they do when it is drawn into the same cycle).
    for (const B radius :
         {B(4.0) * (Convert<B>(back) + start.r), B(0x1p-80) * size, B(0x1p-40) * size}) {
        if (radius < start.r)
            continue;
        if (BallComesBack<P>(s, start, radius, n - k, dc, dcError, zLimit))
            return true;
    }
    return false;
}

}  // namespace perturbation
