#pragma once

// The loop of the row kernels, written once for every instruction set and included by the
// file that compiles it for each. A file that compiles it for a wider set than the baseline
// includes this file's includes first and this file after its target pragma, so that no
// other code of the program is compiled for that set.

#include <algorithm>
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
// lockstep, tested after every step: most points of an image escape within a few steps, and
// this way they cost no more than those steps. With a limit of at most kLockstepLimit steps
// this stage takes them all.
//
// The points still inside the disc then go on in the second stage, where lanes carry z only
// and are tested every kTestSteps steps: a lane whose point escaped within those steps is
// replayed from the z it had before them with the plain step, tested after each step, which
// gives its exact count. A lane whose point is done is refilled at once with the next such
// point, so that slow points never hold up the others.
//
// In both stages a lane's steps are the plain kernel's operations in the same order (or, for 2
// re im, one that rounds the same: DoublingStep), so its values are the plain kernel's bit for
// bit. The orbit is deterministic: when the z of a lane repeats bit for bit (re and im both),
// the point cycles forever without escaping and its count is maxIter, exactly what the plain
// kernel reaches after all its steps. Each lane keeps a saved z and compares it with its z at
// every test (Brent's cycle detection), and also with its z at the test before, which proves
// the short cycles sooner. The saved z is renewed at every kRenewTests-th test only, once the
// steps the lane spent in the second stage have reached kTestSteps, and after that twice those
// at its last renewal: the intervals keep growing, so a cycle is proven once one of them
// exceeds its period, and the renewals cost little. Which z is saved when decides only how
// soon a cycle is proven.
//
// Lanes (per instruction set) gives V, a GCC vector of kWidth doubles, Vectors(P) and
// BlockVectors(P), how many vectors the second and the first stage of degree P keep in
// flight, Broadcast(x), Load(p), Store(p, v), masks of lanes: Escaped(v), the lanes of v that
// are at least 4 (never a NaN), NotBelow4(v), the lanes that are at least 4 or NaN,
// NotBelow(a, b), the lanes where a is at least b or either is NaN, SameBits(a, b), the lanes where
// a and b have the same bits, All(), Or, And, AndNot, and Bits(mask), one bit per lane.
inline constexpr uint32_t kBlockSteps = 24;
inline constexpr uint32_t kLockstepLimit = 64;
inline constexpr uint32_t kTestSteps = 16;
inline constexpr uint32_t kRenewTests = 4;

// Why a test every kTestSteps steps finds every escape. Let a step produce z with
// re^2 + im^2 >= 4 as rounded: then |z| >= 2 (1 - 2^-52). For p >= 2 and |c| <= 1.975,
// |z^p + c| >= |z|^2 - |c| >= 2.02, with room for the step's rounding (a relative error of
// far less than 1e-12 of |z|^p), and from |z| = R >= 2.02 on, R^p - |c| >= R^2 - 1.976 >
// R + 0.08: the orbit stays outside and grows while it is finite. A value that overflows to
// infinity or NaN stays infinite or NaN: each new part takes its old part through sums and
// products only, which never make a finite number of an infinite or NaN one, and then so is
// the norm. Either way the test after an escape sees a norm that is not below 4 (NotBelow4).
// |c|^2 < kGuardSquare (with rounding, |c| < 1.975) is the condition; degree 1, a Julia
// constant outside it, and the runs of Mandelbrot points of a row outside it are tested
// after every step instead. (For the Mandelbrot kind the bound could lie much closer to 2,
// but the points between are few: the tip of the antenna.) A NaN that arises without an
// escape (the Julia kind started far outside) is replayed, found not to escape, and goes on.
inline constexpr double kGuardSquare = 3.9;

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

// One step from z alone: the squares that degrees 2 to 6 take are formed here from re and im
// exactly as the plain kernel forms them after its previous step.
template <int P, class T>
ROW_KERNEL_INLINE inline void StepFromZ(T& re, T& im, const T& cRe, const T& cIm) {
    if constexpr (P >= 2 && P <= 6) {
        const T r2 = re * re, i2 = im * im;
        KernelStep<P>(re, im, r2, i2, cRe, cIm);
    } else {
        KernelStep<P>(re, im, re, im, cRe, cIm);  // no squares needed
    }
}

