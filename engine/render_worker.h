#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "dib_image.h"
#include "fractal_params.h"
#include "fractal_view.h"
#include "kernels.h"
#include "pixel_data.h"
#include "render_pool.h"

struct KeptOrbits;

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

// The helpers a computation asking for `threads` gets at most.
int PoolHelpers(int threads);

// Computes job's rows on the shared render pool and returns when they are done or stopped,
// waiting for them on the calling thread: job.Prepare first, then the rows. When notifier is
// not null, it posts a notice before each of the rows 0, 10, 20 ... from the first on is
// counted and one at the end. Returns true when every row is counted and no stop was
// requested.
bool ComputeRows(RowJob& job, RenderNotifier* notifier);

// A document's render worker and the state it shares with the GUI thread. The worker hands
// the rows of a view, deep or not, to the helpers of the process's render pool and counts
// them in order: the image fills from the top row down, m_nRowsDone is the number of
// complete rows from the top, and the worker can be stopped after the rows in flight and
// resumed from m_nRowsDone. A deep view's reference orbit is computed before its rows,
// and its counts are kept for CountAt.
class RenderWorker {
  public:
    RenderWorker() = default;
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;
    ~RenderWorker();

    // Computes view into image from row m_nRowsDone on, with up to `threads` helpers at a
    // time. The image must exist with view's size, view must pass its Problem, and no worker
    // may be running. notifier may be null (no notices); it must outlive the worker. A deep
    // view whose counts are not kept at this size starts again from row 0. data, when not
    // null, takes every pixel's data (pixel_data.h) beside its colour, the image's colours
    // staying those of the counts: it must be Allocate()d at the image's size (data of
    // another size is left alone) and outlive the run. Each row of its planes is written by
    // the helper that computes the row, before the row counts in m_nRowsDone; as in the
    // image, the rows above the first one computed keep what they hold.
    void Start(const FractalView& view, DibImage& image, RenderNotifier* notifier,
               int threads = kAllThreads, PixelData* data = nullptr);
    // The same for a record, which must pass ParamsProblem: by the vector kernels of its
    // exponent and kind, or point by point by kernel when one is given (a caller's own).
    void Start(const FractalParams& params, DibImage& image, RenderNotifier* notifier,
               int threads = kAllThreads, IterationKernel kernel = nullptr);
    // Requests a stop and waits until the worker has ended; returns at once when none runs.
    void Stop();
    // Only asks the worker to stop after the rows in flight; Stop still has to be called.
    // Callable from any thread, also from a kernel the worker runs.
    void RequestStop();
    // Waits until the worker has ended by itself (or after a RequestStop).
    void Wait();
    bool IsRunning() const { return m_bRunning.load(std::memory_order_acquire); }
    // Whether the last computation ended, before any row, because memory could not hold its
    // deep view's reference orbits (see ReferenceMemoryBudget); a notice follows.
    bool OutOfMemory() const { return m_bOutOfMemory.load(std::memory_order_acquire); }
    // The count of pixel (x, y) of the last deep view started, (0, 0) at the top left, once
    // its row is counted; nothing for a record. Rows are never written again once counted,
    // so any thread may call this while the worker runs.
    std::optional<uint32_t> CountAt(int32_t x, int32_t y) const;

    // Complete rows from the top, 0 .. height. Written by the worker (through its helpers)
    // while it runs and by the owner only while no worker runs.
    std::atomic<int32_t> m_nRowsDone{0};
    // Iteration steps of the plain kernel for the pixels computed since the owner last reset
    // it (for a deep view, those it would take for the counts), for statistics.
    std::atomic<uint64_t> m_nIterations{0};

  private:
    // Waits until no job is left, so that a new one may be made.
    void WaitIdle();
    void StartRecord(const FractalParams& params, DibImage& image, RenderNotifier* notifier,
                     int threads, IterationKernel kernel, PixelData* data);
    void StartJob(std::unique_ptr<RowJob> job, RenderNotifier* notifier);
    void Run();

    // Every pixel's count of a deep view, rows from the top; empty for a record. Resized
    // only while no worker runs.
    std::vector<uint32_t> m_counts;
    int32_t m_nCountsWidth = 0;
    // The job in hand and its notifier, guarded by m_mutex: set by Start, cleared by the
    // worker's thread when the job has ended.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::unique_ptr<RowJob> m_job;
    RenderNotifier* m_pNotifier = nullptr;
    bool m_bQuit = false;
    // Whether a job runs: set by Start, cleared by the worker's thread as its very last
    // action on the job.
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStopRequested{false};
    std::atomic<bool> m_bOutOfMemory{false};
    std::thread m_thread;
};

// Computes every row of image from view with up to `threads` helpers of the render pool and
// returns when it is done. Same preconditions as RenderWorker::Start; returns the iteration
// steps done (for a deep view, those a plain iteration takes for its counts).
// rowsDone, when given, counts the complete rows from the top as they are finished, for a
// progress shown from another thread. data, as for RenderWorker::Start, takes every pixel's
// data. kept, for a deep view, takes the reference orbits of the one computed before where
// they serve and keeps this one's for the next (DeepRows). Nothing when memory cannot hold a
// deep view's reference orbits (DeepRows::OutOfMemory).
std::optional<uint64_t> RenderImage(const FractalView& view, DibImage& image,
                                    int threads = kAllThreads,
                                    std::atomic<int32_t>* rowsDone = nullptr,
                                    PixelData* data = nullptr, KeptOrbits* kept = nullptr);
// The same for a record, by the vector kernels or by kernel as RenderWorker::Start has it.
uint64_t RenderImage(const FractalParams& params, DibImage& image, int threads = kAllThreads,
                     IterationKernel kernel = nullptr, std::atomic<int32_t>* rowsDone = nullptr);
