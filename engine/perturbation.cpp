#include "perturbation.h"

#include <array>
#include <type_traits>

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

enum class Leg { Escaped, Limit, Switch };

template <int P, typename T>
Leg Run(const PerturbationSetup& s, Walk& w, Cx<T>& dz, const Cx<T>& dc) {
    while (w.n < s.maxIter) {
        const std::vector<CxD>& Z = w.orbit->points.z;
        uint32_t length = 0;
        const BlaStep<T>* run =
            s.approximation ? TableOf<T>(*w.orbit).Find(w.m, MaxAbs(dz), s.maxIter - w.n, length)
                            : nullptr;
        if (run) {
            dz = run->a * dz + run->b * dc;
            w.m += length;
            w.n += length;
        } else {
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

template <int P>
uint32_t Count(const PerturbationSetup& s, const Cx<FloatExp>& offset) {
    Walk w{s.primary};
    const Cx<FloatExp> zero{};
    Cx<FloatExp> dzScaled = s.julia ? offset : zero;
    const Cx<FloatExp> dcScaled = s.julia ? zero : offset;
    const CxD dc = Narrow(dcScaled);
    Leg leg = Leg::Switch;
    if (!s.scaled) {
        CxD dz = Narrow(dzScaled);
        leg = Run<P, double>(s, w, dz, dc);
    } else {
        for (;;) {
            leg = Run<P, FloatExp>(s, w, dzScaled, dcScaled);
            if (leg != Leg::Switch)
                break;
            CxD dz = Narrow(dzScaled);
            leg = Run<P, double>(s, w, dz, dc);
            if (leg != Leg::Switch)
                break;
            dzScaled = Widen<FloatExp>(dz);
        }
    }
    if (leg == Leg::Escaped)
        return uint32_t(w.n - 1);
    return s.maxIter;
}

}  // namespace

uint32_t PerturbedCount(const PerturbationSetup& setup, const Cx<FloatExp>& offset) {
    switch (setup.exponent) {
        case 1:
            return Count<1>(setup, offset);
        case 2:
            return Count<2>(setup, offset);
        case 3:
            return Count<3>(setup, offset);
        case 4:
            return Count<4>(setup, offset);
        case 5:
            return Count<5>(setup, offset);
        case 6:
            return Count<6>(setup, offset);
        case 7:
            return Count<7>(setup, offset);
        case 8:
            return Count<8>(setup, offset);
        case 9:
            return Count<9>(setup, offset);
        default:
            return Count<10>(setup, offset);
    }
}
