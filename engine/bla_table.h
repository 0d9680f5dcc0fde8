#pragma once

#include <cstdint>
#include <vector>

#include "deep_complex.h"

// Bilinear approximation of a run of perturbation steps along one reference orbit: while the
// difference dz stays small enough that its higher powers vanish against the linear term,
// l steps from orbit index m are dz(m + l) = a dz(m) + b dc.
template <typename T>
struct BlaStep {
    Cx<T> a;
    Cx<T> b;
    T radius;  // valid while MaxAbs(dz(m)) < radius
};

template <typename T>
class BlaTable {
  public:
    BlaTable() = default;
    // The steps Z(m) -> Z(m + 1) of orbit for z -> z^exponent + c, up to the first Z with
    // |Z|^2 >= 4 (inside a run no pixel escapes unless the reference does), merged in pairs
    // level by level; dcMax bounds |dc| over the image (0 for Julia sets,
    // whose dc is 0).
    BlaTable(const std::vector<CxD>& orbit, uint32_t exponent, bool julia, T dcMax);

    // Makes the table the constructor gives for another dcMax of the same orbit, exponent and
    // kind: the runs' factors do not depend on it and stay; their radii are worked out again.
    void SetDcMax(const std::vector<CxD>& orbit, uint32_t exponent, bool julia, T dcMax);

    // The longest run from m, of 2 to `left` steps, that is valid for a difference of this
    // MaxAbs; null when there is none. `length` receives its number of steps.
    const BlaStep<T>* Find(size_t m, T dzMaxAbs, uint64_t left, uint32_t& length) const {
        const BlaStep<T>* best = nullptr;
        // Radii shrink from level to level at the same start, so the first invalid level ends
        // the search.
        for (size_t l = 1; l < m_levels.size(); ++l) {
            const size_t span = size_t(1) << l;
            if ((m & (span - 1)) != 0 || span > left)
                break;
            const std::vector<BlaStep<T>>& level = m_levels[l];
            const size_t i = m >> l;
            if (i >= level.size() || !(dzMaxAbs < level[i].radius))
                break;
            best = &level[i];
            length = uint32_t(span);
        }
        return best;
    }

    // Level l holds the runs of 2^l steps that start at the multiples of 2^l (for checks).
    const std::vector<std::vector<BlaStep<T>>>& Levels() const { return m_levels; }

  private:
    // Level l holds the runs of 2^l steps that start at the multiples of 2^l.
    std::vector<std::vector<BlaStep<T>>> m_levels;
};

extern template class BlaTable<double>;
extern template class BlaTable<FloatExp>;
