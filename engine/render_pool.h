#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// The rows of one computation, as the pool hands them out and counts them: rows first ..
// end - 1 in order from the top, each to one helper, at most `helpers` of them at a time.
// After computing a row, the helper reads the stop request: a row finished while a stop was
// requested does not count as done, and no row is handed out once the request is seen.
//
// rowsDone is the count of complete rows from the top: the helpers advance it over the
// rows finished before any stop request, up to the job's hold row, which only the owner
// counts (after posting a notice for it, say).
class RowJob {
  public:
    RowJob(int32_t first, int32_t end, int helpers, const std::atomic<bool>& stop,
           std::atomic<int32_t>& rowsDone);
    virtual ~RowJob() = default;
    RowJob(const RowJob&) = delete;
    RowJob& operator=(const RowJob&) = delete;

    // What the rows need before any of them starts (a reference orbit, say), done on the
    // thread that waits for them; false when a stop request cut it short.
    virtual bool Prepare() { return true; }
    // Whether Prepare failed not for a stop but for want of memory.
    virtual bool OutOfMemory() const { return false; }
    // Computes row r on a helper thread; several rows of a job run at the same time.
    virtual void ComputeRow(int32_t r) = 0;

    int32_t First() const { return m_first; }
    int32_t End() const { return m_end; }
    bool StopRequested() const { return m_stop.load(std::memory_order_acquire); }

  private:
    friend class RenderPool;
    enum RowState : uint8_t { kPending, kDone, kDoneUnderStop };

    // Under the pool's mutex: rowsDone advanced as far as the helpers may take it.
    void CountLocked();
    // Under the pool's mutex: whether the owner waiting in WaitForHold can go on.
    bool HoldReachedLocked() const;
    bool StuckLocked() const;

    const int32_t m_first;
    const int32_t m_end;
    const int m_helpers;
    const std::atomic<bool>& m_stop;
    std::atomic<int32_t>& m_rowsDone;
    // Guarded by the pool's mutex.
    int32_t m_next;
    int32_t m_counted;
    int32_t m_hold;
    int m_working = 0;
    bool m_withdrawn = false;
    std::vector<RowState> m_rows;
    std::condition_variable m_changed;  // the owner may go on, or the last helper left
};

// Helper threads shared by every computation of the process, one per hardware thread (more
// when a computation asks for more). Helpers take rows from the computations under way,
// always from the one with the fewest helpers, so that computations running at the same
// time share the processor.
class RenderPool {
  public:
    // The pool of the process; it lives until the process ends.
    static RenderPool& Shared();

    explicit RenderPool(int threads);
    ~RenderPool();
    RenderPool(const RenderPool&) = delete;
    RenderPool& operator=(const RenderPool&) = delete;

    // Hands the job's rows to the helpers, which count them up to the row `hold` (end for
    // all of them). The job must stay alive until Withdraw returns.
    void Submit(RowJob& job, int32_t hold);
    // Waits until every row above the hold row is counted and the hold row is complete, and
    // returns true, or until a stop request keeps that from happening, and returns false
    // (the rows counted are then those complete before it). With the hold at the end, waits
    // until all rows are counted.
    bool WaitForHold(RowJob& job);
    // Counts the hold row, which must be complete, and moves the hold to `hold`.
    void Release(RowJob& job, int32_t hold);
    // Takes the job back: no helper starts a row of it any more, and no helper works on it
    // when this returns.
    void Withdraw(RowJob& job);
    // To be called after setting a job's stop request: wakes its WaitForHold, which may be
    // waiting for a row that will now never be handed out.
    void NotifyStop();

    int Threads() const;
    // Leaves `count` of the pool's threads idle whatever the computations ask for (at least
    // one helper still works), so that a program's GUI thread keeps a core to paint with
    // while documents compute. 0, the default, lets every helper work.
    void KeepThreadsFree(int count);

  private:
    void AddThreadsLocked(int count);
    void HelperLoop();
    RowJob* PickJobLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::vector<RowJob*> m_jobs;
    std::vector<std::thread> m_threads;
    int m_keepFree = 0;
    int m_busy = 0;  // helpers computing a row
    bool m_quit = false;
};
