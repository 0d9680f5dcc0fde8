#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "deep_rows.h"
#include "deep_view.h"
#include "dib_image.h"
#include "render_worker.h"

// For the thread counts below: every helper of the render pool.
inline constexpr int kDeepAllThreads = kAllThreads;

// Computes view (which must pass DeepViewProblem) into image from row rowsDone on, with up
// to `threads` helpers of the render pool, and returns when it is done or stopped: the
// reference orbit first (for a Julia set the orbit of 0 beside it), then the rows from the top,
// rowsDone counting the complete rows from the top as they are finished. A stop is honoured inside
// the rows in flight, which end there partly drawn and are not counted; a later call resumes
// from rowsDone. Whoever sets stop while the rows are computed calls
// RenderPool::Shared().NotifyStop() after, which wakes the wait when no row is in flight. Returns
// false when stopped, true when every row is done. An image that does not exist or has another size
// is left alone (false). When counts is not null it takes every pixel's count beside its colour
// (width x height, rows from the top), row by row with the image.
bool DeepRender(const DeepView& view, DibImage& image, std::atomic<int32_t>& rowsDone,
                const std::atomic<bool>& stop, int threads = kDeepAllThreads,
                const DeepRenderOptions& options = {}, uint32_t* counts = nullptr);

// Every pixel's count, rows from the top (raw output and checks). Same precondition. When stop
// is given and set meanwhile, the counts end where the rows stopped. None when memory cannot
// hold the reference orbits (DeepRows::OutOfMemory).
std::vector<uint32_t> DeepCounts(const DeepView& view, int threads = kDeepAllThreads,
                                 const DeepRenderOptions& options = {},
                                 const std::atomic<bool>* stop = nullptr);

// The steps a plain iteration takes for these counts: an escape costs the step that left
// the disc.
uint64_t PlainSteps(const std::vector<uint32_t>& counts, uint32_t limit);