// KernelStep of degree 2 with 2 re im formed as a product by two instead of a sum: both
// round the exact 2 re im once, so they give the same double for every re and im, overflow
// to infinity and NaN included. A product runs on the multipliers, a sum on the adders:
// vectors that alternate between the two forms keep both kinds of unit busy. two holds 2.0
// in every lane, hidden from the compiler, which would turn the product back into a sum.
template <class T>
ROW_KERNEL_INLINE inline void DoublingStep(T& re, T& im, const T& r2, const T& i2, const T& cRe,
                                           const T& cIm, const T& two) {
    const T nim = (im * re) * two + cIm;
    re = (r2 - i2) + cRe;
    im = nim;
}

// Two, hidden from the compiler (see DoublingStep).
template <class Lanes>
ROW_KERNEL_INLINE inline typename Lanes::V HiddenTwo() {
    typename Lanes::V two = Lanes::Broadcast(2.0);
    asm("" : "+x"(two));
    return two;
}

// A point that left the first stage still inside the disc, after n steps.
struct Survivor {
    double re, im;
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
    // For the data kernels: every point's count, and the last z of the points that never
    // leave the disc.
    uint32_t* counts = nullptr;
    double* lastRe = nullptr;
    double* lastIm = nullptr;
};

// The points first .. end - 1 of a row.
inline RowArgs PartOfRow(const RowArgs& a, int32_t first, int32_t end) {
    RowArgs part = a;
    part.re += first;
    part.count = end - first;
    part.out += first;
    if (a.counts) {
        part.counts += first;
        part.lastRe += first;
        part.lastIm += first;
    }
    return part;
}

// The first stage for the points first .. first + n - 1 (n at most one per lane), taking up
// to `limit` steps: stores the colours of the points that are done (with Data also their
// counts, and the last z of those that stay), appends the others to survivors when Keep
// (without Keep, limit is maxIter and every point is done) and returns the steps of the points
// that are done.
template <class Lanes, int P, bool Julia, bool Keep, bool Data>
ROW_KERNEL_INLINE inline uint64_t CountBlockInline(const RowArgs& a, int32_t first, int n,
                                                   uint32_t limit, Survivor* survivors,
                                                   int& survivorCount) {
    using V = typename Lanes::V;
    using Mask = typename Lanes::Mask;
    using Count = decltype(V{} < V{});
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
    const V two = HiddenTwo<Lanes>();

    // The Mandelbrot kind starts at 0 and adds the point; the Julia kind starts at the point
    // and adds the parameter. The squares are the plain kernel's, shared by the test and the
    // next step; steps counts the steps each lane survived.
    V zr[K], zi[K], r2[K], i2[K], cr[K];
    Mask active[K];
    Count steps[K];
    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
        const V x = Lanes::Load(points + k * W);
        zr[k] = Julia ? x : zero;
        zi[k] = Julia ? im : zero;
        r2[k] = zr[k] * zr[k];
        i2[k] = zi[k] * zi[k];
        cr[k] = Julia ? zero : x;
        active[k] = Lanes::All();
        steps[k] = Count{};
    });
    for (uint32_t s = 0; s < limit; ++s) {
        Mask any = Mask{};
        ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
            if constexpr (P == 2 && k % 2 == 1)
                DoublingStep(zr[k], zi[k], r2[k], i2[k], Julia ? cRe : cr[k], cIm, two);
            else
                KernelStep<P>(zr[k], zi[k], r2[k], i2[k], Julia ? cRe : cr[k], cIm);
            r2[k] = zr[k] * zr[k];
            i2[k] = zi[k] * zi[k];
            active[k] = Lanes::AndNot(Lanes::Escaped(r2[k] + i2[k]), active[k]);
            steps[k] -= Count(active[k]);  // all ones in the active lanes
            any = Lanes::Or(any, active[k]);
        });
        if (Lanes::Bits(any) == 0)
            break;
    }

    alignas(64) double res[N], ims[N], crs[N];
    alignas(64) int64_t counts[N];
    unsigned alive = 0;
    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
        if constexpr (Keep || Data) {
            Lanes::Store(res + k * W, zr[k]);
            Lanes::Store(ims + k * W, zi[k]);
        }
        if constexpr (Keep) {
            Lanes::Store(crs + k * W, cr[k]);
            alive |= Lanes::Bits(active[k]) << (k * W);
        }
        __builtin_memcpy(counts + k * W, &steps[k], sizeof(V));
    });
    // Copies: the compiler would read them again after every store to out, which might
    // overlap them.
    uint32_t* const out = a.out + first;
    const uint32_t* const palette = a.palette;
    const uint32_t maxIter = a.maxIter;
    int kept = survivorCount;
    uint64_t done = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t count = uint32_t(counts[i]);
        if (!Keep || ((alive >> i) & 1) == 0 || count == maxIter) {
            out[i] = palette[count];
            done += count + (count < maxIter);  // an escape costs the step that left
            if constexpr (Data) {
                a.counts[first + i] = count;
                if (count == maxIter) {
                    a.lastRe[first + i] = res[i];
                    a.lastIm[first + i] = ims[i];
                }
            }
        } else {
            survivors[kept++] = {res[i], ims[i], crs[i], count, first + i};
        }
    }
    survivorCount = kept;
    return done;
}

