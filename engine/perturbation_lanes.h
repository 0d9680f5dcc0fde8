#pragma once

// Perturbation of several pixels of a row at once, one per vector lane, written once for every
// instruction set and included, as row_kernel_loop.h is, by the file that compiles it for each
// (after its target pragma, its includes before).
//
// Each lane follows its own pixel in doubles: its own place on the orbits, its own runs of the
// approximation, its own rebasing, with the operations of the one-pixel loop's Pass in the same
// order, so that its count is the same bit for bit. A pass that does anything but the common
// steps (an escape, a derivative to rescale, a cycle watch with news) is not taken from the
// vectors for that lane: the lane takes the pass again with Pass itself, from where it stood. A
// lane whose pixel ended is given the next pixel of the row.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "perturbation.h"
#include "perturbation_pass.h"

// The counts of the pixels halfPixels[0 .. count - 1] of a view that doubles hold (not
// setup.scaled), as PerturbedCount gives them.
using PerturbationLanes = void (*)(const PerturbationSetup& setup, const CxD* halfPixels,
                                   int32_t count, uint32_t* counts);
// Those of each instruction set, by exponent - 1.
using PerturbationLanesTable = std::array<PerturbationLanes, 10>;
extern const PerturbationLanesTable kSse2PerturbationLanes;
extern const PerturbationLanesTable kAvx2PerturbationLanes;

namespace perturbation {

template <class Lanes, int P>
class PixelLanes {
    using V = typename Lanes::V;
    using M = decltype(V{} < V{});
    static constexpr int W = Lanes::kWidth;

  public:
    PixelLanes(const PerturbationSetup& s, const CxD* halfPixels, int32_t count, uint32_t* counts)
        : m_s(s), m_halfPixels(halfPixels), m_count(count), m_counts(counts) {}

    void Compute() {
        for (int i = 0; i < W; ++i)
            Refill(i);
        uint32_t passes = 0;
        while (m_active != 0) {
            if (++passes == kStopCheckPasses) {
                passes = 0;
                if (m_s.stop && m_s.stop->load(std::memory_order_relaxed))
                    return;
            }
            StepLanes();
        }
    }

    static void Counts(const PerturbationSetup& s, const CxD* halfPixels, int32_t count,
                       uint32_t* counts) {
        PixelLanes(s, halfPixels, count, counts).Compute();
    }

  private:
    // Complex numbers of lanes, with the operations of deep_complex.h's (defined here, so that
    // they are compiled for the lanes' instruction set).
    struct C {
        V re, im;
    };
    static C Add(const C& a, const C& b) { return {a.re + b.re, a.im + b.im}; }
    static C Mul(const C& a, const C& b) {
        return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
    }
    static V Norm(const C& a) { return a.re * a.re + a.im * a.im; }
    static V Abs(V x) { return V(M(x) & ~M(Lanes::Broadcast(-0.0))); }
    static V Max(V a, V b) { return a < b ? b : a; }
    static C Select(M m, const C& a, const C& b) { return {m ? a.re : b.re, m ? a.im : b.im}; }
    static unsigned Bits(M m) { return Lanes::Bits(typename Lanes::Mask(m)); }

    // A vector of one value per lane, read through the lanes' pointers: no lane's value is
    // stored just before the vector is read.
    template <class F, size_t... I>
    static V Gather(F&& f, std::index_sequence<I...>) {
        return V{f(I)...};
    }
    template <class F>
    static V Gather(F&& f) {
        return Gather(f, std::make_index_sequence<W>());
    }
    template <size_t... I>
    static M Flags(const int64_t* f, std::index_sequence<I...>) {
        return M{f[I]...};
    }
    static M Flags(const int64_t* f) { return Flags(f, std::make_index_sequence<W>()); }

    // Everything of a lane's pixel but the parts in the vectors below, which hold them while
    // the lane runs in the vectors.
    struct Pixel {
        int32_t j = -1;  // its place in the row; -1 for a lane without a pixel
        Walk w;
        CxD dz, dc;
        PixelDerivative derivative{FloatExp(), false};
        CycleWatch<double> watch;
        std::optional<Ball<double>> walked;
        std::optional<CxD> zLimit;
    };

    // The lane's parts into its pixel, and back.
    void Out(int i) {
        Pixel& p = m_pixels[i];
        p.dz = {m_dz.re[i], m_dz.im[i]};
        p.dc = {m_dc.re[i], m_dc.im[i]};
        p.derivative.m_d = {m_d.re[i], m_d.im[i]};
        p.watch.m_derivative = m_factor[i];
        p.watch.m_nearest = m_nearest[i];
        p.watch.m_z = {m_z.re[i], m_z.im[i]};
    }
    void In(int i) {
        const Pixel& p = m_pixels[i];
        m_dz.re[i] = p.dz.re;
        m_dz.im[i] = p.dz.im;
        m_dc.re[i] = p.dc.re;
        m_dc.im[i] = p.dc.im;
        m_d.re[i] = p.derivative.m_d.re;
        m_d.im[i] = p.derivative.m_d.im;
        m_add[i] = p.derivative.m_add;
        m_factor[i] = p.watch.m_derivative;
        m_nearest[i] = p.watch.m_nearest;
        m_z.re[i] = p.watch.m_z.re;
        m_z.im[i] = p.watch.m_z.im;
    }

