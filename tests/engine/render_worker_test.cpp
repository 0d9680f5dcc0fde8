#include "render_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "data_kernels.h"
#include "fractal_view.h"
#include "kernels.h"
#include "render_reference.h"

namespace {

struct RecordingNotifier : RenderNotifier {
    explicit RecordingNotifier(const RenderWorker& w) : worker(w) {}
    void PostRenderProgress() override {
        std::lock_guard lock(mutex);
        rowsDoneAtNotice.push_back(worker.m_nRowsDone.load());
    }
    const RenderWorker& worker;
    std::mutex mutex;
    std::vector<int32_t> rowsDoneAtNotice;
};

FractalParams Scene(uint32_t exponent, bool julia, int32_t w, int32_t h, int quality = 0) {
    FractalParams p = DefaultParams();
    p.width = w;
    p.height = h;
    p.exponent = exponent;
    p.isJulia = julia;
    p.juliaRe = -0.4;
    p.juliaIm = 0.6;
    p.x1 = -1.7, p.x2 = 1.3, p.y1 = -1.2, p.y2 = 1.1;
    p.quality = quality;
    return p;
}

// Kernels that watch where the worker samples, or stop it part-way. The pool's helpers call
// them from several threads at once.
std::atomic<RenderWorker*> g_stopTarget{nullptr};
std::atomic<int64_t> g_callsLeftBeforeStop{0};
std::mutex g_samplesMutex;
std::vector<ComplexPoint> g_samples;

uint32_t StoppingKernel(const FractalParams& p, double re, double im, uint32_t maxIter) {
    if (--g_callsLeftBeforeStop == 0)
        g_stopTarget.load()->RequestStop();
    return KernelFor(2, false)(p, re, im, maxIter);
}

uint32_t SamplingKernel(const FractalParams&, double re, double im, uint32_t) {
    std::lock_guard lock(g_samplesMutex);
    g_samples.push_back({re, im});
    return 0;
}

// The rows from..to - 1 of a top-down image.
std::vector<uint32_t> Rows(const std::vector<uint32_t>& image, int32_t width, int32_t from,
                           int32_t to) {
    return {image.begin() + from * width, image.begin() + to * width};
}

// The data the plain data kernel gives every pixel of a record, sampled as ReferenceImage
// samples.
PixelData PlainData(const FractalParams& p) {
    PixelData data;
    EXPECT_TRUE(data.Allocate(p.width, p.height));
    const uint32_t maxIter = MaxIterations(p.quality);
    ForEachSample(p, [&](int32_t j, int32_t r, double re, double im) {
        PointData d;
        const size_t i = data.Index(j, r);
        data.count[i] = DataKernelFor(p.exponent, p.isJulia != 0)(p, re, im, maxIter,
                                                                  (p.x2 - p.x1) / p.width, d);
        data.fraction[i] = d.fraction;
        data.phase[i] = d.phase;
        data.deRe[i] = d.deRe;
        data.deIm[i] = d.deIm;
    });
    return data;
}

void ExpectSameData(const PixelData& got, const PixelData& expected, const std::string& what) {
    EXPECT_EQ(got.width, expected.width) << what;
    EXPECT_EQ(got.height, expected.height) << what;
    EXPECT_EQ(got.count, expected.count) << what;
    EXPECT_EQ(got.fraction, expected.fraction) << what;
    EXPECT_EQ(got.phase, expected.phase) << what;
    EXPECT_EQ(got.deRe, expected.deRe) << what;
    EXPECT_EQ(got.deIm, expected.deIm) << what;
}

// Checks at every notice that the rows counted have their data, and asks for a stop at a row.
struct DataNotifier : RenderNotifier {
    DataNotifier(RenderWorker& w, const PixelData& d, const PixelData& e)
        : worker(w), data(d), expected(e) {}
    void PostRenderProgress() override {
        const int32_t rows = worker.m_nRowsDone.load();
        const size_t end = size_t(rows) * size_t(data.width);
        if (!std::equal(data.count.begin(), data.count.begin() + long(end),
                        expected.count.begin()) ||
            !std::equal(data.deRe.begin(), data.deRe.begin() + long(end), expected.deRe.begin()))
            ++rowsWithoutData;
        if (rows == stopAtRow)
            worker.RequestStop();
    }
    RenderWorker& worker;
    const PixelData& data;
    const PixelData& expected;
    int32_t stopAtRow = -1;
    std::atomic<int> rowsWithoutData{0};
};

}  // namespace

