/*
 * Checks how the pool deals out rows to its helper threads, using a job that records its rows and
 * how many run at once. A job is submitted with a hold row: WaitForHold returns true once the work
 * up to that row is ready and false after a stop, and Release moves the hold on. Withdraw comes
 * before the job is destroyed or its list is read without the lock. rowsDone counts finished rows
 * from the top without gaps.
 */
#include "render_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records the rows it computes, and how many helpers work on it at once.
class RecordingJob : public RowJob {
  public:
    // RowJob is constructed before stop and rowsDone, so its constructor may bind them but must
    // not read them.
    RecordingJob(int32_t first, int32_t end, int helpers, std::chrono::microseconds rowTime)
        : RowJob(first, end, helpers, stop, rowsDone), rowsDone(first), rowTime(rowTime) {}

    void ComputeRow(int32_t r) override {
        const int now = ++working;
        int seen = mostAtOnce.load();
        // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends once
        // another thread has stored a value at least as large.
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
        }
        {
            // Held just for the push. Holding it through the sleep would make the rows run one at
            // a time and hide how many overlap.
            std::lock_guard lock(mutex);
            started.push_back(r);
        }
        std::this_thread::sleep_for(rowTime);
        --working;
    }

    size_t Started() {
        std::lock_guard lock(mutex);
        return started.size();
    }

    std::atomic<bool> stop{false};
    std::atomic<int32_t> rowsDone;
    const std::chrono::microseconds rowTime;
    std::atomic<int> working{0};
    std::atomic<int> mostAtOnce{0};
    std::mutex mutex;
    std::vector<int32_t> started;
};

}  // namespace

TEST(RenderPool, EveryRowOnceFromTheTopAndNoMoreHelpersThanAsked) {
    RenderPool pool(4);
    for (int helpers : {1, 2, 4}) {
        RecordingJob job(3, 40, helpers, 200us);
        pool.Submit(job, 40);
        EXPECT_TRUE(pool.WaitForHold(job));
        EXPECT_EQ(job.rowsDone.load(), 40);
        pool.Withdraw(job);
        EXPECT_LE(job.mostAtOnce.load(), helpers);
        std::vector<int32_t> expected;
        for (int32_t r = 3; r < 40; ++r)
            expected.push_back(r);
        // One helper takes the rows strictly in turn; several may record them in another order, so
        // those are compared after sorting.
        if (helpers == 1) {
            EXPECT_EQ(job.started, expected);
        }
        std::sort(job.started.begin(), job.started.end());
        EXPECT_EQ(job.started, expected);
    }
}

TEST(RenderPool, HelpersCountUpToTheHoldRowOnly) {
    RenderPool pool(3);
    RecordingJob job(0, 30, 3, 0us);
    pool.Submit(job, 7);
    EXPECT_TRUE(pool.WaitForHold(job));
    // Row 7 is complete but waits for its owner; the rows after it may be finished too.
    EXPECT_EQ(job.rowsDone.load(), 7);
    pool.Release(job, 20);
    EXPECT_TRUE(pool.WaitForHold(job));
    EXPECT_EQ(job.rowsDone.load(), 20);
    pool.Release(job, 30);
    EXPECT_TRUE(pool.WaitForHold(job));
    EXPECT_EQ(job.rowsDone.load(), 30);
    pool.Withdraw(job);
}

TEST(RenderPool, JobsRunningAtOnceShareTheHelpers) {
    RenderPool pool(2);
    RecordingJob first(0, 30, 2, 2ms), second(0, 30, 2, 2ms);
    pool.Submit(first, 30);
    // With hold row 0 the wait ends once that row is computed, so it shows how soon this job gets
    // a helper.
    pool.Submit(second, 0);
    // The second job does not wait for the first one to finish.
    EXPECT_TRUE(pool.WaitForHold(second));
    EXPECT_LT(first.Started(), 15u);
    pool.Release(second, 30);
    EXPECT_TRUE(pool.WaitForHold(first));
    EXPECT_TRUE(pool.WaitForHold(second));
    pool.Withdraw(first);
    pool.Withdraw(second);
}

TEST(RenderPool, StopEndsTheJobAfterTheRowsInFlight) {
    RenderPool pool(3);
    RecordingJob job(0, 1000, 3, 1ms);
    pool.Submit(job, 5);
    EXPECT_TRUE(pool.WaitForHold(job));
    pool.Release(job, 1000);
    // Set before NotifyStop, so that a thread woken by the call finds the flag set.
    job.stop = true;
    pool.NotifyStop();
    // Rows not handed out before the stop never count, and the wait ends.
    EXPECT_FALSE(pool.WaitForHold(job));
    pool.Withdraw(job);
    EXPECT_EQ(job.working.load(), 0);
    const size_t started = job.Started();
    EXPECT_LT(started, 1000u);
    // Row 5 was already complete at the hold, so the release counts rows 0 to 5 at least. A row
    // finished below a gap is started but not counted.
    EXPECT_GE(job.rowsDone.load(), 6);
    EXPECT_LE(size_t(job.rowsDone.load()), started);
    // Gives a helper that missed the stop time to start another row and be noticed.
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(job.Started(), started);
}

// With threads kept free, the jobs under way together never have more helpers at once than
// the rest; and a pool of one thread still works.
TEST(RenderPool, ThreadsKeptFreeStayIdle) {
    std::atomic<int> working{0}, mostAtOnce{0};
    // Both jobs update the same two counters, so the peak covers the whole pool; the counters
    // inherited from RecordingJob see one job each.
    struct CountingJob : RecordingJob {
        CountingJob(std::atomic<int>& w, std::atomic<int>& m)
            : RecordingJob(0, 40, 4, 1ms), all(w), most(m) {}
        void ComputeRow(int32_t r) override {
            const int now = ++all;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            RecordingJob::ComputeRow(r);
            --all;
        }
        std::atomic<int>& all;
        std::atomic<int>& most;
    };
    RenderPool pool(4);
    pool.KeepThreadsFree(1);
    // Each job may use four helpers, so the limit comes from the pool alone: 4 - 1 = 3.
    CountingJob first(working, mostAtOnce), second(working, mostAtOnce);
    pool.Submit(first, 40);
    pool.Submit(second, 40);
    EXPECT_TRUE(pool.WaitForHold(first));
    EXPECT_TRUE(pool.WaitForHold(second));
    pool.Withdraw(first);
    pool.Withdraw(second);
    EXPECT_LE(mostAtOnce.load(), 3);

    RenderPool single(1);
    single.KeepThreadsFree(1);
    RecordingJob job(0, 5, 1, 0us);
    single.Submit(job, 5);
    EXPECT_TRUE(single.WaitForHold(job));
    single.Withdraw(job);
    EXPECT_EQ(job.rowsDone.load(), 5);
}

TEST(RenderPool, GrowsForAJobThatAsksForMoreHelpers) {
    RenderPool pool(1);
    RecordingJob job(0, 12, 3, 2ms);
    pool.Submit(job, 12);
    // Read straight after Submit, so the two extra threads must be added within that call.
    EXPECT_EQ(pool.Threads(), 3);
    EXPECT_TRUE(pool.WaitForHold(job));
    pool.Withdraw(job);
}
