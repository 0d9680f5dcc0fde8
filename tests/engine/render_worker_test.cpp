#include "render_worker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "kernels.h"
#include "render_reference.h"

namespace {

std::vector<uint32_t> TopDown(const DibImage& image) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.Height(); ++y) {
        out.insert(out.end(), image.Row(y), image.Row(y) + image.Width());
    }
    return out;
}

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
    p.equationId = kEquationIdBase + exponent;
    p.isJulia = julia;
    p.juliaRe = -0.4;
    p.juliaIm = 0.6;
    p.x1 = -1.7, p.x2 = 1.3, p.y1 = -1.2, p.y2 = 1.1;
    p.quality = quality;
    SelectKernel(p);
    return p;
}

// Kernels that watch where the worker samples, or stop it part-way.
std::atomic<RenderWorker*> g_stopTarget{nullptr};
std::atomic<int64_t> g_callsLeftBeforeStop{0};
std::vector<ComplexPoint> g_samples;

uint32_t StoppingKernel(const FractalParams& p) {
    if (--g_callsLeftBeforeStop == 0)
        g_stopTarget.load()->RequestStop();
    return KernelFor(2, false)(p);
}

uint32_t SamplingKernel(const FractalParams& p) {
    g_samples.push_back({p.pointRe, p.pointIm});
    return 0;
}

}  // namespace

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

TEST(RenderWorker, NoticesEveryTenthRowThenAtTheEnd) {
    for (bool quiet : {false, true}) {
        FractalParams p = DefaultParams();
        DibImage image;
        ASSERT_TRUE(image.Create(300, 300));
        RenderWorker worker;
        RecordingNotifier notifier(worker);
        worker.m_bQuiet = quiet;
        worker.Start(p, image, &notifier);
        worker.Wait();
        EXPECT_FALSE(worker.IsRunning());
        EXPECT_EQ(worker.m_nRowsDone.load(), 300);
        const auto& seen = notifier.rowsDoneAtNotice;
        ASSERT_EQ(seen.size(), quiet ? 1u : 31u);
        // A row's notice goes out before the row is counted.
        for (size_t i = 0; i + 1 < seen.size(); ++i)
            EXPECT_EQ(seen[i], int32_t(10 * i));
        EXPECT_EQ(seen.back(), 300);
    }
}

TEST(RenderWorker, StopAfterARowLeavesItDrawnButUncounted) {
    for (int32_t stopRow : {0, 57}) {
        FractalParams p = DefaultParams();
        p.kernel = &StoppingKernel;
        DibImage image;
        ASSERT_TRUE(image.Create(p.width, p.height));
        RenderWorker worker;
        RecordingNotifier notifier(worker);
        g_stopTarget = &worker;
        g_callsLeftBeforeStop = int64_t(stopRow) * p.width + 5;  // inside row stopRow
        worker.Start(p, image, &notifier);
        worker.Wait();
        EXPECT_EQ(worker.m_nRowsDone.load(), stopRow);
        EXPECT_FALSE(worker.IsRunning());
        // No final notice after a stop.
        EXPECT_EQ(notifier.rowsDoneAtNotice.size(), size_t((stopRow + 9) / 10));

        // Resuming starts at the row that was not counted and leaves the rows above alone.
        const uint32_t sentinel = 0x00ABCDEF;
        for (int32_t y = 0; y < stopRow; ++y)
            image.Pixel(3, y) = sentinel;
        p.kernel = KernelFor(2, false);
        worker.Start(p, image, nullptr);
        worker.Wait();
        EXPECT_EQ(worker.m_nRowsDone.load(), 300);
        std::vector<uint32_t> expected = ReferenceImage(p, stopRow);
        std::vector<uint32_t> got = TopDown(image);
        for (int32_t y = 0; y < stopRow; ++y)
            EXPECT_EQ(image.Pixel(3, y), sentinel);
        EXPECT_TRUE(
            std::equal(got.begin() + stopRow * 300, got.end(), expected.begin() + stopRow * 300));
    }
}

TEST(RenderWorker, StopWithoutWorkerReturnsAtOnce) {
    RenderWorker worker;
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.m_nRowsDone.load(), 0);
}

TEST(RenderWorker, SamplesRowsAtTheirLowerEdgeAndColumnsAtTheirLeftEdge) {
    FractalParams p = DefaultParams();
    p.kernel = &SamplingKernel;
    DibImage image;
    ASSERT_TRUE(image.Create(300, 300));
    g_samples.clear();
    RenderImage(p, image);
    ASSERT_EQ(g_samples.size(), 90000u);
    EXPECT_NEAR(g_samples.front().im, 2.0 - 4.0 / 300, 1e-12);
    EXPECT_EQ(g_samples.front().re, -2.0);
    EXPECT_NEAR(g_samples[299].re, 2.0 - 4.0 / 300, 1e-12);
    EXPECT_NEAR(g_samples.back().im, -2.0, 1e-12);

    p.height = 1;
    ASSERT_TRUE(image.Create(300, 1));
    g_samples.clear();
    RenderWorker worker;
    RecordingNotifier notifier(worker);
    worker.Start(p, image, &notifier);
    worker.Wait();
    EXPECT_EQ(g_samples.front().im, -2.0);  // the only row lies at y1
    EXPECT_EQ(notifier.rowsDoneAtNotice, (std::vector<int32_t>{0, 1}));
}
