// The render worker on deep views: the rows go to the shared pool as a record's do, with the
// same notices, stop and resume, and the counts are kept for CountAt.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "deep_render.h"
#include "deep_rows.h"
#include "kernels.h"
#include "render_reference.h"
#include "render_worker.h"

namespace {

// The seahorse valley 1e-30 wide, or a Julia set's neighbourhood of 0.1 + 0.2i as wide.
DeepView Deep(bool julia, int32_t w, int32_t h, uint32_t maxIter = 3000) {
    DeepView view;
    view.width = w;
    view.height = h;
    view.extent = FloatExp(1e-30);
    view.maxIter = maxIter;
    FitPrecision(view);
    view.isJulia = julia;
    if (julia) {
        EXPECT_TRUE(view.juliaRe.Parse("-0.4"));
        EXPECT_TRUE(view.juliaIm.Parse("0.6"));
        EXPECT_TRUE(view.centreRe.Parse("0.1"));
        EXPECT_TRUE(view.centreIm.Parse("0.2"));
    } else {
        EXPECT_TRUE(view.centreRe.Parse("-0.747776129774989606"));
        EXPECT_TRUE(view.centreIm.Parse("0.113423951585623686"));
    }
    return view;
}

FractalView ViewOf(const DeepView& deep) {
    const FractalView view = FractalView::OfDeep(deep, DefaultParams());
    EXPECT_TRUE(view.IsDeep());
    return view;
}

std::vector<uint32_t> DeepImage(const DeepView& view) {
    DibImage image;
    EXPECT_TRUE(image.Create(view.width, view.height));
    std::atomic<int32_t> rowsDone{0};
    const std::atomic<bool> stop{false};
    EXPECT_TRUE(DeepRender(view, image, rowsDone, stop, 2));
    return TopDown(image);
}

// Every count CountAt gives, nothing where it gives none.
std::vector<std::optional<uint32_t>> CountsOf(const RenderWorker& worker, int32_t w, int32_t h) {
    std::vector<std::optional<uint32_t>> out;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x)
            out.push_back(worker.CountAt(x, y));
    }
    return out;
}

std::vector<std::optional<uint32_t>> AllOf(const std::vector<uint32_t>& counts) {
    return {counts.begin(), counts.end()};
}

// Records the rows counted at every notice, and checks there that the row being noticed,
// complete but not yet counted, has no count to show while the rows above have theirs.
struct CheckingNotifier : RenderNotifier {
    explicit CheckingNotifier(RenderWorker& w) : worker(w) {}
    void PostRenderProgress() override {
        std::lock_guard lock(mutex);
        const int32_t rows = worker.m_nRowsDone.load();
        rowsDoneAtNotice.push_back(rows);
        if (rows > 0 && !worker.CountAt(0, rows - 1))
            ++countsMissing;
        if (worker.CountAt(0, rows))
            ++countsTooEarly;
        if (stopAtRow && rows == *stopAtRow)
            worker.RequestStop();
    }
    RenderWorker& worker;
    std::optional<int32_t> stopAtRow;
    std::mutex mutex;
    std::vector<int32_t> rowsDoneAtNotice;
    int countsMissing = 0;
    int countsTooEarly = 0;
};

}  // namespace

TEST(RenderWorkerDeep, NoticesInRowOrderAsARecordsAndKeepsTheCounts) {
    for (bool julia : {false, true}) {
        for (int threads : {1, kAllThreads}) {
            const DeepView deep = Deep(julia, 37, 43);
            DibImage image;
            ASSERT_TRUE(image.Create(deep.width, deep.height));
            RenderWorker worker;
            CheckingNotifier notifier(worker);
            worker.Start(ViewOf(deep), image, &notifier, threads);
            worker.Wait();
            EXPECT_FALSE(worker.IsRunning());
            EXPECT_EQ(worker.m_nRowsDone.load(), 43);
            const std::vector<int32_t> expected{0, 10, 20, 30, 40, 43};
            EXPECT_EQ(notifier.rowsDoneAtNotice, expected) << julia << threads;
            EXPECT_EQ(notifier.countsMissing, 0);
            EXPECT_EQ(notifier.countsTooEarly, 0);
            EXPECT_EQ(TopDown(image), DeepImage(deep));
            EXPECT_EQ(CountsOf(worker, 37, 43), AllOf(DeepCounts(deep, 2)));
            EXPECT_FALSE(worker.CountAt(-1, 0));
            EXPECT_FALSE(worker.CountAt(37, 0));
            EXPECT_FALSE(worker.CountAt(0, 43));
        }
    }
}

