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

// For the thread counts below: every helper of the render pool, which has one per hardware
// thread (more only after a computation asked for more).
inline constexpr int kAllThreads = 0;

// A document's render worker and the state it shares with the GUI thread. The worker hands
// the rows to the helpers of the process's render pool and counts them in order: the image
// fills from the top row down, m_nRowsDone is the number of complete rows from the top, and
// the worker can be stopped after the rows in flight and resumed from m_nRowsDone.
class RenderWorker {
  public:
    RenderWorker() = default;
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;
    ~RenderWorker() { Stop(); }

    // Computes params into image from row m_nRowsDone on, with up to `threads` helpers at a
    // time. The image must exist with params' size, params must pass ParamsProblem with its
    // kernel selected, and no worker may be running. notifier may be null (no notices); it
    // must outlive the worker.
    void Start(const FractalParams& params, DibImage& image, RenderNotifier* notifier,
               int threads = kAllThreads);
    // Requests a stop and waits until the worker has ended; returns at once when none runs.
    void Stop();
    // Only asks the worker to stop after the rows in flight; Stop still has to be called.
    // Callable from any thread, also from a kernel the worker runs.
    void RequestStop();
    // Waits until the worker has ended by itself (or after a RequestStop).
    void Wait();
    bool IsRunning() const { return m_pWorker.load(std::memory_order_acquire) != nullptr; }

    // Complete rows from the top, 0 .. height. Written by the worker (through its helpers)
    // while it runs and by the owner only while no worker runs.
    std::atomic<int32_t> m_nRowsDone{0};
    // While set, the worker posts no notice but the final one.
    std::atomic<bool> m_bQuiet{false};
    // Iteration steps of the plain kernel for the pixels computed since the owner last reset
    // it, for statistics.
    std::atomic<uint64_t> m_nIterations{0};

  private:
    void Run(FractalParams params, DibImage* image, RenderNotifier* notifier, int threads);

    std::thread m_thread;
    // The running worker, or null; set before the thread starts, cleared by the worker as
    // its very last action.
    std::atomic<std::thread*> m_pWorker{nullptr};
    std::atomic<bool> m_bStopRequested{false};
};

// Computes every row of image from params with up to `threads` helpers and returns when it
// is done. Same preconditions as RenderWorker::Start; returns the iteration steps done.
uint64_t RenderImage(const FractalParams& params, DibImage& image, int threads = kAllThreads);
