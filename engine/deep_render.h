#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "deep_view.h"
#include "dib_image.h"

struct DeepRenderOptions {
    // Skip iterations by bilinear approximation where it is valid (off: every step).
    bool approximation = true;
    // Where the reference orbit starts, in half pixels from the centre (x right, y up);
    // another reference gives the same counts, which tells glitches from the image.
    int32_t referenceRe = 0;
    int32_t referenceIm = 0;
};

// For the thread counts below: one per hardware thread.
inline constexpr int kDeepAllThreads = 0;

// Computes view (which must pass DeepViewProblem) into image from row rowsDone on,
// on `threads` threads of its own: the reference orbit first (on its own thread; for a
// Julia set the orbit of 0 alongside), then the rows from the top, rowsDone counting the
// complete rows from the top as they are finished. A stop is honoured after the rows in
// flight (a row finished under a stop is drawn but not counted); a later call resumes from
// rowsDone. Returns false when stopped, true when every row is done. An image that does not
// exist or has another size is left alone (false). When counts is not null it takes every
// pixel's count beside its colour (width x height, rows from the top), row by row with the
// image.
bool DeepRender(const DeepView& view, DibImage& image, std::atomic<int32_t>& rowsDone,
                const std::atomic<bool>& stop, int threads = kDeepAllThreads,
                const DeepRenderOptions& options = {}, uint32_t* counts = nullptr);

// Every pixel's count, rows from the top (raw output and checks). Same precondition.
std::vector<uint32_t> DeepCounts(const DeepView& view, int threads = kDeepAllThreads,
                                 const DeepRenderOptions& options = {});

// The steps a plain iteration takes for these counts: an escape costs the step that left
// the disc.
uint64_t PlainSteps(const std::vector<uint32_t>& counts, uint32_t limit);
