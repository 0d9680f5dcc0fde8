/*
 * Renders deep views by iterating pixels as small differences from a reference orbit. DeepScene is
 * prepared once and then only read through Count, so the threads of RunRows share it without a
 * lock. DeepRender turns the counts into colours and can go on from rowsDone after a stop, while
 * DeepCounts returns the bare counts and PlainSteps adds up the iterations they stand for.
 */
#include "deep_render.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>

#include "deep_palette.h"
#include "perturbation.h"
#include "reference_orbit.h"

namespace {

// Pixels this small need differences below what doubles hold.
constexpr int64_t kScaledBelowExponent = -400;

// The reference orbits of one image and their tables.
class DeepScene {
  public:
    DeepScene(const DeepView& view, const DeepRenderOptions& options)
        : m_view(view), m_options(options), m_halfPixel(HalfPixel(view)) {}

    // Computes the orbits, each on a thread of its own; false when stopped.
    bool Prepare(const std::atomic<bool>& stop);
    // Needs a Prepare that has succeeded, as m_setup receives its pointers to the orbits only at
    // the end of it.
    uint32_t Count(int32_t j, int32_t r) const;

  private:
    void BuildTables(ReferenceOrbit& orbit, FloatExp dcMax) const;

    // Held by reference, so the view must outlive the scene; the options are copied.
    const DeepView& m_view;
    const DeepRenderOptions m_options;
    const FloatExp m_halfPixel;
    ReferenceOrbit m_primary;
    ReferenceOrbit m_critical;  // Julia sets only
    PerturbationSetup m_setup;
};

bool DeepScene::Prepare(const std::atomic<bool>& stop) {
    const DeepView& v = m_view;
    const mpfr_prec_t bits = std::max(
        {v.centreRe.Bits(), v.centreIm.Bits(), DeepPrecisionBits(v.extent, v.width, v.height)});
    // The reference may lie some half pixels off the centre, so it is a copy. It gets its full
    // bits before the additions, because mpfr_add rounds to the precision of its target.
    MpReal refRe(v.centreRe), refIm(v.centreIm), offset(96);
    refRe.SetBits(bits);
    refIm.SetBits(bits);
    offset.Set(m_halfPixel * FloatExp(double(m_options.referenceRe)));
    mpfr_add(refRe.get(), refRe.get(), offset.get(), MPFR_RNDN);
    offset.Set(m_halfPixel * FloatExp(double(m_options.referenceIm)));
    mpfr_add(refIm.get(), refIm.get(), offset.get(), MPFR_RNDN);

    // The farthest pixel from the reference, for the validity of the approximation.
    const double spanRe = double(v.width) + std::abs(double(m_options.referenceRe));
    const double spanIm = double(v.height) + std::abs(double(m_options.referenceIm));
    // With the reference at the centre of a 640 by 480 image this is hypot(640, 480) = 800 half
    // pixels. In a Julia set the pixels differ in their start and not in the constant, so the
    // bound is 0.
    const FloatExp dcMax =
        v.isJulia ? FloatExp() : m_halfPixel * FloatExp(std::hypot(spanRe, spanIm));

    const MpReal zero(0.0, 64);
    const mpfr_prec_t juliaBits = std::max({bits, v.juliaRe.Bits(), v.juliaIm.Bits()});
    // criticalDone starts as true because only Julia sets compute a second orbit.
    bool primaryDone = false, criticalDone = true;
    auto primary = [&] {
        primaryDone = v.isJulia
                          ? ComputeReferenceOrbit(refRe, refIm, v.juliaRe, v.juliaIm, v.exponent,
                                                  v.maxIter, juliaBits, stop, m_primary.points)
                          : ComputeReferenceOrbit(zero, zero, refRe, refIm, v.exponent, v.maxIter,
                                                  bits, stop, m_primary.points);
        if (primaryDone)
            BuildTables(m_primary, dcMax);
    };
    if (v.isJulia) {
        std::thread other(primary);
        // Runs on the calling thread while the other one fills m_primary; the two write to
        // separate orbits and flags.
        criticalDone = ComputeReferenceOrbit(zero, zero, v.juliaRe, v.juliaIm, v.exponent,
                                             v.maxIter, juliaBits, stop, m_critical.points);
        if (criticalDone)
            BuildTables(m_critical, dcMax);
        // primaryDone and m_primary may be read here only after this join.
        other.join();
    } else {
        std::thread(primary).join();
    }
    if (!primaryDone || !criticalDone)
        return false;

    m_setup.exponent = v.exponent;
    m_setup.maxIter = v.maxIter;
    m_setup.julia = v.isJulia;
    m_setup.approximation = m_options.approximation;
    m_setup.scaled = m_halfPixel.Exponent() < kScaledBelowExponent;
    // These point into the scene itself, so a prepared scene must not be copied or moved.
    m_setup.primary = &m_primary;
    // Outside Julia sets the primary orbit already starts at 0 and serves as the critical one too.
    m_setup.critical = v.isJulia ? &m_critical : &m_primary;
    return true;
}

void DeepScene::BuildTables(ReferenceOrbit& orbit, FloatExp dcMax) const {
    if (!m_options.approximation)
        return;
    orbit.bla = BlaTable<double>(orbit.points.z, m_view.exponent, m_view.isJulia, dcMax.ToDouble());
    // The same test sets m_setup.scaled in Prepare; the two must agree, so that the FloatExp table
    // exists when scaled is set.
    if (m_halfPixel.Exponent() < kScaledBelowExponent)
        orbit.blaScaled =
            BlaTable<FloatExp>(orbit.points.z, m_view.exponent, m_view.isJulia, dcMax);
}

uint32_t DeepScene::Count(int32_t j, int32_t r) const {
    // The subtraction is done in half pixels, on numbers of ordinary size. The tiny pixel size
    // enters only as a factor, and the long digits of the centre are not needed.
    const Cx<FloatExp> offset{
        m_halfPixel * FloatExp(HalfPixelsRe(m_view, j) - m_options.referenceRe),
        m_halfPixel * FloatExp(HalfPixelsIm(m_view, r) - m_options.referenceIm)};
    return PerturbedCount(m_setup, offset);
}

// Computes rows first .. height - 1 on `threads` threads, rows handed out from the top;
// after each row that was finished without a stop, advances rowsDone over the complete rows.
void RunRows(int32_t height, int threads, std::atomic<int32_t>& rowsDone,
             const std::atomic<bool>& stop, const std::function<void(int32_t)>& computeRow) {
    // A resumed render starts at the first incomplete row. Rows that were finished beyond it
    // before the stop are computed again, since done starts out empty.
    std::atomic<int32_t> nextRow{rowsDone.load()};
    std::mutex doneMutex;
    std::vector<bool> done(size_t(height), false);
    auto work = [&] {
        while (!stop.load(std::memory_order_acquire)) {
            const int32_t r = nextRow.fetch_add(1);
            if (r >= height)
                return;
            computeRow(r);
            if (stop.load(std::memory_order_acquire))
                return;
            std::lock_guard lock(doneMutex);
            done[size_t(r)] = true;
            // Rows can finish out of order: with rows 0 and 2 done the frontier stands at 1, and
            // finishing row 1 moves it to 3.
            int32_t frontier = rowsDone.load(std::memory_order_relaxed);
            while (frontier < height && done[size_t(frontier)])
                ++frontier;
            // The release store comes after the pixels of these rows, so a thread that loads
            // rowsDone with acquire sees them complete.
            rowsDone.store(frontier, std::memory_order_release);
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; one thread is used then.
    const int count =
        threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works as well.
    for (int i = 1; i < count; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread& t : workers)
        t.join();
}

}  // namespace

bool DeepRender(const DeepView& view, DibImage& image, std::atomic<int32_t>& rowsDone,
                const std::atomic<bool>& stop, int threads, const DeepRenderOptions& options,
                uint32_t* counts) {
    if (!image.IsValid() || image.Width() != view.width || image.Height() != view.height)
        return false;
    // Returns before the costly orbits when no row is left.
    if (rowsDone.load() >= view.height)
        return true;
    DeepScene scene(view, options);
    if (!scene.Prepare(stop))
        return false;
    const DeepPalette palette(view);
    RunRows(view.height, threads, rowsDone, stop, [&](int32_t r) {
        uint32_t* row = image.Row(r);
        // On a resume, counts receives only the rows computed in this call. The factors are
        // widened first so that the product cannot overflow 32 bits.
        uint32_t* rowCounts = counts ? counts + size_t(r) * size_t(view.width) : nullptr;
        for (int32_t j = 0; j < view.width; ++j) {
            const uint32_t n = scene.Count(j, r);
            row[j] = palette(n);
            if (rowCounts)
                rowCounts[j] = n;
        }
    });
    // A stop that arrives after the last row was recorded still gives true.
    return rowsDone.load() == view.height;
}

std::vector<uint32_t> DeepCounts(const DeepView& view, int threads,
                                 const DeepRenderOptions& options) {
    std::vector<uint32_t> counts(size_t(view.width) * size_t(view.height));
    // Stays false, so RunRows goes through to the last row.
    const std::atomic<bool> stop{false};
    std::atomic<int32_t> rowsDone{0};
    DeepScene scene(view, options);
    scene.Prepare(stop);
    RunRows(view.height, threads, rowsDone, stop, [&](int32_t r) {
        for (int32_t j = 0; j < view.width; ++j)
            counts[size_t(r) * size_t(view.width) + size_t(j)] = scene.Count(j, r);
    });
    return counts;
}

// An escaped point adds one step more than its count, a point at the limit just its count: with
// limit 64, counts of 10 and 64 give 11 + 64 = 75.
uint64_t PlainSteps(const std::vector<uint32_t>& counts, uint32_t limit) {
    uint64_t steps = 0;
    for (const uint32_t n : counts)
        steps += n + (n < limit);
    return steps;
}
