#include "render_pool.h"

#include <algorithm>

RowJob::RowJob(int32_t first, int32_t end, int helpers, const std::atomic<bool>& stop,
               std::atomic<int32_t>& rowsDone)
    : m_first(first),
      m_end(end),
      m_helpers(std::max(helpers, 1)),
      m_stop(stop),
      m_rowsDone(rowsDone),
      m_next(first),
      m_counted(first),
      m_hold(end),
      m_rows(size_t(std::max(end - first, 0)), kPending) {}

void RowJob::CountLocked() {
    const int32_t counted = m_counted;
    while (m_counted < m_hold && m_rows[size_t(m_counted - m_first)] == kDone)
        ++m_counted;
    if (m_counted != counted)
        m_rowsDone.store(m_counted, std::memory_order_release);
}

bool RowJob::HoldReachedLocked() const {
    return m_counted == m_hold && (m_hold == m_end || m_rows[size_t(m_hold - m_first)] != kPending);
}

// Whether the next row to count will never count: finished under a stop request, or not
// handed out before the request was seen. Once a helper has seen the request under the lock,
// no row is handed out any more, so a row not handed out by then never will be.
bool RowJob::StuckLocked() const {
    if (m_counted == m_end)
        return false;
    const RowState state = m_rows[size_t(m_counted - m_first)];
    return state == kDoneUnderStop || (state == kPending && m_counted >= m_next && StopRequested());
}

RenderPool& RenderPool::Shared() {
    // Never destroyed: a worker that some static object stops at exit must still find it.
    static RenderPool* pool =
        new RenderPool(int(std::max(std::thread::hardware_concurrency(), 1u)));
    return *pool;
}

RenderPool::RenderPool(int threads) {
    std::lock_guard lock(m_mutex);
    AddThreadsLocked(std::max(threads, 1));
}

RenderPool::~RenderPool() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

int RenderPool::Threads() const {
    std::lock_guard lock(m_mutex);
    return int(m_threads.size());
}

void RenderPool::KeepThreadsFree(int count) {
    {
        std::lock_guard lock(m_mutex);
        m_keepFree = std::max(count, 0);
    }
    m_work.notify_all();
}

void RenderPool::AddThreadsLocked(int count) {
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back(&RenderPool::HelperLoop, this);
}

void RenderPool::Submit(RowJob& job, int32_t hold) {
    {
        std::lock_guard lock(m_mutex);
        job.m_hold = hold;
        if (job.m_helpers > int(m_threads.size()))
            AddThreadsLocked(job.m_helpers - int(m_threads.size()));
        m_jobs.push_back(&job);
    }
    m_work.notify_all();
}

bool RenderPool::WaitForHold(RowJob& job) {
    std::unique_lock lock(m_mutex);
    job.m_changed.wait(lock, [&] { return job.HoldReachedLocked() || job.StuckLocked(); });
    return job.HoldReachedLocked() &&
           (job.m_hold == job.m_end ||
            job.m_rows[size_t(job.m_hold - job.m_first)] == RowJob::kDone);
}

void RenderPool::Release(RowJob& job, int32_t hold) {
    std::lock_guard lock(m_mutex);
    job.m_counted = job.m_hold + 1;
    job.m_rowsDone.store(job.m_counted, std::memory_order_release);
    job.m_hold = hold;
    job.CountLocked();
}

void RenderPool::Withdraw(RowJob& job) {
    std::unique_lock lock(m_mutex);
    std::erase(m_jobs, &job);
    job.m_withdrawn = true;
    job.m_changed.wait(lock, [&] { return job.m_working == 0; });
}

void RenderPool::NotifyStop() {
    std::lock_guard lock(m_mutex);
    for (RowJob* job : m_jobs)
        job->m_changed.notify_all();
}

// The job to help next: among those with rows left and room for a helper, the one with the
// fewest helpers; null when there is none.
RowJob* RenderPool::PickJobLocked() {
    if (m_busy >= std::max(int(m_threads.size()) - m_keepFree, 1))
        return nullptr;
    RowJob* best = nullptr;
    for (RowJob* job : m_jobs) {
        if (job->m_next >= job->m_end || job->m_working >= job->m_helpers || job->StopRequested()) {
            continue;
        }
        if (!best || job->m_working < best->m_working)
            best = job;
    }
    return best;
}

void RenderPool::HelperLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        RowJob* job = nullptr;
        m_work.wait(lock, [&] { return m_quit || (job = PickJobLocked()) != nullptr; });
        if (m_quit)
            return;
        const int32_t r = job->m_next++;
        ++job->m_working;
        ++m_busy;
        lock.unlock();
        job->ComputeRow(r);
        const bool underStop = job->StopRequested();
        lock.lock();
        job->m_rows[size_t(r - job->m_first)] = underStop ? RowJob::kDoneUnderStop : RowJob::kDone;
        --job->m_working;
        --m_busy;
        job->CountLocked();
        // Only when the owner can go on, so that it is not woken for every row; under the
        // lock, since the job may be destroyed as soon as the lock is released.
        if (job->HoldReachedLocked() || job->StuckLocked() ||
            (job->m_withdrawn && job->m_working == 0)) {
            job->m_changed.notify_all();
        }
    }
}
