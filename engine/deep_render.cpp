/*
 * Runs a deep view's rows on the render pool, either into an image that a later call can resume or
 * into a bare vector of counts. Both ways wrap the work in a DeepRows and hand it to ComputeRows.
 */
#include "deep_render.h"

bool DeepRender(const DeepView& view, DibImage& image, std::atomic<int32_t>& rowsDone,
                const std::atomic<bool>& stop, int threads, const DeepRenderOptions& options,
                uint32_t* counts) {
    if (!image.IsValid() || image.Width() != view.width || image.Height() != view.height)
        return false;
    std::atomic<uint64_t> steps{0};
    DeepRows rows(view, options, &image, counts, rowsDone.load(), PoolHelpers(threads), stop,
                  rowsDone, steps);
    ComputeRows(rows, nullptr);
    return rowsDone.load() == view.height;
}

std::vector<uint32_t> DeepCounts(const DeepView& view, int threads,
                                 const DeepRenderOptions& options, const std::atomic<bool>* stop) {
    std::vector<uint32_t> counts(size_t(view.width) * size_t(view.height));
    const std::atomic<bool> never{false};
    std::atomic<int32_t> rowsDone{0};
    std::atomic<uint64_t> steps{0};
    DeepRows rows(view, options, nullptr, counts.data(), 0, PoolHelpers(threads),
                  stop ? *stop : never, rowsDone, steps);
    ComputeRows(rows, nullptr);
    // Running out of memory gives an empty vector; a stop still gives the full size, with zeros
    // where no pixel was reached.
    if (rows.OutOfMemory())
        return {};
    return counts;
}

// With a limit of 100, the counts 5 and 100 give 6 + 100 = 106 steps.
uint64_t PlainSteps(const std::vector<uint32_t>& counts, uint32_t limit) {
    uint64_t steps = 0;
    for (const uint32_t n : counts)
        steps += n + (n < limit);
    return steps;
}