TEST(RenderWorkerDeep, AStoppedRenderResumesToTheCountsOfAnUninterruptedOne) {
    for (int32_t stopAt : {0, 20}) {
        const DeepView deep = Deep(false, 400, 300, 20000);
        DibImage image;
        ASSERT_TRUE(image.Create(deep.width, deep.height));
        RenderWorker worker;
        CheckingNotifier notifier(worker);
        notifier.stopAtRow = stopAt;
        worker.Start(ViewOf(deep), image, &notifier, 2);
        worker.Wait();
        // The noticed row is counted after its notice, and so are the rows the helpers
        // finished before the stop.
        const int32_t done = worker.m_nRowsDone.load();
        EXPECT_GT(done, stopAt);
        EXPECT_LT(done, deep.height);
        const std::vector<uint32_t> full = DeepCounts(deep, 2);
        std::vector<std::optional<uint32_t>> counted = AllOf(full);
        std::fill(counted.begin() + done * deep.width, counted.end(), std::nullopt);
        EXPECT_EQ(CountsOf(worker, 400, 300), counted);

        notifier.stopAtRow.reset();
        worker.Start(ViewOf(deep), image, &notifier, 2);
        worker.Wait();
        EXPECT_EQ(worker.m_nRowsDone.load(), deep.height);
        EXPECT_EQ(CountsOf(worker, 400, 300), AllOf(full));
        EXPECT_EQ(TopDown(image), DeepImage(deep));
        EXPECT_EQ(notifier.countsMissing, 0);
        EXPECT_EQ(notifier.countsTooEarly, 0);
    }
}

TEST(RenderWorkerDeep, AStopDuringTheReferenceOrbitEndsTheWorkerWithoutANotice) {
    const DeepView deep = Deep(false, 16, 16, 2000000);
    DibImage image;
    ASSERT_TRUE(image.Create(deep.width, deep.height));
    RenderWorker worker;
    CheckingNotifier notifier(worker);
    worker.Start(ViewOf(deep), image, &notifier);
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.m_nRowsDone.load(), 0);
    EXPECT_TRUE(notifier.rowsDoneAtNotice.empty());
    EXPECT_FALSE(worker.CountAt(0, 0));
}

// Two deep views and a record at once: the helpers go round all three, each image is what
// it would be alone. Another thread reads counts while the rows are computed.
TEST(RenderWorkerDeep, DeepRendersAndARecordAtOnceShareThePool) {
    const DeepView a = Deep(false, 120, 90, 20000);
    const DeepView b = Deep(true, 80, 70);
    FractalParams c = DefaultParams();
    c.width = c.height = 200;
    DibImage imageA, imageB, imageC, alone;
    ASSERT_TRUE(imageA.Create(a.width, a.height));
    ASSERT_TRUE(imageB.Create(b.width, b.height));
    ASSERT_TRUE(imageC.Create(c.width, c.height));
    ASSERT_TRUE(alone.Create(c.width, c.height));
    RenderWorker workerA, workerB, workerC;
    CheckingNotifier notifierA(workerA), notifierB(workerB), notifierC(workerC);
    workerA.Start(ViewOf(a), imageA, &notifierA);
    workerB.Start(ViewOf(b), imageB, &notifierB, 3);
    workerC.Start(FractalView(c), imageC, &notifierC);
    const std::vector<uint32_t> countsA = DeepCounts(a, 2);
    int wrong = 0;
    std::thread reader([&] {
        do {
            for (int32_t y = 0; y < a.height; ++y) {
                for (int32_t x = 0; x < a.width; x += 7) {
                    const std::optional<uint32_t> n = workerA.CountAt(x, y);
                    wrong += n && *n != countsA[size_t(y * a.width + x)];
                }
            }
        } while (workerA.IsRunning());
    });
    reader.join();
    EXPECT_EQ(wrong, 0);
    workerA.Wait();
    workerB.Wait();
    workerC.Wait();
    EXPECT_EQ(TopDown(imageA), DeepImage(a));
    EXPECT_EQ(TopDown(imageB), DeepImage(b));
    RenderImage(c, alone);
    EXPECT_EQ(TopDown(imageC), TopDown(alone));
    EXPECT_EQ(notifierA.rowsDoneAtNotice.size(), 10u);
    EXPECT_EQ(notifierB.rowsDoneAtNotice.size(), 8u);
    EXPECT_EQ(notifierC.rowsDoneAtNotice.size(), 21u);
    EXPECT_EQ(CountsOf(workerB, 80, 70), AllOf(DeepCounts(b, 2)));
    EXPECT_FALSE(workerC.CountAt(0, 0));
}