// The data of a record's image is the plain data kernel's for every pixel, and its colours
// are those of the counts alone.
TEST(RenderWorker, DataEqualsThePlainDataKernelsForEveryExponentAndKind) {
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            const FractalParams p = Scene(e, julia, 41, 29, 1);
            DibImage image;
            ASSERT_TRUE(image.Create(p.width, p.height));
            PixelData data;
            ASSERT_TRUE(data.Allocate(p.width, p.height));
            RenderImage(FractalView(p), image, kAllThreads, nullptr, &data);
            EXPECT_EQ(TopDown(image), ReferenceImage(p)) << "p=" << e << " julia=" << julia;
            ExpectSameData(data, PlainData(p), "p=" + std::to_string(e));
        }
    }
}

// The worker fills the data with the rows, stops and resumes as it does without it, and
// leaves data of another size alone.
TEST(RenderWorker, TheWorkerFillsTheDataRowByRow) {
    // Rows slow enough near the boundary that one helper cannot outrun the stop to the end.
    FractalParams p = Scene(2, false, 240, 300, 2);
    p.x1 = -0.76, p.x2 = -0.72, p.y1 = 0.08, p.y2 = 0.16;
    const PixelData expected = PlainData(p);
    for (int32_t stopAt : {-1, 50}) {
        DibImage image;
        ASSERT_TRUE(image.Create(p.width, p.height));
        PixelData data;
        ASSERT_TRUE(data.Allocate(p.width, p.height));
        RenderWorker worker;
        DataNotifier notifier(worker, data, expected);
        notifier.stopAtRow = stopAt;
        // One helper stops within a row or two of the notice.
        worker.Start(FractalView(p), image, &notifier, stopAt >= 0 ? 1 : kAllThreads, &data);
        worker.Wait();
        if (stopAt >= 0) {
            EXPECT_LT(worker.m_nRowsDone.load(), p.height);
            worker.Start(FractalView(p), image, &notifier, kAllThreads, &data);
            worker.Wait();
        }
        EXPECT_EQ(worker.m_nRowsDone.load(), p.height);
        EXPECT_EQ(notifier.rowsWithoutData.load(), 0);
        EXPECT_EQ(TopDown(image), ReferenceImage(p));
        ExpectSameData(data, expected, "stop at " + std::to_string(stopAt));
    }
    DibImage image;
    ASSERT_TRUE(image.Create(p.width, p.height));
    PixelData other;
    ASSERT_TRUE(other.Allocate(p.width, p.height + 1));
    RenderImage(FractalView(p), image, kAllThreads, nullptr, &other);
    EXPECT_EQ(TopDown(image), ReferenceImage(p));
    EXPECT_EQ(other.count, std::vector<uint32_t>(other.count.size(), 0));
}

TEST(RenderWorker, ImageEqualsTheReferenceForEveryExponentAndKind) {
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            FractalParams p = Scene(e, julia, 41, 29, 1);
            DibImage image;
            ASSERT_TRUE(image.Create(p.width, p.height));
            RenderImage(p, image);
            EXPECT_EQ(TopDown(image), ReferenceImage(p)) << "p=" << e << " julia=" << julia;
        }
    }
}

// The worker computes with the kernel of the record's exponent and kind: a record changed
// in either computes its own, as the plain kernel would.
TEST(RenderWorker, ARecordComputesWithTheKernelOfItsExponentAndKind) {
    for (bool julia : {false, true}) {
        const FractalParams p = Scene(2, julia, 37, 23, 1);
        FractalParams changed = p;
        changed.exponent = 4;
        changed.isJulia = !julia;
        DibImage image;
        ASSERT_TRUE(image.Create(p.width, p.height));
        RenderImage(changed, image);
        EXPECT_EQ(TopDown(image), ReferenceImage(changed)) << julia;
        EXPECT_NE(TopDown(image), ReferenceImage(p)) << julia;
    }
}