    // The lane's next pixel, as the one-pixel loop starts it, or none.
    void Refill(int i) {
        Pixel& p = m_pixels[i];
        if (m_next >= m_count) {
            p.j = -1;
            m_active &= ~(1u << i);
            return;
        }
        p = Pixel{};
        p.j = m_next++;
        p.w = Walk{m_s.primary};
        const CxD offset = Narrow(OffsetOf(m_s, m_halfPixels[p.j]));
        p.dz = m_s.julia ? offset : CxD{};
        p.dc = m_s.julia ? CxD{} : offset;
        p.derivative = PixelDerivative(m_s.halfPixel * FloatExp(2.0), m_s.julia);
        In(i);
        m_active |= 1u << i;
    }

    // The lane's pixel ended by leg where it stands.
    void Finish(int i, Leg leg) {
        Pixel& p = m_pixels[i];
        m_counts[p.j] = CountAfter(m_s, m_halfPixels[p.j], leg, p.w, p.derivative);
        Refill(i);
    }

    // The lane's pass by the one-pixel loop's Pass, from where it stands.
    void PassAlone(int i) {
        Out(i);
        Pixel& p = m_pixels[i];
        const CxD halfPixels = m_halfPixels[p.j];
        const TryProof prove = [&](uint64_t k, uint64_t n, FloatExp back) {
            return ProveAttracted<P>(m_s, halfPixels, k, n, back, p.walked, p.zLimit);
        };
        const Leg leg = Pass<P>(m_s, p.w, p.dz, p.dc, p.derivative, p.watch, prove);
        if (leg != Leg::On)
            Finish(i, leg);
        else
            In(i);
    }

    // (Z + dz)^P - Z^P + dc, as Step does it.
    static C StepOf(const C& Z, const C& dz, const C& dc) {
        if constexpr (P == 1) {
            return Add(dz, dc);
        } else if constexpr (P == 2) {
            const V two = Lanes::Broadcast(2.0);
            return Add(Mul(Add(C{Z.re * two, Z.im * two}, dz), dz), dc);
        } else {
            std::array<C, P> power;  // Z^0 .. Z^(P-1)
            power[0] = {Lanes::Broadcast(1.0), Lanes::Broadcast(0.0)};
            for (int k = 1; k < P; ++k)
                power[k] = Mul(power[k - 1], Z);
            C t{Lanes::Broadcast(1.0), Lanes::Broadcast(0.0)};
            for (int k = P - 1; k >= 1; --k) {
                const V b = Lanes::Broadcast(kBinomial[P][k]);
                t = Add(C{power[P - k].re * b, power[P - k].im * b}, Mul(dz, t));
            }
            return Add(Mul(dz, t), dc);
        }
    }

