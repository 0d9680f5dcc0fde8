#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "deep_view.h"
#include "dib_image.h"
#include "render_worker.h"

// A document's worker for deep views, with the notices, stop and resume of RenderWorker: the
// image fills from the top row down, m_nRowsDone counts the complete rows from the top, and
// a stopped worker resumes from there. The notifier hears of new rows about ten times a
// second and once at the end.
class DeepWorker {
  public:
    DeepWorker() = default;
    DeepWorker(const DeepWorker&) = delete;
    DeepWorker& operator=(const DeepWorker&) = delete;
    ~DeepWorker() { Stop(); }

    // Computes view (which must pass DeepViewProblem) into image, of its size, from row
    // m_nRowsDone on, on every hardware thread but one, which stays with the thread that
    // paints. No worker may be running; notifier must outlive the worker.
    void Start(const DeepView& view, DibImage& image, RenderNotifier* notifier);
    // Requests a stop and waits until the worker has ended; returns at once when none runs.
    void Stop();
    bool IsRunning() const { return m_bRunning.load(std::memory_order_acquire); }
    // The count of pixel (x, y), (0, 0) at the top left, once its row is complete (rows are
    // never written again then, so any thread may read them while the worker runs).
    std::optional<uint32_t> CountAt(int32_t x, int32_t y) const;

    std::atomic<int32_t> m_nRowsDone{0};

  private:
    void Run(DeepView view, DibImage* image, RenderNotifier* notifier);

    // Every pixel's count, rows from the top, beside the image's colours.
    std::vector<uint32_t> m_counts;
    int32_t m_nWidth = 0;
    std::thread m_thread;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::condition_variable m_finished;
};
