#include "deep_worker.h"

#include <chrono>

#include "deep_render.h"

void DeepWorker::Start(const DeepView& view, DibImage& image, RenderNotifier* notifier) {
    if (m_thread.joinable())
        m_thread.join();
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
        DeepRender(view, *image, m_nRowsDone, m_bStop);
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
