/*
 * Computes a deep view row by row by perturbation: one or two orbits in high precision first, then
 * the pixels as small offsets from them. Prepare must succeed before any row is computed, since it
 * fills m_setup, which the rows then read together without a lock. The orbits go through
 * ComputeRows as a small job of their own, under the same stop flag as the image's rows. The
 * functions at the end put the memory that orbits may take into numbers and into a message.
 */
#include "deep_rows.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "language.h"
#include "message_format.h"
#include "render_worker.h"
#include "system_memory.h"

namespace {

DeepRowStatistics g_rowStatistics;

// Pixels this small need differences below what doubles hold.
constexpr int64_t kScaledBelowExponent = -400;

// A difference near 2^-400 squares to about 2^-800, still a normal double (they end near 2^-1022),
// so the limit leaves room for products.
bool Scaled(const DeepView& view) {
    return HalfPixel(view).Exponent() < kScaledBelowExponent;
}

// The bytes one point of a reference orbit takes with its share of the tables, whose levels
// hold about twice as many runs as the orbit has points.
uint64_t BytesPerPoint(const DeepView& view) {
    const uint64_t points = 2 * sizeof(CxD) + sizeof(double);
    // The FloatExp tables are counted only for views that need them, so a scaled view gets fewer
    // points out of the same budget.
    const uint64_t tables =
        2 * (sizeof(BlaStep<double>) + (Scaled(view) ? sizeof(BlaStep<FloatExp>) : 0));
    return points + tables;
}

// The reference orbits of a deep view as rows for the pool, so that a Julia set's two are
// computed at once: row 0 the reference's, row 1 that of 0.
class OrbitRows : public RowJob {
  public:
    OrbitRows(std::function<void(int32_t)> compute, int32_t orbits, int helpers,
              const std::atomic<bool>& stop, std::atomic<int32_t>& rowsDone)
        : RowJob(0, orbits, helpers, stop, rowsDone), m_compute(std::move(compute)) {}
    void ComputeRow(int32_t r) override { m_compute(r); }

  private:
    const std::function<void(int32_t)> m_compute;
};

}  // namespace

// The view and options are copied, but image, counts, data, stop, rowsDone, steps and kept are
// only referred to and must outlive the job. Without kept, the orbits live in m_own and go when
// this object does.
DeepRows::DeepRows(const DeepView& view, const DeepRenderOptions& options, DibImage* image,
                   uint32_t* counts, int32_t first, int helpers, const std::atomic<bool>& stop,
                   std::atomic<int32_t>& rowsDone, std::atomic<uint64_t>& steps, PixelData* data,
                   KeptOrbits* kept)
    : RowJob(first, view.height, helpers, stop, rowsDone),
      m_view(view),
      m_options(options),
      m_halfPixel(HalfPixel(view)),
      m_palette(view),
      m_image(image),
      m_counts(counts),
      m_data(data),
      m_steps(steps),
      m_stopRequest(stop),
      m_nHelpers(helpers),
      m_orbits(kept ? *kept : m_own) {}