    // One pass of every lane with a pixel.
    void StepLanes() {
        static constexpr CxD kNoPoint{};
        static constexpr double kNoExcess = -4.0;
        static const BlaStep<double> kNoRun{};
        const CxD* before[W];  // Z where the pass starts
        const CxD* after[W];   // and where it ends
        const double* excess[W];
        const BlaStep<double>* runs[W];
        alignas(64) int64_t isRun[W], watching[W], fresh[W], orbitEnd[W];
        uint32_t lengths[W];
        bool anyRun = false;
        for (int i = 0; i < W; ++i) {
            Pixel& p = m_pixels[i];
            while (p.j >= 0 && p.w.n >= m_s.maxIter)
                Finish(i, Leg::Limit);
            isRun[i] = watching[i] = fresh[i] = orbitEnd[i] = 0;
            runs[i] = &kNoRun;
            lengths[i] = 1;
            if (p.j < 0) {
                before[i] = after[i] = &kNoPoint;
                excess[i] = &kNoExcess;
                continue;
            }
            const OrbitPoints& points = p.w.orbit->points;
            uint32_t length = 0;
            const BlaStep<double>* run =
                m_s.approximation ? p.w.orbit->bla.Find(p.w.m, MaxAbs(CxD{m_dz.re[i], m_dz.im[i]}),
                                                        m_s.maxIter - p.w.n, length)
                                  : nullptr;
            if (run) {
                isRun[i] = -1;
                runs[i] = run;
                lengths[i] = length;
                anyRun = true;
            }
            const size_t m = p.w.m + lengths[i];
            before[i] = &points.z[p.w.m];
            after[i] = &points.z[m];
            excess[i] = &points.excess[m];
            orbitEnd[i] = m + 1 == points.z.size() ? -1 : 0;
            const uint64_t n = p.w.n + lengths[i];
            const CycleWatch<double>& watch = p.watch;
            watching[i] = n >= watch.m_next ? -1 : 0;
            fresh[i] =
                !watch.m_held || n > 2 * watch.m_at + CycleWatch<double>::kWatchFrom ? -1 : 0;
        }
        const C Zb{Gather([&](size_t i) { return before[i]->re; }),
                   Gather([&](size_t i) { return before[i]->im; })};
        const C Zm{Gather([&](size_t i) { return after[i]->re; }),
                   Gather([&](size_t i) { return after[i]->im; })};
        const V zero = Lanes::Broadcast(0.0);

        // A step, and a run, each for every lane: each lane keeps the one it takes.
        const C zb = Add(Zb, m_dz);
        C dNew = m_d;
        DerivativeStep<P, false>(dNew.re, dNew.im, zb.re, zb.im, m_add);
        C dzNew = StepOf(Zb, m_dz, m_dc);
        // How much the pass multiplied small differences by: |P z^(P-1)| for a step, |a| for
        // a run.
        const V size = Lanes::Sqrt(Norm(zb));
        V factor = Lanes::Broadcast(double(P));
        for (int k = 1; k < P; ++k)
            factor = factor * size;
        if (anyRun) {
            const M run = Flags(isRun);
            const C a{Gather([&](size_t i) { return runs[i]->a.re; }),
                      Gather([&](size_t i) { return runs[i]->a.im; })};
            const C b{Gather([&](size_t i) { return runs[i]->b.re; }),
                      Gather([&](size_t i) { return runs[i]->b.im; })};
            dNew = Select(run, Add(Mul(a, m_d), Mul(b, C{m_add, zero})), dNew);
            dzNew = Select(run, Add(Mul(a, m_dz), Mul(b, m_dc)), dzNew);
            factor = run ? Lanes::Sqrt(Norm(a)) : factor;
        }
        // The derivative back within range (PixelDerivative::Keep): a pass for Pass.
        const V dSize = Max(Abs(dNew.re), Abs(dNew.im));
        M event = (dSize > Lanes::Broadcast(0x1p256)) |
                  ((dSize < Lanes::Broadcast(0x1p-256)) & (dSize > zero));
        const V dz2 = Norm(dzNew);
        const V ex = Gather([&](size_t i) { return *excess[i]; }) +
                     Lanes::Broadcast(2.0) * (Zm.re * dzNew.re + Zm.im * dzNew.im) + dz2;
        event |= ex >= zero;
        // The cycle watch, where nothing but its derivative changes (CycleWatch::Observe).
        const C z = Add(Zm, dzNew);
        const M watched = Flags(watching);
        const V product = m_factor * factor;
        const V half = Lanes::Broadcast(0.5);
        const V back = Abs(z.re - m_z.re) + Abs(z.im - m_z.im);
        const M news = Flags(fresh) | (Abs(z.re) + Abs(z.im) < m_nearest * half) |
                       ~(~(product < half) | (m_nearest * half < back));
        event |= watched & news;
        const M rebase = (ex + Lanes::Broadcast(4.0) < dz2) | Flags(orbitEnd);

        // The lanes without news take the pass; the others keep where they stood for Pass.
        const M keep = ~event;
        m_dz = Select(keep, Select(rebase, z, dzNew), m_dz);
        m_d = Select(keep, dNew, m_d);
        m_factor = keep & watched ? product : m_factor;
        const unsigned events = Bits(event), rebased = Bits(rebase);
        for (int i = 0; i < W; ++i) {
            Pixel& p = m_pixels[i];
            if (p.j < 0)
                continue;
            if (events & (1u << i)) {
                PassAlone(i);
                continue;
            }
            ++p.watch.m_passes;
            p.w.n += lengths[i];
            if (rebased & (1u << i)) {
                p.w.orbit = m_s.critical;
                p.w.m = 0;
            } else {
                p.w.m += lengths[i];
            }
        }
    }

    const PerturbationSetup& m_s;
    const CxD* m_halfPixels;
    const int32_t m_count;
    uint32_t* m_counts;
    int32_t m_next = 0;     // the next pixel of the row for a lane
    unsigned m_active = 0;  // the lanes with a pixel, a bit each
    std::array<Pixel, W> m_pixels;
    // The lanes' differences, their dc, their derivatives (PixelDerivative's d and add), and
    // their cycle watches' derivative, nearest size and point.
    C m_dz{}, m_dc{}, m_d{};
    V m_add{};
    V m_factor{}, m_nearest{};
    C m_z{};
};

template <class Lanes, int... P>
constexpr PerturbationLanesTable MakeLanesTable(std::integer_sequence<int, P...>) {
    return {&PixelLanes<Lanes, P + 1>::Counts...};
}

}  // namespace perturbation
