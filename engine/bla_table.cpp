#include "bla_table.h"

#include <cmath>

namespace {

// Each step keeps the dropped terms below this fraction of the linear one: the rounding of
// a double, so the approximation costs no more accuracy than the arithmetic itself.
constexpr double kEpsilon = 0x1p-53;

bool IsFinite(double x) {
    return std::isfinite(x);
}
bool IsFinite(const FloatExp& x) {
    return std::isfinite(x.Mantissa());
}

template <typename T>
T Magnitude(const Cx<T>& z) {
    return Sqrt(Norm(z));
}

template <typename T>
BlaStep<T> SingleStep(const CxD& z, uint32_t exponent, bool julia) {
    // (Z + dz)^p - Z^p = p Z^(p-1) dz + C(p, 2) Z^(p-2) dz^2 + ...: the square term stays
    // below epsilon times the linear one while |dz| < epsilon 2 |Z| / (p - 1). Then z stays
    // within a rounding of Z, so no pixel escapes inside a run while the reference stays.
    CxD power{1.0, 0.0};
    for (uint32_t k = 1; k < exponent; ++k)
        power = power * z;
    BlaStep<T> step;
    step.a = Widen<T>(power * double(exponent));
    step.b = Cx<T>{T(julia ? 0.0 : 1.0), T(0.0)};
    // For exponent 1 the step is linear at any size, but the runs must still keep dz small
    // against Z, so that no pixel escapes inside a run while the reference does not.
    const double spread = exponent == 1 ? 1.0 : double(exponent - 1);
    step.radius = T(kEpsilon * 2.0 / spread) * Magnitude(Widen<T>(z));
    return step;
}

// x then y: dz -> a_y (a_x dz + b_x dc) + b_y dc. The factors do not depend on dc; the
// radius (MergedRadius) does.
template <typename T>
BlaStep<T> MergedFactors(const BlaStep<T>& x, const BlaStep<T>& y) {
    BlaStep<T> z;
    z.a = y.a * x.a;
    z.b = y.a * x.b + y.b;
    return z;
}

// Valid while dz is within x's radius and x's result within y's; z holds the merged factors.
template <typename T>
T MergedRadius(const BlaStep<T>& x, T yRadius, const BlaStep<T>& z, T dcMax) {
    // A run whose factors left the range of T can never be taken.
    if (!IsFinite(z.a.re) || !IsFinite(z.a.im) || !IsFinite(z.b.re) || !IsFinite(z.b.im))
        return T(0.0);
    const T ax = Magnitude(x.a);
    T fromY = (yRadius - Magnitude(x.b) * dcMax) / ax;
    if (!(fromY > T(0.0)) || !IsFinite(fromY))
        fromY = T(0.0);
    return x.radius < fromY ? x.radius : fromY;
}

}  // namespace

template <typename T>
BlaTable<T>::BlaTable(const std::vector<CxD>& orbit, uint32_t exponent, bool julia, T dcMax) {
    size_t steps = 0;
    while (steps + 1 < orbit.size() && Norm(orbit[steps]) < 4.0)
        ++steps;
    std::vector<BlaStep<T>> level(steps);
    for (size_t m = 0; m < steps; ++m)
        level[m] = SingleStep<T>(orbit[m], exponent, julia);
    m_levels.push_back(std::move(level));
    while (m_levels.back().size() >= 2) {
        const std::vector<BlaStep<T>>& below = m_levels.back();
        std::vector<BlaStep<T>> above(below.size() / 2);
        for (size_t i = 0; i < above.size(); ++i)
            above[i] = MergedFactors(below[2 * i], below[2 * i + 1]);
        m_levels.push_back(std::move(above));
    }
    SetDcMax(orbit, exponent, julia, dcMax);
}

template <typename T>
void BlaTable<T>::SetDcMax(const std::vector<CxD>& orbit, uint32_t exponent, bool julia, T dcMax) {
    // The merges take the Euclidean radii of the level below (below); Find compares the
    // cheaper MaxAbs, which is at least |dz| / sqrt(2), with the radii kept.
    const T toMaxAbs = T(std::sqrt(0.5));
    std::vector<T> below, above;
    for (size_t l = 0; l < m_levels.size(); ++l) {
        std::vector<BlaStep<T>>& level = m_levels[l];
        above.resize(level.size());
        for (size_t i = 0; i < level.size(); ++i) {
            if (l == 0) {
                above[i] = SingleStep<T>(orbit[i], exponent, julia).radius;
            } else {
                BlaStep<T> x = m_levels[l - 1][2 * i];
                x.radius = below[2 * i];
                above[i] = MergedRadius(x, below[2 * i + 1], level[i], dcMax);
            }
            level[i].radius = above[i] * toMaxAbs;
        }
        std::swap(below, above);
    }
}

template class BlaTable<double>;
template class BlaTable<FloatExp>;