TEST(RenderWorker, NoticesEveryTenthRowThenAtTheEnd) {
    for (int threads : {1, kAllThreads}) {
        FractalParams p = DefaultParams();
        DibImage image;
        ASSERT_TRUE(image.Create(300, 300));
        RenderWorker worker;
        RecordingNotifier notifier(worker);
        worker.Start(p, image, &notifier, threads);
        worker.Wait();
        EXPECT_FALSE(worker.IsRunning());
        EXPECT_EQ(worker.m_nRowsDone.load(), 300);
        const auto& seen = notifier.rowsDoneAtNotice;
        ASSERT_EQ(seen.size(), 31u);
        // A row's notice goes out before the row is counted.
        for (size_t i = 0; i + 1 < seen.size(); ++i)
            EXPECT_EQ(seen[i], int32_t(10 * i));
        EXPECT_EQ(seen.back(), 300);
        EXPECT_EQ(TopDown(image), ReferenceImage(p));
    }
}

// With one helper the rows are computed one after the other, and a stop request during a
// row leaves exactly the rows above it counted.
TEST(RenderWorker, StopAfterARowLeavesItDrawnButUncounted) {
    for (int32_t stopRow : {0, 57}) {
        FractalParams p = DefaultParams();
        DibImage image;
        ASSERT_TRUE(image.Create(p.width, p.height));
        RenderWorker worker;
        RecordingNotifier notifier(worker);
        g_stopTarget = &worker;
        g_callsLeftBeforeStop = int64_t(stopRow) * p.width + 5;  // inside row stopRow
        worker.Start(p, image, &notifier, 1, &StoppingKernel);
        worker.Wait();
        EXPECT_EQ(worker.m_nRowsDone.load(), stopRow);
        EXPECT_FALSE(worker.IsRunning());
        // No final notice after a stop.
        EXPECT_EQ(notifier.rowsDoneAtNotice.size(), size_t((stopRow + 9) / 10));

        // Resuming starts at the row that was not counted and leaves the rows above alone.
        const uint32_t sentinel = 0x00ABCDEF;
        for (int32_t y = 0; y < stopRow; ++y)
            image.Pixel(3, y) = sentinel;
        worker.Start(p, image, nullptr);
        worker.Wait();
        EXPECT_EQ(worker.m_nRowsDone.load(), 300);
        std::vector<uint32_t> expected = ReferenceImage(p, stopRow);
        std::vector<uint32_t> got = TopDown(image);
        for (int32_t y = 0; y < stopRow; ++y)
            EXPECT_EQ(image.Pixel(3, y), sentinel);
        EXPECT_EQ(Rows(got, 300, stopRow, 300), Rows(expected, 300, stopRow, 300));
    }
}

// A run resumed part-way samples its rows where an uninterrupted run does, so pausing (for a
// copy or an export) never changes the image; here rows whose height is inexact.
TEST(RenderWorker, ResumedRunSamplesWhereAnUninterruptedOneDoes) {
    FractalParams p = DefaultParams();
    p.width = 1;
    p.height = 1200;
    p.y1 = 0.0, p.y2 = 0.7;
    auto sampledRows = [&p](int32_t first) {
        g_samples.clear();
        DibImage image;
        EXPECT_TRUE(image.Create(p.width, p.height));
        RenderWorker worker;
        worker.m_nRowsDone.store(first);
        worker.Start(p, image, nullptr, 1, &SamplingKernel);
        worker.Wait();
        std::vector<double> im;
        for (const ComplexPoint& c : g_samples)
            im.push_back(c.im);
        std::sort(im.begin(), im.end());
        return im;
    };
    const std::vector<double> whole = sampledRows(0);
    const std::vector<double> resumed = sampledRows(97);
    ASSERT_EQ(whole.size(), size_t(1200));
    EXPECT_EQ(resumed, std::vector<double>(whole.begin(), whole.end() - 97));
}

// With every helper, rows below the one being stopped may be finished or not: what holds is
// that the rows counted are complete and correct, and that resuming gives the whole image.
TEST(RenderWorker, StopWithEveryHelperCountsOnlyCompleteRowsFromTheTop) {
    for (int64_t stopCall : {1, 5000, 57 * 300 + 5, 89000}) {
        FractalParams p = DefaultParams();
        DibImage image;
        ASSERT_TRUE(image.Create(p.width, p.height));
        FillBackground(image, 0x00123456);
        RenderWorker worker;
        RecordingNotifier notifier(worker);
        g_stopTarget = &worker;
        g_callsLeftBeforeStop = stopCall;
        worker.Start(p, image, &notifier, kAllThreads, &StoppingKernel);
        worker.Wait();
        EXPECT_FALSE(worker.IsRunning());
        // The row of the call that asked for the stop is never counted.
        const int32_t done = worker.m_nRowsDone.load();
        EXPECT_LT(done, 300);
        EXPECT_EQ(notifier.rowsDoneAtNotice.size(), size_t((done + 9) / 10));
        for (size_t i = 0; i < notifier.rowsDoneAtNotice.size(); ++i)
            EXPECT_EQ(notifier.rowsDoneAtNotice[i], int32_t(10 * i));

        const std::vector<uint32_t> expected = ReferenceImage(p);
        EXPECT_EQ(Rows(TopDown(image), 300, 0, done), Rows(expected, 300, 0, done));
        worker.Start(p, image, nullptr);
        worker.Wait();
        EXPECT_EQ(worker.m_nRowsDone.load(), 300);
        EXPECT_EQ(TopDown(image), expected) << "stop at call " << stopCall;
    }
}