// The first stage for a whole row when it takes all the steps.
template <class Lanes, int P, bool Julia, bool Data>
uint64_t CountRowInLockstep(const RowArgs& a) {
    constexpr int kBlock = Lanes::BlockVectors(P) * Lanes::kWidth;
    uint64_t steps = 0;
    for (int32_t first = 0; first < a.count; first += kBlock) {
        const int n = a.count - first < kBlock ? a.count - first : kBlock;
        int none = 0;
        steps +=
            CountBlockInline<Lanes, P, Julia, false, Data>(a, first, n, a.maxIter, nullptr, none);
    }
    return steps;
}

// The lanes of the second stage as memory: what the tests and refills read and write while
// z itself stays in registers. g counts the second stage's steps, a lane's count is
// g + offset; step numbers are kept as doubles too (exact far beyond any row), so that the
// tests compare them as vectors.
template <int N>
struct LaneMemory {
    alignas(64) double re[N], im[N];            // z at the test
    alignas(64) double startRe[N], startIm[N];  // z before the steps since the last test
    alignas(64) double savedRe[N], savedIm[N];  // the saved z of the cycle proof
    alignas(64) double cr[N];                   // c's real part, for the Mandelbrot kind
    alignas(64) double deadline[N];             // g at which the count reaches maxIter
    alignas(64) double entered[N];              // g when the lane took its point
    alignas(64) double renewAt[N];              // g from which the saved z is due for renewal
    int32_t pixel[N];                           // -1 for a lane without a point
    int64_t offset[N];
    uint32_t liveBits = 0;
};

// Where the second stage takes its points from and puts its counts.
template <class Lanes, int P, bool Julia, bool Data>
struct Feed {
    static constexpr int kBlock = Lanes::BlockVectors(P) * Lanes::kWidth;
    explicit Feed(const RowArgs& args) : a(args) {}

    const RowArgs& a;
    Survivor survivors[kBlock];
    int survivorCount = 0, nextSurvivor = 0;
    int32_t nextPoint = 0;
    uint64_t steps = 0;

    // With Data, (re, im) is the last z of a point that stays.
    void Put(int32_t pixel, uint32_t n, double re, double im) {
        a.out[pixel] = a.palette[n];
        steps += n + (n < a.maxIter);
        if constexpr (Data) {
            a.counts[pixel] = n;
            if (n == a.maxIter) {
                a.lastRe[pixel] = re;
                a.lastIm[pixel] = im;
            }
        }
    }

    // The next point, or false when the row has none left.
    bool Next(Survivor& s) {
        if (nextSurvivor == survivorCount && nextPoint < a.count)
            Refill();
        if (nextSurvivor == survivorCount)
            return false;
        s = survivors[nextSurvivor++];
        return true;
    }

    // The first stage for the next blocks, up to the first that leaves points inside the
    // disc or the end of the row. Not inlined: the second stage keeps its own vectors in the
    // registers while this runs.
    [[gnu::noinline]] void Refill() {
        nextSurvivor = survivorCount = 0;
        do {
            const int n = a.count - nextPoint < kBlock ? a.count - nextPoint : kBlock;
            steps += CountBlockInline<Lanes, P, Julia, true, Data>(a, nextPoint, n, kBlockSteps,
                                                                   survivors, survivorCount);
            nextPoint += n;
        } while (survivorCount == 0 && nextPoint < a.count);
    }
};

