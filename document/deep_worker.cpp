/*
 * Renders a deep view in the background and keeps each pixel's count beside the image. Start
 * launches a supervising thread, which runs the render in a second thread and wakes every 100 ms
 * to post progress. Stop raises the flag handed to the render, then joins. The row counter
 * survives a stop, so a later Start with the same image size resumes there.
 */
#include "deep_worker.h"

#include <algorithm>
#include <chrono>

#include "deep_render.h"

void DeepWorker::Start(const DeepView& view, DibImage& image, RenderNotifier* notifier) {
    // A run that ended by itself leaves its thread joinable, and assigning over a joinable
    // std::thread would terminate the program.
    if (m_thread.joinable())
        m_thread.join();
    const size_t pixels = size_t(view.width) * size_t(view.height);
    if (m_nRowsDone.load() == 0 || m_counts.size() != pixels || m_nWidth != view.width) {
        m_counts.assign(pixels, 0);
        m_nWidth = view.width;
        m_nRowsDone.store(0);
    }
    m_bStop.store(false);
    m_bRunning.store(true, std::memory_order_release);
    m_thread = std::thread(&DeepWorker::Run, this, view, &image, notifier);
}

void DeepWorker::Stop() {
    m_bStop.store(true);
    if (m_thread.joinable())
        m_thread.join();
    m_bRunning.store(false, std::memory_order_release);
}

void DeepWorker::Run(DeepView view, DibImage* image, RenderNotifier* notifier) {
    bool finished = false;
    std::thread render([&] {
        // hardware_concurrency may return 0, so the floor of 2 leaves at least one thread: 0 or 1
        // gives 1, 8 gives 7.
        const int threads = int(std::max(2u, std::thread::hardware_concurrency())) - 1;
        DeepRender(view, *image, m_nRowsDone, m_bStop, threads, {}, m_counts.data());
        std::lock_guard lock(m_mutex);
        finished = true;
        m_finished.notify_one();
    });
    int32_t reported = m_nRowsDone.load();
    {
        std::unique_lock lock(m_mutex);
        while (
            !m_finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; })) {
            const int32_t rows = m_nRowsDone.load();
            if (rows != reported && notifier) {
                reported = rows;
                notifier->PostRenderProgress();
            }
        }
    }
    render.join();
    if (notifier)
        notifier->PostRenderProgress();
    m_bRunning.store(false, std::memory_order_release);
}

std::optional<uint32_t> DeepWorker::CountAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nRowsDone.load(std::memory_order_acquire))
        return {};
    const size_t i = size_t(y) * size_t(m_nWidth) + size_t(x);
    return i < m_counts.size() ? std::optional<uint32_t>(m_counts[i]) : std::nullopt;
}
