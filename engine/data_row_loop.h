#pragma once

// The data of a row for the vector kernels, written once for every instruction set and
// included, as row_kernel_loop.h is, by the file that compiles it for each (after its target
// pragma, its includes before).

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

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
inline constexpr int kExteriorVectors = 2;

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

// The data of the points pixels[0 .. n - 1] (n at most a block), which escape.
template <class Lanes, int P, bool Julia>
void EscapingBlock(const int32_t* pixels, int n, const double* points, double pointIm,
                   double juliaRe, double juliaIm, const RowData& data) {
    using V = typename Lanes::V;
    using M = LaneMask<Lanes>;
    constexpr int W = Lanes::kWidth;
    constexpr int K = kExteriorVectors;
    constexpr int N = K * W;
    // Lanes without a point take one that reaches kDataEscapeRadius at its first step.
    alignas(64) double xs[N], targets[N];
    for (int i = 0; i < N; ++i) {
        xs[i] = i < n ? points[pixels[i]] : 1e10;
        targets[i] = i < n ? double(data.count[pixels[i]]) + 1.0 : 1.0;
    }
    const V one = Lanes::Broadcast(1.0);
    const V cRe = Lanes::Broadcast(juliaRe);
    const V cIm = Lanes::Broadcast(Julia ? juliaIm : pointIm);
    V zr[K], zi[K], r2[K], i2[K], dr[K], di[K], pr[K], pi[K], cr[K], steps[K], target[K];
    M done[K];
    row_kernel_loop::ForEach<K>([&](auto k) DATA_ROW_INLINE {
        const V x = Lanes::Load(xs + k * W);
        zr[k] = Julia ? x : Lanes::Broadcast(0.0);
        zi[k] = Julia ? Lanes::Broadcast(pointIm) : Lanes::Broadcast(0.0);
        r2[k] = zr[k] * zr[k];
        i2[k] = zi[k] * zi[k];
        dr[k] = Lanes::Broadcast(Julia ? 1.0 : 0.0);
        di[k] = Lanes::Broadcast(0.0);
        pr[k] = zr[k];
        pi[k] = zi[k];
        cr[k] = Julia ? cRe : x;
        steps[k] = Lanes::Broadcast(0.0);
        target[k] = Lanes::Load(targets + k * W);
        done[k] = M{};
    });
    for (;;) {
        unsigned all = 0;
        row_kernel_loop::ForEach<K>([&](auto k) DATA_ROW_INLINE {
            V nzr = zr[k], nzi = zi[k], nr2 = r2[k], ni2 = i2[k], ndr = dr[k], ndi = di[k];
            DataStep<P, Julia>(nzr, nzi, nr2, ni2, ndr, ndi, cr[k], cIm, one);
            const M keep = done[k];
            pr[k] = keep ? pr[k] : zr[k];
            pi[k] = keep ? pi[k] : zi[k];
            zr[k] = keep ? zr[k] : nzr;
            zi[k] = keep ? zi[k] : nzi;
            r2[k] = keep ? r2[k] : nr2;
            i2[k] = keep ? i2[k] : ni2;
            dr[k] = keep ? dr[k] : ndr;
            di[k] = keep ? di[k] : ndi;
            steps[k] = keep ? steps[k] : steps[k] + 1.0;
            M arrived = steps[k] >= target[k];
            if constexpr (P > 1) {
                arrived = arrived & ((r2[k] + i2[k] >= kDataEscapeNorm) |
                                     (steps[k] >= target[k] + double(kDataContinuationSteps)));
            }
            done[k] = done[k] | arrived;
            all |= Lanes::Bits(typename Lanes::Mask(done[k])) << (k * W);
        });
        if (all == (1u << N) - 1)
            break;
    }
    alignas(64) double fraction[N], phase[N], deRe[N], deIm[N];
    row_kernel_loop::ForEach<K>([&](auto k) DATA_ROW_INLINE {
        const M arrived = P == 1 ? (one == one) : (r2[k] + i2[k] >= kDataEscapeNorm);
        const DataValues<V> v = EscapedData<P>(target[k] - 1.0, steps[k], zr[k], zi[k], dr[k],
                                               di[k], pr[k], pi[k], arrived, data.pixel);
        Lanes::Store(fraction + k * W, v.fraction);
        Lanes::Store(phase + k * W, v.phase);
        Lanes::Store(deRe + k * W, v.deRe);
        Lanes::Store(deIm + k * W, v.deIm);
    });
    for (int i = 0; i < n; ++i) {
        const int32_t j = pixels[i];
        data.fraction[j] = float(fraction[i]);
        data.phase[j] = float(phase[i]);
        data.deRe[j] = float(deRe[i]);
        data.deIm[j] = float(deIm[i]);
    }
}

template <class Lanes, int P, bool Julia>
uint64_t DataRow(const FractalParams& p, uint32_t maxIter, const double* re, double im,
                 int32_t count, const uint32_t* palette, uint32_t* out, const RowData& data) {
    const size_t length = static_cast<size_t>(count);
    std::vector<double> lastRe(length), lastIm(length);
    uint64_t steps = 0;
    if (maxIter == 0) {
        for (int32_t j = 0; j < count; ++j) {
            out[j] = palette[0];
            data.count[j] = 0;
            lastRe[size_t(j)] = Julia ? re[j] : 0.0;
            lastIm[size_t(j)] = Julia ? im : 0.0;
        }
    } else {
        row_kernel_loop::RowArgs a{re, im, count, palette, out, maxIter, p.juliaRe, p.juliaIm};
        a.counts = data.count;
        a.lastRe = lastRe.data();
        a.lastIm = lastIm.data();
        steps = row_kernel_loop::CountRowArgs<Lanes, P, Julia, true>(a);
    }
    // The points that stay and those that escape, in two lists.
    std::vector<int32_t> pixels(length);
    int32_t staying = 0, escaping = count;
    for (int32_t j = 0; j < count; ++j)
        pixels[size_t(data.count[j] == maxIter ? staying++ : --escaping)] = j;
    InteriorPhases<Lanes>(pixels.data(), staying, lastRe.data(), lastIm.data(), data);
    // The escaping points from the end of the list back, so that they run in row order.
    constexpr int kBlock = kExteriorVectors * Lanes::kWidth;
    alignas(64) int32_t block[kBlock];
    for (int32_t last = count; last > staying;) {
        const int n = last - staying < kBlock ? int(last - staying) : kBlock;
        for (int i = 0; i < n; ++i)
            block[i] = pixels[size_t(last - 1 - i)];
        EscapingBlock<Lanes, P, Julia>(block, n, re, im, p.juliaRe, p.juliaIm, data);
        last -= n;
    }
    return steps;
}

#undef DATA_ROW_INLINE

template <class Lanes, int... E>
constexpr RowDataKernelTable MakeDataTable(std::integer_sequence<int, E...>) {
    return {{{&DataRow<Lanes, E + 1, false>, &DataRow<Lanes, E + 1, true>}...}};
}

}  // namespace data_row_loop