// Gives lane i the next point at step g, or leaves it without one (z = 0 and c = 0, a NaN
// saved and no deadline, masked out of the tests besides).
template <uint32_t S, int N, class F>
void TakePoint(LaneMemory<N>& L, int i, F& feed, int64_t g) {
    Survivor s;
    if (!feed.Next(s)) {
        L.re[i] = L.im[i] = L.cr[i] = L.entered[i] = 0.0;
        L.savedRe[i] = L.savedIm[i] = std::numeric_limits<double>::quiet_NaN();
        L.deadline[i] = L.renewAt[i] = std::numeric_limits<double>::infinity();
        L.pixel[i] = -1;
        L.offset[i] = 0;
        L.liveBits &= ~(1u << i);
        return;
    }
    L.re[i] = L.savedRe[i] = s.re;
    L.im[i] = L.savedIm[i] = s.im;
    L.cr[i] = s.cRe;
    L.pixel[i] = s.pixel;
    L.offset[i] = int64_t(s.n) - g;
    L.deadline[i] = double(int64_t(feed.a.maxIter) - L.offset[i]);
    L.entered[i] = double(g);
    L.renewAt[i] = double(g + S);
    L.liveBits |= 1u << i;
}

// The lanes a test at step g picked out, by bit: z not below 4 or NaN; the lanes that are
// done unless they escaped, z the same as the saved one or the count at maxIter.
struct TestResult {
    uint32_t outside = 0, settled = 0;
};

// The z `left` steps on from z, whose orbit is known to cycle (its z repeats bit for bit):
// the steps go round the cycle once to find its period, then on by what is left of the steps
// after whole turns.
template <int P>
void StepOnCycle(double& re, double& im, double cRe, double cIm, int64_t left) {
    const double startRe = re, startIm = im;
    auto same = [&] {
        return __builtin_memcmp(&re, &startRe, sizeof re) == 0 &&
               __builtin_memcmp(&im, &startIm, sizeof im) == 0;
    };
    for (int64_t k = 1; k <= left; ++k) {
        StepFromZ<P>(re, im, cRe, cIm);
        if (same()) {
            for (int64_t j = left % k; j > 0; --j)
                StepFromZ<P>(re, im, cRe, cIm);
            return;
        }
    }
}

// Counts the points of the lanes picked out at a test at step g that are done and refills
// their lanes. Not inlined, so that the loop's vectors keep their registers.
template <class Lanes, int P, bool Julia, uint32_t S, int N, bool Data>
[[gnu::noinline]] void Visit(LaneMemory<N>& L, Feed<Lanes, P, Julia, Data>& feed, int64_t g,
                             const TestResult& t) {
    const RowArgs& a = feed.a;
    const int64_t maxIter = a.maxIter;
    const double cIm = Julia ? a.juliaIm : a.im;
    for (uint32_t lanes = (t.outside | t.settled) & L.liveBits; lanes != 0; lanes &= lanes - 1) {
        const int i = __builtin_ctz(lanes);
        const uint32_t bit = 1u << i;
        int64_t n = -1;
        if (t.outside & bit) {
            // The first escape among the steps since the last test, if any: a NaN that
            // never escaped is not one.
            double re = L.startRe[i], im = L.startIm[i];
            const double cRe = Julia ? a.juliaRe : L.cr[i];
            const int64_t first = g - S + L.offset[i];
            const int64_t last = first + S < maxIter ? first + S : maxIter;
            for (int64_t m = first; m < last; ++m) {
                StepFromZ<P>(re, im, cRe, cIm);
                if (re * re + im * im >= 4.0) {
                    n = m;
                    break;
                }
            }
        }
        // A lane that did not escape is done at its limit, or when its z repeated: then it
        // never escapes.
        if (n < 0 && (t.settled & bit))
            n = maxIter;
        if (n < 0)
            continue;
        // The last z of a point that stays: from the z before these steps when the limit
        // fell among them, or on round its cycle.
        double lastRe = 0.0, lastIm = 0.0;
        if (Data && n == maxIter) {
            const double cRe = Julia ? a.juliaRe : L.cr[i];
            const int64_t reached = g + L.offset[i];
            if (reached >= maxIter) {
                lastRe = L.startRe[i];
                lastIm = L.startIm[i];
                for (int64_t m = reached - S; m < maxIter; ++m)
                    StepFromZ<P>(lastRe, lastIm, cRe, cIm);
            } else {
                lastRe = L.re[i];
                lastIm = L.im[i];
                StepOnCycle<P>(lastRe, lastIm, cRe, cIm, maxIter - reached);
            }
        }
        feed.Put(L.pixel[i], uint32_t(n), lastRe, lastIm);
        TakePoint<S>(L, i, feed, g);
    }
}

