#include "render_worker.h"

#include "palette.h"

void RenderWorker::Start(const FractalParams& params, DibImage& image, RenderNotifier* notifier) {
    if (m_thread.joinable())
        m_thread.join();  // a worker that ended by itself
    m_pWorker.store(&m_thread, std::memory_order_release);
    m_thread = std::thread(&RenderWorker::Run, this, params, &image, notifier);
}

void RenderWorker::Stop() {
    if (!m_thread.joinable())
        return;
    RequestStop();
    m_thread.join();
    m_bStopRequested.store(false, std::memory_order_release);
}

void RenderWorker::Wait() {
    if (m_thread.joinable())
        m_thread.join();
    m_bStopRequested.store(false, std::memory_order_release);
}

void RenderWorker::Run(FractalParams P, DibImage* image, RenderNotifier* notifier) {
    const double W = P.width;
    const double H = P.height;
    const double dx = P.x2 - P.x1;
    const double dy = P.y2 - P.y1;
    P.maxIter = MaxIterations(P.quality);
    const int32_t start = m_nRowsDone.load(std::memory_order_relaxed);
    const Palette palette = MakePalette(P);

    // The imaginary part is carried down by subtracting dy once per row, so row r is
    // sampled at its lower edge: the bottom row at y1, the top one a row below y2.
    const double invH = 1.0 / H;
    double T = double(P.height - start - 1) * dy;
    bool stopped = false;
    for (int32_t r = start; r < P.height; ++r) {
        P.pointIm = invH * T + P.y1;
        const double invW = 1.0 / W;
        uint32_t* row = image->Row(r);
        uint64_t steps = 0;
        for (int32_t j = 0; j < P.width; ++j) {
            P.pointRe = (j * invW) * dx + P.x1;
            const uint32_t n = P.kernel(P);
            row[j] = palette[n];
            steps += n + (n < P.maxIter);  // an escape costs the step that left the disc
        }
        m_nIterations.fetch_add(steps, std::memory_order_relaxed);
        // A row drawn under a stop request is complete but not counted.
        if (m_bStopRequested.load(std::memory_order_acquire)) {
            stopped = true;
            break;
        }
        if (notifier && !m_bQuiet.load(std::memory_order_relaxed) && r % 10 == 0) {
            notifier->PostRenderProgress();
        }
        T = T - dy;
        m_nRowsDone.store(r + 1, std::memory_order_release);
    }
    if (!stopped && m_bStopRequested.load(std::memory_order_acquire))
        stopped = true;
    if (!stopped && notifier)
        notifier->PostRenderProgress();
    m_pWorker.store(nullptr, std::memory_order_release);
}

uint64_t RenderImage(const FractalParams& params, DibImage& image) {
    RenderWorker worker;
    worker.Start(params, image, nullptr);
    worker.Wait();
    return worker.m_nIterations.load();
}
