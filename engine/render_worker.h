#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "dib_image.h"
#include "fractal_params.h"

// Receives the worker's progress notices. Called on the worker's thread: an implementation
// only posts (it never waits for the GUI thread), so a stop request is always honoured.
class RenderNotifier {
  public:
    virtual ~RenderNotifier() = default;
    virtual void PostRenderProgress() = 0;
};

// A document's render worker and the state it shares with the GUI thread. The worker fills
// the image from the top row down, one row at a time, and can be stopped after any row and
// resumed from m_nRowsDone.
class RenderWorker {
  public:
    RenderWorker() = default;
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;
    ~RenderWorker() { Stop(); }

    // Computes params into image from row m_nRowsDone on. The image must exist with
    // params' size, params must pass ParamsProblem with its kernel selected, and no worker
    // may be running. notifier may be null (no notices); it must outlive the worker.
    void Start(const FractalParams& params, DibImage& image, RenderNotifier* notifier);
    // Requests a stop and waits until the worker has ended; returns at once when none runs.
    void Stop();
    // Only asks the worker to stop after its current row; Stop still has to be called.
    void RequestStop() { m_bStopRequested.store(true, std::memory_order_release); }
    // Waits until the worker has ended by itself (or after a RequestStop).
    void Wait();
    bool IsRunning() const { return m_pWorker.load(std::memory_order_acquire) != nullptr; }

    // Complete rows from the top, 0 .. height. Written by the worker while it runs and by
    // the owner only while no worker runs.
    std::atomic<int32_t> m_nRowsDone{0};
    // While set, the worker posts no notice but the final one.
    std::atomic<bool> m_bQuiet{false};
    // Iteration steps performed since the owner last reset it, for statistics.
    std::atomic<uint64_t> m_nIterations{0};

  private:
    void Run(FractalParams params, DibImage* image, RenderNotifier* notifier);

    std::thread m_thread;
    // The running worker, or null; set before the thread starts, cleared by the worker as
    // its very last action.
    std::atomic<std::thread*> m_pWorker{nullptr};
    std::atomic<bool> m_bStopRequested{false};
};

// Computes every row of image from params on the calling thread's behalf and returns when
// it is done. Same preconditions as RenderWorker::Start; returns the iteration steps done.
uint64_t RenderImage(const FractalParams& params, DibImage& image);