// The second stage of a row, testing every S steps.
template <class Lanes, int P, bool Julia, uint32_t S, bool Data>
uint64_t CountRowInTwoStages(const RowArgs& a) {
    using V = typename Lanes::V;
    constexpr int W = Lanes::kWidth;
    constexpr int K = Lanes::Vectors(P);
    constexpr int N = K * W;

    Feed<Lanes, P, Julia, Data> feed(a);
    LaneMemory<N> L;
    for (int i = 0; i < N; ++i)
        TakePoint<S>(L, i, feed, 0);
    if (L.liveBits == 0)
        return feed.steps;

    const V cRe = Lanes::Broadcast(a.juliaRe);
    const V cIm = Lanes::Broadcast(Julia ? a.juliaIm : a.im);
    const V two = HiddenTwo<Lanes>();
    // Plain arrays: nothing of the standard library is compiled for the vector types.
    V zr[K], zi[K];
    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
        zr[k] = Lanes::Load(L.re + k * W);
        zi[k] = Lanes::Load(L.im + k * W);
    });
    int64_t g = 0;
    for (;;) {
        ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
            Lanes::Store(L.startRe + k * W, zr[k]);
            Lanes::Store(L.startIm + k * W, zi[k]);
        });
        for (uint32_t s = 0; s < S; ++s) {
            auto cReOf = [&](auto k)
                             ROW_KERNEL_INLINE { return Julia ? cRe : Lanes::Load(L.cr + k * W); };
            if constexpr (P <= 6) {
                ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
                    // One vector's step after the other: left to itself the compiler forms
                    // the squares of all vectors first and runs out of registers.
                    asm volatile("" : "+x"(zr[k]), "+x"(zi[k]));
                    if constexpr (P == 2 && k % 2 == 1)
                        DoublingStep(zr[k], zi[k], zr[k] * zr[k], zi[k] * zi[k], cReOf(k), cIm,
                                     two);
                    else
                        StepFromZ<P>(zr[k], zi[k], cReOf(k), cIm);
                });
            } else {
                // KernelStep's repeated multiplication, each product taken for all vectors
                // before the next, so that their chains run side by side.
                V pre[K], pim[K];
                ForEach<K>([&](auto k) ROW_KERNEL_INLINE { pre[k] = zr[k], pim[k] = zi[k]; });
                ForEach<P - 1>([&](auto) ROW_KERNEL_INLINE {
                    ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
                        const V nre = pre[k] * zr[k] - zi[k] * pim[k];
                        pim[k] = zi[k] * pre[k] + zr[k] * pim[k];
                        pre[k] = nre;
                    });
                });
                ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
                    zr[k] = pre[k] + cReOf(k);
                    zi[k] = pim[k] + cIm;
                });
            }
        }
        g += S;
        // The test, then the renewal of the saved z that are due.
        const V gv = Lanes::Broadcast(double(g));
        TestResult t;
        ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
            const V savedRe = Lanes::Load(L.savedRe + k * W);
            const V savedIm = Lanes::Load(L.savedIm + k * W);
            t.outside |= Lanes::Bits(Lanes::NotBelow4(zr[k] * zr[k] + zi[k] * zi[k])) << (k * W);
            // Against the saved z, and against z before these steps, which proves the short
            // cycles (of periods that divide S) as soon as the orbit has settled on them.
            const auto sameAsSaved =
                Lanes::And(Lanes::SameBits(zr[k], savedRe), Lanes::SameBits(zi[k], savedIm));
            const auto sameAsStart =
                Lanes::And(Lanes::SameBits(zr[k], Lanes::Load(L.startRe + k * W)),
                           Lanes::SameBits(zi[k], Lanes::Load(L.startIm + k * W)));
            const auto capped = Lanes::NotBelow(gv, Lanes::Load(L.deadline + k * W));
            t.settled |= Lanes::Bits(Lanes::Or(Lanes::Or(sameAsSaved, sameAsStart), capped))
                         << (k * W);
        });
        if (g % (kRenewTests * S) == 0) {
            ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
                const V renewAt = Lanes::Load(L.renewAt + k * W);
                const auto renew = gv >= renewAt;
                Lanes::Store(L.savedRe + k * W, renew ? zr[k] : Lanes::Load(L.savedRe + k * W));
                Lanes::Store(L.savedIm + k * W, renew ? zi[k] : Lanes::Load(L.savedIm + k * W));
                Lanes::Store(L.renewAt + k * W,
                             renew ? gv + (gv - Lanes::Load(L.entered + k * W)) : renewAt);
            });
        }
        if (((t.outside | t.settled) & L.liveBits) != 0) [[unlikely]] {
            ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
                Lanes::Store(L.re + k * W, zr[k]);
                Lanes::Store(L.im + k * W, zi[k]);
            });
            Visit<Lanes, P, Julia, S, N, Data>(L, feed, g, t);
            if (L.liveBits == 0)
                return feed.steps;
            ForEach<K>([&](auto k) ROW_KERNEL_INLINE {
                zr[k] = Lanes::Load(L.re + k * W);
                zi[k] = Lanes::Load(L.im + k * W);
            });
        }
    }
}

