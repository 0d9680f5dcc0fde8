#pragma once

// The loop of the row kernels, written once for every instruction set and included by the
// file that compiles it for each. A file that compiles it for a wider set than the baseline
// includes this file's includes first and this file after its target pragma, so that no
// other code of the program is compiled for that set.

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "fractal_params.h"
#include "kernel_step.h"
#include "row_kernels.h"

// The row kernels of each instruction set, by exponent - 1 and kind (Julia second).
using RowKernelTable = std::array<std::array<RowKernel, 2>, 10>;
extern const RowKernelTable kSse2RowKernels;
extern const RowKernelTable kAvx2RowKernels;

namespace row_kernel_loop {

// A row is counted in two stages, both with several vectors of lanes side by side so that
// the long dependency chain of one point does not leave the arithmetic units idle.
//
// First, blocks of consecutive points, one per lane, take up to kBlockSteps steps in
// lockstep: most points of an image escape within a few steps, and this way they cost no
// more than those steps. The points still inside the disc then go on in the second stage,
// where a lane whose point escapes or reaches maxIter is refilled at once with the next such
// point, so that slow points never hold up the others. A lane left without a point iterates
// NaN, which never escapes, until the others are done.
//
// Lanes (per instruction set) gives V, a GCC vector of kWidth doubles, Vectors(P) and
// BlockVectors(P), how many vectors the second and the first stage of degree P keep in
// flight, Broadcast(x), Load(p), Escaped(v), the lanes of v that are at least 4 (never a
// NaN) as a Mask, All(), the mask of every lane, Or and AndNot of masks, and Bits(mask), one
// bit per lane.
inline constexpr uint32_t kBlockSteps = 24;

// Inlined whatever the optimisation level: the vectors of a loop stay in registers only when
// every function that touches them is part of the loop's function.
#define ROW_KERNEL_INLINE __attribute__((always_inline))

// Calls f(k) for k = 0 .. K - 1, each k a constant, so that arrays of vectors indexed by k
// become registers.
template <int K, class F>
ROW_KERNEL_INLINE inline void ForEach(F&& f) {
    [&]<int... k>(std::integer_sequence<int, k...>) ROW_KERNEL_INLINE {
        (f(std::integral_constant<int, k>()), ...);
    }
    (std::make_integer_sequence<int, K>());
}

// What a vector of lanes carries from one step to the next: z and the squares of its parts,
// which the step and the escape test share, exactly as the plain kernel does.
template <int P, class V>
struct Orbit {
    static constexpr int kFields = 4;
    V field[kFields];  // re, im, r2, i2

    ROW_KERNEL_INLINE void Start(const V& re, const V& im) {
        field[0] = re, field[1] = im, field[2] = re * re, field[3] = im * im;
    }
    ROW_KERNEL_INLINE void Step(const V& cRe, const V& cIm) {
        V& re = field[0];
        V& im = field[1];
        KernelStep<P>(re, im, field[2], field[3], cRe, cIm);
        field[2] = re * re;
        field[3] = im * im;
    }
    ROW_KERNEL_INLINE V Norm() const { return field[2] + field[3]; }
};

// Degree 2 needs re and im only through the product im x re, which the step takes twice:
// carrying that product, computed the same way, keeps one vector fewer in registers, and so
// room for one more in flight.
template <class V>
struct Orbit<2, V> {
    static constexpr int kFields = 3;
    V field[kFields];  // im x re, r2, i2

