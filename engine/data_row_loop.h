#pragma once

// The data of a row for the vector kernels, written once for every instruction set and
// included, as row_kernel_loop.h is, by the file that compiles it for each (after its target
// pragma, its includes before).

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "data_finish.h"
#include "data_step.h"
#include "fractal_params.h"
#include "row_kernel_loop.h"
#include "row_kernels.h"

// The data row kernels of each instruction set, by exponent - 1 and kind (Julia second).
using RowDataKernelTable = std::array<std::array<RowDataKernel, 2>, 10>;
extern const RowDataKernelTable kSse2RowDataKernels;
extern const RowDataKernelTable kAvx2RowDataKernels;

namespace data_row_loop {

// A row's data comes in three passes. The row kernel's loop (row_kernel_loop.h) counts the
// points, keeping the counts and the last z of the points that stay. The points that stay then
// take their phase from it, a vector of them at a time. The points that escape go through their
// orbits again, now with the derivative, a block of them side by side: each lane takes exactly
// the plain data kernel's steps, count + 1 to leave the disc, then on to kDataEscapeRadius
// (ContinueOrbit), and keeps its values once there while the others go on. A step the plain
// kernel does not take changes nothing, so every value is the plain data kernel's bit for bit.

#define DATA_ROW_INLINE __attribute__((always_inline))

// Vectors of lanes an escaping block keeps in flight.
inline constexpr int kExteriorVectors = 3;

template <class Lanes>
using LaneMask = decltype(typename Lanes::V{} < typename Lanes::V{});

// The phases of the points pixels[0 .. n - 1], which stay, from their last z.
template <class Lanes>
void InteriorPhases(const int32_t* pixels, int n, const double* lastRe, const double* lastIm,
                    const RowData& data) {
    using V = typename Lanes::V;
    constexpr int W = Lanes::kWidth;
    for (int first = 0; first < n; first += W) {
        alignas(64) double re[W], im[W], phase[W];
        for (int i = 0; i < W; ++i) {
            re[i] = first + i < n ? lastRe[pixels[first + i]] : 0.0;
            im[i] = first + i < n ? lastIm[pixels[first + i]] : 0.0;
        }
        const DataValues<V> v = InteriorData(Lanes::Load(re), Lanes::Load(im));
        Lanes::Store(phase, v.phase);
        for (int i = 0; i < W && first + i < n; ++i) {
            const int32_t j = pixels[first + i];
            data.fraction[j] = data.deRe[j] = data.deIm[j] = 0.0f;
            data.phase[j] = float(phase[i]);
        }
    }
}

// Where the escaping points' orbits stand when their data is taken, by their place in the list
// of escaping points: z_m, z_m' and z_(m-1), m, and the count.
struct EscapedOrbits {
    double *re, *im, *dRe, *dIm, *prevRe, *prevIm, *m, *count;
};

// Follows the points pixels[0 .. n - 1] (n at most a block), which escape, to where their data
// is taken, and puts their orbits at places 0 .. n - 1 of `orbits` (and those of the lanes
// without a point after them).
template <class Lanes, int P, bool Julia>
void EscapingBlock(const int32_t* pixels, int n, const double* points, double pointIm,
                   double juliaRe, double juliaIm, const uint32_t* counts,
                   const EscapedOrbits& orbits) {
    using V = typename Lanes::V;
    using M = LaneMask<Lanes>;
    constexpr int W = Lanes::kWidth;
    constexpr int K = kExteriorVectors;
    constexpr int N = K * W;
    // Lanes without a point repeat the last one.
    alignas(64) double xs[N], targets[N];
    double fewest = 0.0;
    for (int i = 0; i < N; ++i) {
        const int32_t j = pixels[i < n ? i : n - 1];
        xs[i] = points[j];
        targets[i] = double(counts[j]) + 1.0;
        fewest = i == 0 || targets[i] < fewest ? targets[i] : fewest;
    }
    const V one = Lanes::Broadcast(1.0);
    const V cIm = Lanes::Broadcast(Julia ? juliaIm : pointIm);
    // Few vectors a lane, so that they stay in the registers: the squares are formed from z
    // at every step, as the plain kernel forms them after the step before.
    V zr[K], zi[K], dr[K], di[K], pr[K], pi[K], cr[K], togo[K];
    M done[K];
    row_kernel_loop::ForEach<K>([&](auto k) DATA_ROW_INLINE {
        const V x = Lanes::Load(xs + k * W);
        zr[k] = Julia ? x : Lanes::Broadcast(0.0);
        zi[k] = Julia ? Lanes::Broadcast(pointIm) : Lanes::Broadcast(0.0);
        dr[k] = Lanes::Broadcast(Julia ? 1.0 : 0.0);
        di[k] = Lanes::Broadcast(0.0);
        pr[k] = zr[k];
        pi[k] = zi[k];
        cr[k] = Julia ? Lanes::Broadcast(juliaRe) : x;
        done[k] = M{};
    });
    // The steps before any lane can be done, then those until every lane is, where a lane
    // that is done keeps its z, z', z before and its steps to go, target - m.
    for (double s = 1.0; s < fewest; s += 1.0) {
        row_kernel_loop::ForEach<K>([&](auto k) DATA_ROW_INLINE {
            pr[k] = zr[k];
            pi[k] = zi[k];
            V r2 = zr[k] * zr[k], i2 = zi[k] * zi[k];
            DataStep<P, Julia>(zr[k], zi[k], r2, i2, dr[k], di[k], cr[k], cIm, one);
        });
    }
    row_kernel_loop::ForEach<K>(
        [&](auto k) DATA_ROW_INLINE { togo[k] = Lanes::Load(targets + k * W) - (fewest - 1.0); });
    for (;;) {
        unsigned all = 0;
        row_kernel_loop::ForEach<K>([&](auto k) DATA_ROW_INLINE {
            V nzr = zr[k], nzi = zi[k], ndr = dr[k], ndi = di[k];
            V r2 = nzr * nzr, i2 = nzi * nzi;
            DataStep<P, Julia>(nzr, nzi, r2, i2, ndr, ndi, cr[k], cIm, one);
            const M keep = done[k];
            if constexpr (P == 1) {
                pr[k] = keep ? pr[k] : zr[k];
                pi[k] = keep ? pi[k] : zi[k];
            }
            zr[k] = keep ? zr[k] : nzr;
            zi[k] = keep ? zi[k] : nzi;
            dr[k] = keep ? dr[k] : ndr;
            di[k] = keep ? di[k] : ndi;
            togo[k] = keep ? togo[k] : togo[k] - 1.0;
            M arrived = togo[k] <= 0.0;
            if constexpr (P > 1) {
                arrived = arrived & ((r2 + i2 >= kDataEscapeNorm) |
                                     (togo[k] <= -double(kDataContinuationSteps)));
            }
            done[k] = done[k] | arrived;
            all |= Lanes::Bits(typename Lanes::Mask(done[k])) << (k * W);
        });
        if (all == (1u << N) - 1)
            break;
    }
    row_kernel_loop::ForEach<K>([&](auto k) DATA_ROW_INLINE {
        const V target = Lanes::Load(targets + k * W);
        Lanes::Store(orbits.re + k * W, zr[k]);
        Lanes::Store(orbits.im + k * W, zi[k]);
        Lanes::Store(orbits.dRe + k * W, dr[k]);
        Lanes::Store(orbits.dIm + k * W, di[k]);
        Lanes::Store(orbits.prevRe + k * W, pr[k]);
        Lanes::Store(orbits.prevIm + k * W, pi[k]);
        Lanes::Store(orbits.m + k * W, target - togo[k]);
        Lanes::Store(orbits.count + k * W, target - 1.0);
    });
}

// The data of the escaping points pixels[0 .. n - 1] from their orbits, a vector at a time: the
// vectors do not depend on one another, so that the processor overlaps their long chains.
template <class Lanes, int P>
void EscapedValues(const int32_t* pixels, int32_t n, const EscapedOrbits& o, const RowData& data) {
    using V = typename Lanes::V;
    constexpr int W = Lanes::kWidth;
    for (int32_t first = 0; first < n; first += W) {
        // The orbits have room for a whole last vector.
        const V re = Lanes::Load(o.re + first), im = Lanes::Load(o.im + first);
        const auto arrived =
            P == 1 ? (re == re) | (re != re) : (re * re + im * im >= kDataEscapeNorm);
        const DataValues<V> v = EscapedData<P>(
            Lanes::Load(o.count + first), Lanes::Load(o.m + first), re, im,
            Lanes::Load(o.dRe + first), Lanes::Load(o.dIm + first), Lanes::Load(o.prevRe + first),
            Lanes::Load(o.prevIm + first), arrived, data.pixel);
        alignas(64) double values[4][W];
        Lanes::Store(values[0], v.fraction);
        Lanes::Store(values[1], v.phase);
        Lanes::Store(values[2], v.deRe);
        Lanes::Store(values[3], v.deIm);
        for (int i = 0; i < W && first + i < n; ++i) {
            const int32_t j = pixels[first + i];
            data.fraction[j] = float(values[0][i]);
            data.phase[j] = float(values[1][i]);
            data.deRe[j] = float(values[2][i]);
            data.deIm[j] = float(values[3][i]);
        }
    }
}

template <class Lanes, int P, bool Julia>
uint64_t DataRow(const FractalParams& p, uint32_t maxIter, const double* re, double im,
                 int32_t count, const uint32_t* palette, uint32_t* out, const RowData& data) {
    // The last z of every point, and the orbits of the escaping ones, with room for a whole
    // vector past the end.
    const size_t length = static_cast<size_t>(count) + kExteriorVectors * Lanes::kWidth;
    const std::unique_ptr<double[]> scratch = std::make_unique_for_overwrite<double[]>(10 * length);
    double* const lastRe = scratch.get();
    double* const lastIm = lastRe + length;
    double* const o = lastIm + length;
    const EscapedOrbits orbits{o,
                               o + length,
                               o + 2 * length,
                               o + 3 * length,
                               o + 4 * length,
                               o + 5 * length,
                               o + 6 * length,
                               o + 7 * length};
    uint64_t steps = 0;
    if (maxIter == 0) {
        for (int32_t j = 0; j < count; ++j) {
            out[j] = palette[0];
            data.count[j] = 0;
            lastRe[j] = Julia ? re[j] : 0.0;
            lastIm[j] = Julia ? im : 0.0;
        }
    } else {
        row_kernel_loop::RowArgs a{re, im, count, palette, out, maxIter, p.juliaRe, p.juliaIm};
        a.counts = data.count;
        a.lastRe = lastRe;
        a.lastIm = lastIm;
        steps = row_kernel_loop::CountRowArgs<Lanes, P, Julia, true>(a);
    }
    // The points that stay from the front of the list, those that escape from its end back.
    const std::unique_ptr<int32_t[]> pixels = std::make_unique_for_overwrite<int32_t[]>(length);
    int32_t staying = 0, end = count;
    for (int32_t j = 0; j < count; ++j)
        pixels[data.count[j] == maxIter ? staying++ : --end] = j;
    InteriorPhases<Lanes>(pixels.get(), staying, lastRe, lastIm, data);
    constexpr int kBlock = kExteriorVectors * Lanes::kWidth;
    const int32_t escaping = count - staying;
    for (int32_t first = 0; first < escaping; first += kBlock) {
        const int n = escaping - first < kBlock ? int(escaping - first) : kBlock;
        const EscapedOrbits at{orbits.re + first,  orbits.im + first,     orbits.dRe + first,
                               orbits.dIm + first, orbits.prevRe + first, orbits.prevIm + first,
                               orbits.m + first,   orbits.count + first};
        EscapingBlock<Lanes, P, Julia>(pixels.get() + staying + first, n, re, im, p.juliaRe,
                                       p.juliaIm, data.count, at);
    }
    EscapedValues<Lanes, P>(pixels.get() + staying, escaping, orbits, data);
    return steps;
}

#undef DATA_ROW_INLINE

template <class Lanes, int... E>
constexpr RowDataKernelTable MakeDataTable(std::integer_sequence<int, E...>) {
    return {{{&DataRow<Lanes, E + 1, false>, &DataRow<Lanes, E + 1, true>}...}};
}

}  // namespace data_row_loop
