#include "view_render.h"

#include <vector>

#include "deep_render.h"

namespace {

// Tells the rows of a record's worker to whoever watches them; the worker posts a notice
// every few rows and after the last.
class RowsReported : public RenderNotifier {
  public:
    RowsReported(const RenderWorker& worker, std::atomic<int32_t>& rowsDone)
        : m_worker(worker), m_rowsDone(rowsDone) {}
    void PostRenderProgress() override { m_rowsDone.store(m_worker.m_nRowsDone.load()); }

  private:
    const RenderWorker& m_worker;
    std::atomic<int32_t>& m_rowsDone;
};

}  // namespace

uint64_t RenderView(const FractalView& view, DibImage& image, int threads,
                    std::atomic<int32_t>* rowsDone) {
    if (view.IsDeep()) {
        std::atomic<int32_t> rows{0};
        const std::atomic<bool> stop{false};
        std::vector<uint32_t> counts(image.PixelCount());
        DeepRender(view.Deep(), image, rowsDone ? *rowsDone : rows, stop, threads, {},
                   counts.data());
        return PlainSteps(counts, view.Deep().maxIter);
    }
    RenderWorker worker;
    std::atomic<int32_t> rows{0};
    RowsReported reported(worker, rowsDone ? *rowsDone : rows);
    worker.Start(view.Record(), image, rowsDone ? &reported : nullptr, threads);
    worker.Wait();
    return worker.m_nIterations.load();
}
