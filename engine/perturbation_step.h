#pragma once

// The steps of perturbation that its several ways of following a pixel share: one step of
// the difference from the reference, where a pixel stands on the orbits, and its offset.

#include <array>
#include <cstdint>

#include "deep_complex.h"
#include "perturbation.h"

namespace perturbation {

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

// Where a pixel stands: on which orbit, at which of its points, after how many iterations.
struct Walk {
    const ReferenceOrbit* orbit;
    size_t m = 0;    // index in the orbit
    uint64_t n = 0;  // iterations of the pixel
};

// |re| + |im|: at least |z|, with neither squares nor roots.
template <typename T>
T Magnitude(const Cx<T>& z) {
    return Abs(z.re) + Abs(z.im);
}

// The pixel's offset from the reference point, rounded to FloatExp.
inline Cx<FloatExp> OffsetOf(const PerturbationSetup& s, const CxD& halfPixels) {
    return {s.halfPixel * FloatExp(halfPixels.re), s.halfPixel * FloatExp(halfPixels.im)};
}

}  // namespace perturbation