    ROW_KERNEL_INLINE void Start(const V& re, const V& im) {
        field[0] = im * re, field[1] = re * re, field[2] = im * im;
    }
    ROW_KERNEL_INLINE void Step(const V& cRe, const V& cIm) {
        // KernelStep<2>, with im x re taken from the previous step.
        const V im = (field[0] + field[0]) + cIm;
        const V re = (field[1] - field[2]) + cRe;
        field[1] = re * re;
        field[2] = im * im;
        field[0] = im * re;
    }
    ROW_KERNEL_INLINE V Norm() const { return field[1] + field[2]; }
};

// A point that left the first stage still inside the disc, after n steps.
struct Survivor {
    double field[4];
    double cRe;
    uint32_t n;
    int32_t pixel;
};

struct RowArgs {
    const double* re;
    double im;
    int32_t count;
    const uint32_t* palette;
    uint32_t* out;
    uint32_t maxIter;
    double juliaRe, juliaIm;
};

// The first stage for the points first .. first + n - 1 (n at most one per lane): stores the
// colours of the points that are done, appends the others to survivors and returns the steps
// of the points that are done. Not inlined: the second stage keeps its own vectors in the
// registers while this runs.
template <class Lanes, int P, bool Julia>
[[gnu::noinline]] uint64_t CountBlock(const RowArgs& a, int32_t first, int n, Survivor* survivors,
                                      int& survivorCount) {
    using V = typename Lanes::V;
    using Mask = typename Lanes::Mask;
    using Count = decltype(V{} < V{});
    using O = Orbit<P, V>;
    constexpr int W = Lanes::kWidth;
    constexpr int K = Lanes::BlockVectors(P);
    constexpr int N = K * W;

    const double* points = a.re + first;
    alignas(64) double padded[N];
    if (n < N) {
        // Points past the end of the row iterate NaN and are dropped.
        for (int i = 0; i < N; ++i)
            padded[i] = i < n ? points[i] : std::numeric_limits<double>::quiet_NaN();
        points = padded;
    }
    const V im = Lanes::Broadcast(a.im);
    const V cRe = Lanes::Broadcast(a.juliaRe);
    const V cIm = Julia ? Lanes::Broadcast(a.juliaIm) : im;
    const V zero = Lanes::Broadcast(0.0);

    // The Mandelbrot kind starts at 0 and adds the point; the Julia kind starts at the point
    // and adds the parameter. steps counts the steps each lane survived.
    O z[K];
    V cr[K];
    Mask active[K];
    Count steps[K];
    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
        const V x = Lanes::Load(points + k * W);
        z[k].Start(Julia ? x : zero, Julia ? im : zero);
        cr[k] = Julia ? zero : x;
        active[k] = Lanes::All();
        steps[k] = Count{};
    });
    const uint32_t limit = a.maxIter < kBlockSteps ? a.maxIter : kBlockSteps;
    for (uint32_t s = 0; s < limit; ++s) {
        Mask any = Mask{};
        ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
            z[k].Step(Julia ? cRe : cr[k], cIm);
            active[k] = Lanes::AndNot(Lanes::Escaped(z[k].Norm()), active[k]);
            steps[k] -= Count(active[k]);  // all ones in the active lanes
            any = Lanes::Or(any, active[k]);
        });
        if (Lanes::Bits(any) == 0)
            break;
    }

    alignas(64) double fields[O::kFields][N], crs[N];
    alignas(64) int64_t counts[N];
    unsigned alive = 0;
    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
        for (int f = 0; f < O::kFields; ++f)
            __builtin_memcpy(fields[f] + k * W, &z[k].field[f], sizeof(V));
        __builtin_memcpy(crs + k * W, &cr[k], sizeof(V));
        __builtin_memcpy(counts + k * W, &steps[k], sizeof(V));
        alive |= Lanes::Bits(active[k]) << (k * W);
    });
    uint64_t done = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t count = uint32_t(counts[i]);
        if (((alive >> i) & 1) == 0 || count == a.maxIter) {
            a.out[first + i] = a.palette[count];
            done += count + (count < a.maxIter);  // an escape costs the step that left
        } else {
            Survivor& s = survivors[survivorCount++];
            for (int f = 0; f < O::kFields; ++f)
                s.field[f] = fields[f][i];
            s.cRe = crs[i];
            s.n = count;
            s.pixel = first + i;
        }
    }
    return done;
}