TEST(RenderWorkerDeep, ARecordAfterADeepViewHasNoCounts) {
    const DeepView deep = Deep(false, 20, 10);
    DibImage image;
    ASSERT_TRUE(image.Create(20, 10));
    RenderWorker worker;
    worker.Start(ViewOf(deep), image, nullptr);
    worker.Wait();
    ASSERT_TRUE(worker.CountAt(5, 5));
    FractalParams p = DefaultParams();
    p.width = 20, p.height = 10;
    worker.m_nRowsDone = 0;
    worker.Start(FractalView(p), image, nullptr);
    worker.Wait();
    EXPECT_EQ(worker.m_nRowsDone.load(), 10);
    EXPECT_FALSE(worker.CountAt(5, 5));
}

TEST(RenderWorkerDeep, RenderImageOfADeepViewIsTheDeepRenderersAndCountsItsSteps) {
    const DeepView deep = Deep(true, 30, 20);
    DibImage image;
    ASSERT_TRUE(image.Create(30, 20));
    EXPECT_EQ(RenderImage(ViewOf(deep), image, 3), PlainSteps(DeepCounts(deep), deep.maxIter));
    EXPECT_EQ(TopDown(image), DeepImage(deep));
}

// The worker fills a deep view's data as RenderImage does, beside the same image and counts.
TEST(RenderWorkerDeep, TheWorkerFillsADeepViewsData) {
    for (bool julia : {false, true}) {
        const DeepView deep = Deep(julia, 37, 23);
        DibImage image, alone;
        ASSERT_TRUE(image.Create(deep.width, deep.height));
        ASSERT_TRUE(alone.Create(deep.width, deep.height));
        PixelData data, expected;
        ASSERT_TRUE(data.Allocate(deep.width, deep.height));
        ASSERT_TRUE(expected.Allocate(deep.width, deep.height));
        RenderWorker worker;
        worker.Start(ViewOf(deep), image, nullptr, 3, &data);
        worker.Wait();
        RenderImage(ViewOf(deep), alone, 2, nullptr, &expected);
        EXPECT_EQ(TopDown(image), DeepImage(deep));
        EXPECT_EQ(TopDown(alone), DeepImage(deep));
        EXPECT_EQ(data.count, DeepCounts(deep, 2));
        EXPECT_EQ(CountsOf(worker, deep.width, deep.height), AllOf(data.count));
        EXPECT_EQ(data.fraction, expected.fraction);
        EXPECT_EQ(data.phase, expected.phase);
        EXPECT_EQ(data.deRe, expected.deRe);
        EXPECT_EQ(data.deIm, expected.deIm);
        EXPECT_NE(data.deRe, std::vector<float>(data.deRe.size(), 0.0f));
    }
}

// A heavy deep view, every pixel of whose rows takes a million steps: a stop is seen inside the
// rows in flight, which end there and do not count, rather than after them.
TEST(RenderWorkerDeep, AStopIsSeenInsideTheRowsInFlight) {
    for (bool data : {false, true}) {
        DeepView deep = Deep(false, 300, 300, 1000000);
        deep.extent = FloatExp::Exp2(-1000.0);
        FitPrecision(deep);
        ASSERT_TRUE(deep.centreRe.Parse("0"));
        ASSERT_TRUE(deep.centreIm.Parse("0"));
        DibImage image;
        ASSERT_TRUE(image.Create(deep.width, deep.height));
        PixelData pixels;
        ASSERT_TRUE(pixels.Allocate(deep.width, deep.height));
        const uint64_t begun = DeepRowsSoFar().begun.load();
        const uint64_t cutShort = DeepRowsSoFar().cutShort.load();
        RenderWorker worker;
        worker.Start(ViewOf(deep), image, nullptr, 2, data ? &pixels : nullptr);
        while (DeepRowsSoFar().begun.load() == begun)
            std::this_thread::yield();
        worker.Stop();
        EXPECT_FALSE(worker.IsRunning());
        // Rows the helpers finished before the stop count (interior pixels prove themselves
        // early); the rows in flight end where the stop is seen, and the one below the
        // counted ones has no counts.
        const int32_t counted = worker.m_nRowsDone.load();
        EXPECT_LT(counted, deep.height);
        EXPECT_GT(DeepRowsSoFar().cutShort.load(), cutShort);
        EXPECT_FALSE(worker.CountAt(0, counted));
    }
}