bool DeepRows::Prepare() {
    const DeepView& v = m_view;
    const mpfr_prec_t bits = std::max(
        {v.centreRe.Bits(), v.centreIm.Bits(), DeepPrecisionBits(v.extent, v.width, v.height)});
    MpReal refRe(v.centreRe), refIm(v.centreIm), offset(96);
    // Widened before the offset is added, because mpfr_add rounds its result to the precision of
    // the target.
    refRe.SetBits(bits);
    refIm.SetBits(bits);
    offset.Set(m_halfPixel * FloatExp(double(m_options.referenceRe)));
    mpfr_add(refRe.get(), refRe.get(), offset.get(), MPFR_RNDN);
    offset.Set(m_halfPixel * FloatExp(double(m_options.referenceIm)));
    mpfr_add(refIm.get(), refIm.get(), offset.get(), MPFR_RNDN);

    // The farthest pixel from the reference, for the validity of the approximation.
    const double spanRe = double(v.width) + std::abs(double(m_options.referenceRe));
    const double spanIm = double(v.height) + std::abs(double(m_options.referenceIm));
    // Pixels of a Julia set share one constant, so their c does not differ from the reference's
    // and the bound is zero. Otherwise a 300 x 300 view with its reference at the centre gives
    // hypot(300, 300), about 424.3 half pixels, which covers the corner at (-300, -300).
    const FloatExp dcMax =
        v.isJulia ? FloatExp() : m_halfPixel * FloatExp(std::hypot(spanRe, spanIm));

    const MpReal zero(0.0, 64);
    const FloatExp pixel = m_halfPixel * FloatExp(2.0);
    const OrbitSpread own{pixel, v.isJulia ? 0u : 1u, !v.isJulia, m_options.lock};
    const OrbitSpread ofZero{pixel, 1, false, m_options.lock};
    // The Julia constant takes part in each step of the orbit, so its own bits count too.
    const mpfr_prec_t juliaBits = std::max({bits, v.juliaRe.Bits(), v.juliaIm.Bits()});
    // A Julia set's two orbits may grow at the same time, so each gets half: at 200 bytes a point,
    // a budget of 8 GB allows 40 million points, or 20 million for each of two.
    const size_t mostPoints =
        size_t(ReferenceMemoryBudget() / BytesPerPoint(v) / (v.isJulia ? 2 : 1));
    // Without a Julia set row 1 does not exist, so the second orbit counts as done from the start.
    bool primaryDone = false, criticalDone = !v.isJulia;
    // Runs on the pool's helpers and captures this function's locals by reference, which holds
    // because ComputeRows returns before they go. The two rows may run at once without a lock, as
    // each writes its own flag.
    auto orbit = [&](int32_t r) {
        // The orbit of the reference point, and for Julia sets that of 0.
        const bool primary = r == 0;
        // For the Mandelbrot set the orbit starts at 0 with the reference point as its c. For a
        // Julia set c is the constant in both rows, and only the start differs: the reference
        // point in row 0, 0 in row 1.
        const OrbitRequest request{
            .startRe = primary && v.isJulia ? refRe : zero,
            .startIm = primary && v.isJulia ? refIm : zero,
            .cRe = v.isJulia ? v.juliaRe : refRe,
            .cIm = v.isJulia ? v.juliaIm : refIm,
            .exponent = v.exponent,
            .maxIter = v.maxIter,
            .bits = v.isJulia ? juliaBits : bits,
            .spread = primary ? own : ofZero,
            .mostPoints = mostPoints,
            .julia = v.isJulia,
            .approximation = m_options.approximation,
            .scaled = Scaled(v),
            .dcMax = dcMax,
        };
        (primary ? primaryDone : criticalDone) =
            (primary ? m_orbits.primary : m_orbits.critical).Prepare(request, m_stopRequest);
    };
    // A counter of its own, so that finished orbits are not taken for finished rows of the image.
    std::atomic<int32_t> orbitsDone{0};
    OrbitRows orbits(orbit, v.isJulia ? 2 : 1, m_nHelpers, m_stopRequest, orbitsDone);
    ComputeRows(orbits, nullptr);
    if (!primaryDone || !criticalDone) {
        // Not stopped: an orbit reached the points memory holds.
        m_outOfMemory = !m_stopRequest.load();
        return false;
    }

    m_setup.exponent = v.exponent;
    m_setup.maxIter = v.maxIter;
    m_setup.julia = v.isJulia;
    m_setup.halfPixel = m_halfPixel;
    m_setup.stop = &m_stopRequest;
    m_setup.approximation = m_options.approximation;
    m_setup.scaled = Scaled(v);
    m_setup.primary = &m_orbits.primary.Orbit();
    // The Mandelbrot orbit already starts at 0, so it serves as both.
    m_setup.critical = v.isJulia ? &m_orbits.critical.Orbit() : m_setup.primary;
    return true;
}