TEST(RenderWorker, StopFromAnotherThreadEndsTheWorker) {
    FractalParams p = DefaultParams();
    p.width = p.height = 600;
    p.quality = 2;
    DibImage image;
    ASSERT_TRUE(image.Create(p.width, p.height));
    RenderWorker worker;
    RecordingNotifier notifier(worker);
    worker.Start(p, image, &notifier);
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    // A stopped image has had no final notice; one that was finished had it unless the stop
    // came between its last row and its end.
    const int32_t done = worker.m_nRowsDone.load();
    const size_t rowNotices = size_t((done + 9) / 10);
    const size_t seen = notifier.rowsDoneAtNotice.size();
    EXPECT_TRUE(seen == rowNotices || (done == 600 && seen == rowNotices + 1)) << done;
    worker.Start(p, image, nullptr);
    worker.Wait();
    EXPECT_EQ(TopDown(image), ReferenceImage(p));
}

TEST(RenderWorker, TwoWorkersAtOnceShareTheHelpers) {
    FractalParams a = Scene(2, false, 300, 200, 2);
    FractalParams b = Scene(5, true, 250, 230, 1);
    DibImage imageA, imageB;
    ASSERT_TRUE(imageA.Create(a.width, a.height));
    ASSERT_TRUE(imageB.Create(b.width, b.height));
    RenderWorker workerA, workerB;
    RecordingNotifier notifierA(workerA), notifierB(workerB);
    workerA.Start(a, imageA, &notifierA);
    workerB.Start(b, imageB, &notifierB);
    workerA.Wait();
    workerB.Wait();
    EXPECT_EQ(TopDown(imageA), ReferenceImage(a));
    EXPECT_EQ(TopDown(imageB), ReferenceImage(b));
    EXPECT_EQ(notifierA.rowsDoneAtNotice.size(), 21u);
    EXPECT_EQ(notifierB.rowsDoneAtNotice.size(), 24u);
    EXPECT_EQ(notifierB.rowsDoneAtNotice.back(), 230);
}

TEST(RenderWorker, StopWithoutWorkerReturnsAtOnce) {
    RenderWorker worker;
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.m_nRowsDone.load(), 0);
}

TEST(RenderWorker, SamplesRowsAtTheirLowerEdgeAndColumnsAtTheirLeftEdge) {
    FractalParams p = DefaultParams();
    DibImage image;
    ASSERT_TRUE(image.Create(300, 300));
    g_samples.clear();
    RenderImage(p, image, kAllThreads, &SamplingKernel);
    ASSERT_EQ(g_samples.size(), 90000u);
    double top = -10, bottom = 10, left = 10, right = -10;
    for (const ComplexPoint& s : g_samples) {
        top = std::max(top, s.im), bottom = std::min(bottom, s.im);
        left = std::min(left, s.re), right = std::max(right, s.re);
    }
    EXPECT_NEAR(top, 2.0 - 4.0 / 300, 1e-12);
    EXPECT_NEAR(bottom, -2.0, 1e-12);
    EXPECT_EQ(left, -2.0);
    EXPECT_NEAR(right, 2.0 - 4.0 / 300, 1e-12);

    p.height = 1;
    ASSERT_TRUE(image.Create(300, 1));
    g_samples.clear();
    RenderWorker worker;
    RecordingNotifier notifier(worker);
    worker.Start(p, image, &notifier, kAllThreads, &SamplingKernel);
    worker.Wait();
    ASSERT_EQ(g_samples.size(), 300u);
    for (const ComplexPoint& s : g_samples)
        EXPECT_EQ(s.im, -2.0);  // the only row lies at y1
    EXPECT_EQ(notifier.rowsDoneAtNotice, (std::vector<int32_t>{0, 1}));
}