template <class Lanes, int P, bool Julia>
uint64_t CountRow(const FractalParams& p, const double* re, double im, int32_t count,
                  const uint32_t* palette, uint32_t* out) {
    using V = typename Lanes::V;
    using LaneIds = decltype(V{} < V{});
    using O = Orbit<P, V>;
    constexpr int W = Lanes::kWidth;
    constexpr int K = Lanes::Vectors(P);
    constexpr int N = K * W;
    constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

    const uint32_t maxIter = p.maxIter;
    if (maxIter == 0) {
        for (int32_t j = 0; j < count; ++j)
            out[j] = palette[0];
        return 0;
    }
    const RowArgs a{re, im, count, palette, out, maxIter, p.juliaRe, p.juliaIm};
    const V cRe = Lanes::Broadcast(p.juliaRe);
    const V cIm = Lanes::Broadcast(Julia ? p.juliaIm : im);
    LaneIds laneIds{};
    for (int l = 0; l < W; ++l)
        laneIds[l] = l;

    // Plain arrays: nothing of the standard library is compiled for the vector types.
    O z[K];
    V cr[K];
    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
        for (int f = 0; f < O::kFields; ++f)
            z[k].field[f] = Lanes::Broadcast(0.0);
        cr[k] = Lanes::Broadcast(0.0);
    });
    // Per lane: the pixel it computes, and the value of the step counter g at which its
    // point reaches maxIter (kNever for a lane without a point).
    int32_t pixel[N];
    uint64_t deadline[N];

    Survivor survivors[Lanes::BlockVectors(P) * W];
    int survivorCount = 0, nextSurvivor = 0;
    int32_t nextPoint = 0;
    uint64_t steps = 0;
    uint64_t g = 0;
    int live = N;

    // Gives lane l of vector k the next survivor, to be stepped first at g = from.
    auto take = [&](auto k, int l, uint64_t from) ROW_KERNEL_INLINE {
        while (nextSurvivor == survivorCount && nextPoint < count) {
            nextSurvivor = survivorCount = 0;
            constexpr int kBlock = Lanes::BlockVectors(P) * W;
            const int n = count - nextPoint < kBlock ? count - nextPoint : kBlock;
            steps += CountBlock<Lanes, P, Julia>(a, nextPoint, n, survivors, survivorCount);
            nextPoint += n;
        }
        const int i = k * W + l;
        Survivor s;
        if (nextSurvivor < survivorCount) {
            s = survivors[nextSurvivor++];
            pixel[i] = s.pixel;
            // Unsigned arithmetic: from - s.n may wrap, the sum does not.
            deadline[i] = from - s.n + (maxIter - 1);
        } else {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            s = {{nan, nan, nan, nan}, nan, 0, -1};
            pixel[i] = -1;
            deadline[i] = kNever;
            --live;
        }
        const LaneIds lane = laneIds == l;
        for (int f = 0; f < O::kFields; ++f)
            z[k].field[f] = lane ? Lanes::Broadcast(s.field[f]) : z[k].field[f];
        if constexpr (!Julia)
            cr[k] = lane ? Lanes::Broadcast(s.cRe) : cr[k];
    };
    auto earliestDeadline = [&]() ROW_KERNEL_INLINE {
        uint64_t d = kNever;
        for (uint64_t x : deadline)
            d = x < d ? x : d;
        return d;
    };

    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
        for (int l = 0; l < W; ++l)
            take(k, l, 0);
    });
    if (live == 0)
        return steps;
    uint64_t firstDeadline = earliestDeadline();

    for (;;) {
        ForEach<K>([&](auto k) ROW_KERNEL_INLINE { z[k].Step(Julia ? cRe : cr[k], cIm); });
        // The test is repeated for the lanes that are done rather than kept, which would
        // take registers from the loop.
        auto escaped = [&](auto k) ROW_KERNEL_INLINE { return Lanes::Escaped(z[k].Norm()); };
        typename Lanes::Mask any{};
        ForEach<K>([&](auto k) ROW_KERNEL_INLINE { any = Lanes::Or(any, escaped(k)); });

        if (Lanes::Bits(any) != 0 || g == firstDeadline) [[unlikely]] {
            // Lanes that reached maxIter, by vector.
            unsigned capped[K] = {};
            if (g == firstDeadline) {
                for (int i = 0; i < N; ++i) {
                    if (deadline[i] == g)
                        capped[i / W] |= 1u << (i % W);
                }
            }
            bool firstDone = false;
            ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
                const unsigned escapedBits = Lanes::Bits(escaped(k));
                for (unsigned done = escapedBits | capped[k]; done != 0; done &= done - 1) {
                    const int l = __builtin_ctz(done);
                    const int i = k * W + l;
                    // An escape at the last allowed step counts as an escape.
                    const uint32_t n = (escapedBits >> l) & 1
                                           ? uint32_t(g + (maxIter - 1) - deadline[i])
                                           : maxIter;
                    out[pixel[i]] = palette[n];
                    steps += n + (n < maxIter);
                    firstDone |= deadline[i] == firstDeadline;
                    take(k, l, g + 1);
                }
            });
            if (live == 0)
                return steps;
            if (firstDone)
                firstDeadline = earliestDeadline();
        }
        ++g;
    }
}

#undef ROW_KERNEL_INLINE

template <class Lanes, int... E>
constexpr RowKernelTable MakeTable(std::integer_sequence<int, E...>) {
    return {{{&CountRow<Lanes, E + 1, false>, &CountRow<Lanes, E + 1, true>}...}};
}

}  // namespace row_kernel_loop
