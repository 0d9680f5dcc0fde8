#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "deep_palette.h"
#include "deep_view.h"
#include "dib_image.h"
#include "floatexp.h"
#include "kept_orbit.h"
#include "perturbation.h"
#include "pixel_data.h"
#include "render_pool.h"

struct DeepRenderOptions {
    // Skip iterations by bilinear approximation where it is valid (off: every step).
    bool approximation = true;
    // Where the reference orbit starts, in half pixels from the centre (x right, y up);
    // another reference gives the same counts, which tells glitches from the image.
    int32_t referenceRe = 0;
    int32_t referenceIm = 0;
    // The vector lanes that follow a row's pixels several at once (perturbation.h), or none:
    // one at a time, the way the lanes' counts are checked against.
    std::optional<VectorIsa> lanes = BestVectorIsa();
    // End the reference orbits where they come back to 0 (OrbitSpread::lock), or run them to
    // the limit, the way the ends' counts are checked against.
    bool lock = true;
};

// The rows of a deep view (which must pass DeepViewProblem), as the render pool's helpers
// compute them by perturbation. Prepare computes the reference orbit and its tables (for a
// Julia set also the orbit of 0, at the same time on another helper) before the rows, which
// then share them; kept, when given, holds the orbits and tables of the view computed before
// (which this one takes where they serve it) and keeps this view's. A row's colours go to image and
// its counts to counts (width x height, rows from the top), either of which may be null; steps adds
// the steps a plain iteration takes for them. data, when not null, takes every pixel's data
// (PerturbedData), Allocate()d at the view's size. A stop request is read after every pixel (after
// the row's lanes), and inside a pixel (or the lanes) every so many steps, so that a stop never
// waits for the rows in flight.
class DeepRows : public RowJob {
  public:
    DeepRows(const DeepView& view, const DeepRenderOptions& options, DibImage* image,
             uint32_t* counts, int32_t first, int helpers, const std::atomic<bool>& stop,
             std::atomic<int32_t>& rowsDone, std::atomic<uint64_t>& steps,
             PixelData* data = nullptr, KeptOrbits* kept = nullptr);
    bool Prepare() override;
    // The reference orbits would have kept more points than ReferenceMemoryBudget holds.
    bool OutOfMemory() const override { return m_outOfMemory; }
    void ComputeRow(int32_t r) override;

  private:
    // Pixel (j, r) from the reference point, in half pixels.
    CxD Offset(int32_t j, int32_t r) const;

    const DeepView m_view;
    const DeepRenderOptions m_options;
    const FloatExp m_halfPixel;
    const DeepPalette m_palette;
    DibImage* const m_image;
    uint32_t* const m_counts;
    PixelData* const m_data;
    std::atomic<uint64_t>& m_steps;
    const std::atomic<bool>& m_stopRequest;  // for the reference orbits
    const int m_nHelpers;
    KeptOrbits m_own;  // when none are given
    // Filled by Prepare, before the pool hands out any row.
    KeptOrbits& m_orbits;
    PerturbationSetup m_setup;
    bool m_outOfMemory = false;
};

// The bytes the reference orbits of a deep view take at most with their tables: every point to
// the limit, for one orbit (the Mandelbrot set) or two (a Julia set). An orbit that escapes, or
// ends after its period, keeps far fewer.
uint64_t ReferenceBytesAtMost(const DeepView& view);
// What the reference orbits may take while they grow: half of the memory the system has
// available, as images take at most half of the machine's. Beyond, they stop and the view is
// refused (DeepRows::OutOfMemory).
uint64_t ReferenceMemoryBudget();
// Megabytes (10^6 bytes), rounded up.
uint64_t Megabytes(uint64_t bytes);
// Why memory cannot hold view's reference orbits: the limit, what they may take, the budget.
std::string ReferenceMemoryText(const DeepView& view);

// Rows of deep views begun, and ended early by a stop request, since the process started
// (statistics that tell whether a stop was seen inside a row).
struct DeepRowStatistics {
    std::atomic<uint64_t> begun{0};
    std::atomic<uint64_t> cutShort{0};
};
const DeepRowStatistics& DeepRowsSoFar();