// A row by the stages that suit its limit, kind and points; maxIter is at least 1.
template <class Lanes, int P, bool Julia, bool Data>
uint64_t CountRowArgs(const RowArgs& a) {
    if (a.maxIter <= kLockstepLimit)
        return CountRowInLockstep<Lanes, P, Julia, Data>(a);
    if (P == 1)
        return CountRowInTwoStages<Lanes, P, Julia, 1, Data>(a);
    if constexpr (Julia) {
        if (a.juliaRe * a.juliaRe + a.juliaIm * a.juliaIm < kGuardSquare)
            return CountRowInTwoStages<Lanes, P, Julia, kTestSteps, Data>(a);
        return CountRowInTwoStages<Lanes, P, Julia, 1, Data>(a);
    }
    // The Mandelbrot kind: each run of points on the same side of the guard on its own. The
    // runs are found a vector of points at a time, with the same operations.
    const double* const re = a.re;
    const int32_t count = a.count;
    const double im2 = a.im * a.im;
    auto guarded = [&](int32_t j) { return !(re[j] * re[j] + im2 < kGuardSquare); };
    auto runEnd = [&](int32_t first, bool side) {
        constexpr int W = Lanes::kWidth;
        int32_t j = first + 1;
        for (; j + W <= count; j += W) {
            const typename Lanes::V x = Lanes::Load(re + j);
            const unsigned outsideGuard = Lanes::Bits(
                Lanes::NotBelow(x * x + Lanes::Broadcast(im2), Lanes::Broadcast(kGuardSquare)));
            const unsigned other = side ? ~outsideGuard & ((1u << W) - 1) : outsideGuard;
            if (other != 0)
                return j + __builtin_ctz(other);
        }
        while (j < count && guarded(j) == side)
            ++j;
        return j;
    };
    uint64_t steps = 0;
    for (int32_t first = 0, end; first < count; first = end) {
        const bool side = guarded(first);
        end = runEnd(first, side);
        const RowArgs run = PartOfRow(a, first, end);
        steps += side ? CountRowInTwoStages<Lanes, P, Julia, 1, Data>(run)
                      : CountRowInTwoStages<Lanes, P, Julia, kTestSteps, Data>(run);
    }
    return steps;
}

template <class Lanes, int P, bool Julia>
uint64_t CountRow(const FractalParams& p, uint32_t maxIter, const double* re, double im,
                  int32_t count, const uint32_t* palette, uint32_t* out) {
    if (maxIter == 0) {
        for (int32_t j = 0; j < count; ++j)
            out[j] = palette[0];
        return 0;
    }
    return CountRowArgs<Lanes, P, Julia, false>(
        {re, im, count, palette, out, maxIter, p.juliaRe, p.juliaIm});
}

#undef ROW_KERNEL_INLINE

template <class Lanes, int... E>
constexpr RowKernelTable MakeTable(std::integer_sequence<int, E...>) {
    return {{{&CountRow<Lanes, E + 1, false>, &CountRow<Lanes, E + 1, true>}...}};
}

}  // namespace row_kernel_loop
