// The zoom-video exporter: the frames of its two paths, and what cancelling and the frame
// notices do to the file.
#include "zoom_video.h"

#include <gtest/gtest.h>

#include <vector>

#include "deep_render.h"
#include "deep_rows.h"
#include "kernels.h"
#include "render_worker.h"
#include "scratch_dir.h"
#include "system_memory.h"

namespace {

FractalParams Record(double x1, double y1, double x2, double y2) {
    FractalParams p = DefaultParams();
    p.width = 16, p.height = 12;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    return p;
}

// A view near i, far past the zoom limit of doubles.
DeepView DeepEnd(const FractalParams& settings) {
    DeepView view = DeepViewFromParams(settings);
    view.extent = FloatExp(1e-20);
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse("0.0000000000000000000001234567"));
    EXPECT_TRUE(view.centreIm.Parse("0.9999999999999999999999876543"));
    return view;
}

std::vector<uint32_t> Pixels(const DibImage& image) {
    return std::vector<uint32_t>(image.bits.get(), image.bits.get() + image.PixelCount());
}

}  // namespace

// Between records the frames are the corner-to-corner path's, each its record.
TEST(ZoomPath, BetweenRecordsFramesGoFromCornerToCorner) {
    const FractalParams start = Record(-2, -2, 2, 2), end = Record(-1.5, -0.75, 0.5, 0.75);
    for (bool reverse : {false, true}) {
        const ZoomPath path({FractalView(start), FractalView(end), 2, 3, reverse});
        const AnimationPath expected =
            MakeAnimationPath(start, {-1.5, -0.75, 0.5, 0.75}, 2, 3, reverse);
        ASSERT_EQ(path.LastFrame(), expected.lastFrame);
        for (int32_t i = 0; i <= path.LastFrame(); ++i) {
            const FractalView frame = path.Frame(i);
            EXPECT_FALSE(frame.IsDeep());
            EXPECT_EQ(frame.Record(), AnimationFrame(expected, i)) << i;
        }
    }
}

// With a deep end the frames follow InterpolateViews; those that doubles hold are records.
TEST(ZoomPath, FramesPastTheLimitAreDeepAndTheOthersRecords) {
    const FractalParams start = Record(-2, -2, 2, 2);
    const ZoomPath path(
        {FractalView(start), FractalView::OfDeep(DeepEnd(start), start), 1, 4, false});
    const DeepAnimationPath expected =
        MakeDeepAnimationPath(DeepViewFromParams(start), DeepEnd(start), 1, 4, false);
    ASSERT_EQ(path.LastFrame(), 4);
    int deepFrames = 0;
    for (int32_t i = 0; i <= 4; ++i) {
        const FractalView frame = path.Frame(i);
        const DeepView view = DeepAnimationFrame(expected, i);
        const std::optional<FractalParams> record = ParamsFromDeepView(view);
        ASSERT_EQ(frame.IsDeep(), !record) << i;
        deepFrames += frame.IsDeep();
        if (record) {
            EXPECT_EQ(frame.Record().x1, record->x1) << i;
            EXPECT_EQ(frame.Record().y2, record->y2) << i;
        } else {
            EXPECT_TRUE(frame.Deep().centreRe == view.centreRe) << i;
            EXPECT_EQ(frame.Deep().extent.ToDouble(), view.extent.ToDouble()) << i;
        }
    }
    EXPECT_EQ(deepFrames, 2);
}

// Every frame is told with its image, then written; the file holds them all.
TEST(WriteZoomVideo, TellsEveryFrameWithItsImageAndWritesTheFile) {
    ScratchDir dir;
    const FractalParams start = Record(-2, -2, 2, 2);
    const ZoomPath path(
        {FractalView(start), FractalView::OfDeep(DeepEnd(start), start), 1, 4, false});
    VideoFileWriter writer(dir.Path("zoom.avi"));
    ASSERT_TRUE(writer.Open({}, 16, 12, 4, 5).ok());
    std::vector<int32_t> told;
    const std::atomic<bool> cancel{false};
    FileResult failure;
    const ZoomVideoEnd end = WriteZoomVideo(
        path, writer, cancel,
        [&](int32_t i, std::shared_ptr<const DibImage> image) {
            told.push_back(i);
            DibImage expected;
            ASSERT_TRUE(expected.Create(16, 12));
            const FractalView frame = path.Frame(i);
            if (frame.IsDeep()) {
                std::atomic<int32_t> rows{0};
                const std::atomic<bool> stop{false};
                DeepRender(frame.Deep(), expected, rows, stop);
            } else {
                RenderImage(frame.Record(), expected);
            }
            EXPECT_EQ(Pixels(*image), Pixels(expected)) << i;
        },
        failure);
    EXPECT_EQ(end, ZoomVideoEnd::Written);
    EXPECT_TRUE(failure.ok()) << failure.message;
    EXPECT_EQ(told, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(std::filesystem::exists(dir.Path("zoom.avi")));
}

// A cancel seen after a frame gives that frame and the file up: once the writer goes,
// nothing is left.
TEST(WriteZoomVideo, CancellingAfterAFrameLeavesNoFile) {
    for (int32_t last : {0, 2}) {
        ScratchDir dir;
        const FractalParams start = Record(-2, -2, 2, 2), end = Record(-1, -1, 0, 0);
        const ZoomPath path({FractalView(start), FractalView(end), 1, 2, false});
        ASSERT_EQ(path.LastFrame(), 2);
        auto writer = std::make_unique<VideoFileWriter>(dir.Path("zoom.avi"));
        ASSERT_TRUE(writer->Open({}, 16, 12, 2, 3).ok());
        std::atomic<bool> cancel{false};
        int32_t told = -1;
        FileResult failure;
        EXPECT_EQ(WriteZoomVideo(
                      path, *writer, cancel,
                      [&](int32_t i, std::shared_ptr<const DibImage>) {
                          told = i;
                          cancel = i == last;
                      },
                      failure),
                  ZoomVideoEnd::Cancelled);
        EXPECT_EQ(told, last);
        writer.reset();
        EXPECT_EQ(dir.FileCount(), 0u);
    }
}

// A deep frame whose reference orbit memory cannot hold ends the video with the reason, and
// the writer leaves no file behind.
TEST(WriteZoomVideo, AReferenceMemoryCannotHoldFailsTheVideo) {
    // Memory for a reference orbit of 1000 points.
    PretendAvailableMemory(2 * 1000 * 120);
    ScratchDir dir;
    FractalParams start = Record(-2, -2, 2, 2);
    start.quality = 2;
    // Inside the cardioid the reference orbit runs on to the limit, 4096.
    DeepView end = DeepEnd(start);
    ASSERT_TRUE(end.centreRe.Parse("-0.1"));
    ASSERT_TRUE(end.centreIm.Parse("0.1"));
    const ZoomPath path({FractalView(start), FractalView::OfDeep(end, start), 1, 4, false});
    auto writer = std::make_unique<VideoFileWriter>(dir.Path("zoom.avi"));
    ASSERT_TRUE(writer->Open({}, 16, 12, 4, 5).ok());
    const std::atomic<bool> cancel{false};
    FileResult failure;
    EXPECT_EQ(WriteZoomVideo(path, *writer, cancel, nullptr, failure), ZoomVideoEnd::Failed);
    EXPECT_EQ(failure.message, ReferenceMemoryText(path.Frame(4).Deep()));
    writer.reset();
    EXPECT_EQ(dir.FileCount(), 0u);
    PretendAvailableMemory(std::nullopt);
}
