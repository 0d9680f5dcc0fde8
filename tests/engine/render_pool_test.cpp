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
    RecordingJob(int32_t first, int32_t end, int helpers, const std::atomic<bool>& stop,
                 std::chrono::microseconds rowTime = 0us)
        : RowJob(first, end, helpers, stop), rowTime(rowTime) {}

    void ComputeRow(int32_t r) override {
        const int now = ++working;
        int seen = mostAtOnce.load();
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
        }
        {
            std::lock_guard lock(mutex);
            started.push_back(r);
        }
        std::this_thread::sleep_for(rowTime);
        --working;
    }

    const std::chrono::microseconds rowTime;
    std::atomic<int> working{0};
    std::atomic<int> mostAtOnce{0};
    std::mutex mutex;
    std::vector<int32_t> started;
};

}  // namespace

TEST(RenderPool, EveryRowOnceInOrderAndNoMoreHelpersThanAsked) {
    RenderPool pool(4);
    for (int helpers : {1, 2, 4}) {
        std::atomic<bool> stop{false};
        RecordingJob job(3, 40, helpers, stop, 200us);
        pool.Submit(job);
        for (int32_t r = 3; r < 40; ++r)
            EXPECT_TRUE(pool.WaitForRow(job, r));
        pool.Withdraw(job);
        EXPECT_LE(job.mostAtOnce.load(), helpers);
        // Rows are handed out from the top.
        std::vector<int32_t> expected;
        for (int32_t r = 3; r < 40; ++r)
            expected.push_back(r);
        if (helpers == 1) {
            EXPECT_EQ(job.started, expected);
        }
        std::sort(job.started.begin(), job.started.end());
        EXPECT_EQ(job.started, expected);
    }
}

TEST(RenderPool, JobsRunningAtOnceShareTheHelpers) {
    RenderPool pool(2);
    std::atomic<bool> stop{false};
    RecordingJob first(0, 30, 2, stop, 2ms), second(0, 30, 2, stop, 2ms);
    pool.Submit(first);
    pool.Submit(second);
    // The second job does not wait for the first one to finish.
    EXPECT_TRUE(pool.WaitForRow(second, 0));
    {
        std::lock_guard lock(first.mutex);
        EXPECT_LT(first.started.size(), 15u);
    }
    for (int32_t r = 0; r < 30; ++r) {
        EXPECT_TRUE(pool.WaitForRow(first, r));
        EXPECT_TRUE(pool.WaitForRow(second, r));
    }
    pool.Withdraw(first);
    pool.Withdraw(second);
}

TEST(RenderPool, StopEndsTheJobAfterTheRowsInFlight) {
    RenderPool pool(3);
    std::atomic<bool> stop{false};
    RecordingJob job(0, 1000, 3, stop, 1ms);
    pool.Submit(job);
    EXPECT_TRUE(pool.WaitForRow(job, 4));
    stop = true;
    pool.NotifyStop();
    // A row not handed out before the stop never counts as done, and the wait ends.
    EXPECT_FALSE(pool.WaitForRow(job, 999));
    pool.Withdraw(job);
    EXPECT_EQ(job.working.load(), 0);
    const size_t started = job.started.size();
    EXPECT_LT(started, 1000u);
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(job.started.size(), started);
}

TEST(RenderPool, GrowsForAJobThatAsksForMoreHelpers) {
    RenderPool pool(1);
    std::atomic<bool> stop{false};
    RecordingJob job(0, 12, 3, stop, 2ms);
    pool.Submit(job);
    EXPECT_EQ(pool.Threads(), 3);
    for (int32_t r = 0; r < 12; ++r)
        EXPECT_TRUE(pool.WaitForRow(job, r));
    pool.Withdraw(job);
}