// The reference's shift is taken off again here: with a width of 300 and referenceRe 10, column 0
// lies at -300 - 10 = -310.
CxD DeepRows::Offset(int32_t j, int32_t r) const {
    return {HalfPixelsRe(m_view, j) - m_options.referenceRe,
            HalfPixelsIm(m_view, r) - m_options.referenceIm};
}

void DeepRows::ComputeRow(int32_t r) {
    uint32_t* row = m_image ? m_image->Row(r) : nullptr;
    // Multiplied as size_t, since a pixel index may not fit in 32 bits.
    uint32_t* rowCounts = m_counts ? m_counts + size_t(r) * size_t(m_view.width) : nullptr;
    uint64_t steps = 0;
    g_rowStatistics.begun.fetch_add(1, std::memory_order_relaxed);
    // Without the data, the row's counts come several at once.
    std::vector<uint32_t> counts;
    if (!m_data && m_options.lanes) {
        std::vector<CxD> halfPixels(size_t(m_view.width));
        for (int32_t j = 0; j < m_view.width; ++j)
            halfPixels[size_t(j)] = Offset(j, r);
        counts.resize(halfPixels.size());
        // The whole row is computed before the loop below. A stop seen during it ends the loop at
        // its first pixel, so none of these counts is stored.
        PerturbedCounts(m_setup, halfPixels.data(), m_view.width, counts.data(), *m_options.lanes);
    }
    for (int32_t j = 0; j < m_view.width; ++j) {
        PointData d;
        const uint32_t n = m_data           ? PerturbedData(m_setup, Offset(j, r), d)
                           : counts.empty() ? PerturbedCount(m_setup, Offset(j, r))
                                            : counts[size_t(j)];
        // The pixel may have been cut short: the row ends here, and does not count (the
        // pool sees the request after it).
        if (m_stopRequest.load(std::memory_order_acquire)) {
            // Leaving before the stores keeps a count that was cut short out of the image, the
            // counts and the data. The steps of the row's earlier pixels are not added to the
            // total either.
            g_rowStatistics.cutShort.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        if (m_data) {
            const size_t i = m_data->Index(j, r);
            m_data->count[i] = n;
            m_data->fraction[i] = d.fraction;
            m_data->phase[i] = d.phase;
            m_data->deRe[i] = d.deRe;
            m_data->deIm[i] = d.deIm;
        }
        if (row)
            row[j] = m_palette(n);
        if (rowCounts)
            rowCounts[j] = n;
        steps += n + (n < m_view.maxIter);  // an escape costs the step that left the disc
    }
    // Added once a row, so that helpers do not contend for the shared total at every pixel.
    m_steps.fetch_add(steps, std::memory_order_relaxed);
}

// An orbit has one point more than its limit, the start included. The limit is widened to 64 bits
// before the 1 is added, so the sum cannot wrap.
uint64_t ReferenceBytesAtMost(const DeepView& view) {
    return (uint64_t(view.maxIter) + 1) * BytesPerPoint(view) * (view.isJulia ? 2 : 1);
}

uint64_t ReferenceMemoryBudget() {
    return AvailableMemory() / 2;
}

// 1500000 bytes give 2 and 2000000 also give 2. The remainder is tested rather than 999999 added
// first, which could overflow.
uint64_t Megabytes(uint64_t bytes) {
    return bytes / 1000000 + (bytes % 1000000 != 0);
}

std::string ReferenceMemoryText(const DeepView& view) {
    return Messages::Format(
        Messages::tr("Mémoire insuffisante pour l'orbite de référence à la limite de %1 "
                     "itérations : elle peut prendre jusqu'à %2 Mo, pour %3 Mo disponibles."),
        {std::to_string(view.maxIter), std::to_string(Megabytes(ReferenceBytesAtMost(view))),
         std::to_string(Megabytes(ReferenceMemoryBudget()))});
}

const DeepRowStatistics& DeepRowsSoFar() {
    return g_rowStatistics;
}
