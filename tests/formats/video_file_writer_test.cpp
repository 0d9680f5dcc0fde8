/*
 * Renders short fractal zooms, writes them as AVI files through VideoFileWriter, and has ffprobe
 * and ffmpeg read them back, so that the writer is judged by readers that share none of its code.
 * Frames from ZoomFrames go through WriteVideo, which keeps the order Open, one WriteFrame per
 * image, then Finish; the decoded bytes return to MeanError for comparison with the source images.
 * The parameterised tests run once per compressor that AvailableVideoCompressors reports, so their
 * number depends on the machine's encoders. Tests that decode are skipped where the two tools are
 * absent, while those on refusals and abandoned videos run without them.
 */
#include "video_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "animation_path.h"
#include "kernels.h"
#include "render_worker.h"
#include "scratch_dir.h"
#include "video_probe.h"

namespace fs = std::filesystem;

namespace {

// WriteVideo passes this rate to Open, and the "5/1" expected from ffprobe is the same number, so
// the two change together.
constexpr int32_t kFps = 5;

// Frames of a zoom into a window that is neither symmetric up and down nor grey, so that
// a flipped image or exchanged colours show.
std::vector<std::unique_ptr<DibImage>> ZoomFrames(int32_t width, int32_t height, int32_t count) {
    FractalParams start = DefaultParams();
    start.width = width, start.height = height, start.quality = 1;
    start.x1 = -2, start.y1 = -0.5, start.x2 = 1, start.y2 = 1.5;
    // The path is given count - 1 while the loop asks for frames 0 to count - 1: for 6 frames, 5
    // is passed and frames 0 to 5 are rendered.
    AnimationPath path = MakeAnimationPath(start, {-0.9, 0.1, -0.6, 0.4}, count - 1, 1, false);
    std::vector<std::unique_ptr<DibImage>> frames;
    for (int32_t i = 0; i < count; ++i) {
        frames.push_back(std::make_unique<DibImage>());
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
        // so only compile in functions returning void.
        EXPECT_TRUE(frames.back()->Create(width, height));
        RenderImage(AnimationFrame(path, i), *frames.back());
    }
    return frames;
}

// Writes a whole video and returns the first failure, or else what Finish says. It needs at least
// one frame, since the first one gives the video its size, and the number of frames is announced
// to Open in advance.
FileResult WriteVideo(const std::string& path, const VideoCompressorSettings& settings,
                      const std::vector<std::unique_ptr<DibImage>>& frames) {
    VideoFileWriter writer(path);
    FileResult r = writer.Open(settings, frames[0]->Width(), frames[0]->Height(), kFps,
                               int32_t(frames.size()));
    // After a failure the remaining frames are passed over and Finish is not called, so r still
    // holds the original error for the caller to check.
    for (const auto& frame : frames) {
        if (r.ok())
            r = writer.WriteFrame(*frame);
    }
    return r.ok() ? writer.Finish() : r;
}

enum class Distortion { None, Flipped, RedBlueExchanged };

// Mean difference per colour byte between an image and a frame decoded into rgb24, top row
// first.
double MeanError(const DibImage& image, const std::string& rgb, size_t frame, Distortion d) {
    // Nothing here checks bounds: rgb must hold at least (frame + 1) * w * h * 3 bytes, and the
    // video must have the image's size.
    const int32_t w = image.Width(), h = image.Height();
    const uint8_t* f = reinterpret_cast<const uint8_t*>(rgb.data()) + frame * size_t(w * h * 3);
    double sum = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The distortion is applied to the source image, not to the decoded frame. With
            // Flipped and h = 64, decoded row 0 is compared with image row 63.
            uint32_t p = image.Pixel(x, d == Distortion::Flipped ? h - 1 - y : y);
            // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x102030
            // gives r = 16, g = 32, b = 48. The fourth byte is ignored, as rgb24 has none.
            int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            if (d == Distortion::RedBlueExchanged)
                std::swap(r, b);
            // The rows of rgb24 follow each other without padding: at w = 96, pixel x = 2 of row 1
            // starts at byte 3 * (96 + 2) = 294 of its frame.
            const uint8_t* q = f + 3 * (size_t(y) * size_t(w) + size_t(x));
            sum += std::abs(q[0] - r) + std::abs(q[1] - g) + std::abs(q[2] - b);
        }
    }
    return sum / (3.0 * w * h);
}

// Translates a compressor's name into the codec name ffprobe prints. Only names that differ need
// an entry; "ffv1", for one, passes through unchanged.
std::string CodecNameOf(const std::string& compressor) {
    static const std::map<std::string, std::string> names = {{"raw", "rawvideo"},
                                                             {"libx264", "h264"}};
    auto it = names.find(compressor);
    return it == names.end() ? compressor : it->second;
}

std::vector<std::string> CompressorNames() {
    std::vector<std::string> names;
    for (const VideoCompressorInfo& info : AvailableVideoCompressors())
        names.push_back(info.name);
    return names;
}

// An unknown name gives a default VideoCompressorInfo with an empty name, which is what Has tests
// for.
VideoCompressorInfo InfoOf(const std::string& name) {
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        if (info.name == name)
            return info;
    }
    return {};
}

bool Has(const std::string& name) {
    return !InfoOf(name).name.empty();
}

// The parameter is the compressor's name alone; each test looks up the rest with InfoOf.
class EveryCompressor : public ::testing::TestWithParam<std::string> {};

}  // namespace

// ffprobe finds the codec, size, rate and frame count asked for, ffmpeg decodes every
// frame without an error, the index flags the key frames the decoder finds, and the
// pictures are the images: exactly for a lossless compressor, the right way up and in the
// right colours for the others.
TEST_P(EveryCompressor, WritesAVideoThatIndependentReadersDecode) {
    REQUIRE_FFMPEG();
    ScratchDir scratch;
    const VideoCompressorInfo info = InfoOf(GetParam());
    const std::string path = scratch.Path("v.avi");
    auto frames = ZoomFrames(96, 64, 6);
    // The interval of 3 is shorter than the 6 frames, so an encoder that honours it has to place a
    // key frame after the first one too.
    VideoCompressorSettings settings{info.name, kDefaultVideoQuality, 3};
    ASSERT_TRUE(WriteVideo(path, settings, frames).ok());

    VideoProbe probe = ProbeVideo(path);
    EXPECT_EQ(probe.codec, CodecNameOf(info.name));
    EXPECT_EQ(probe.width, 96);
    EXPECT_EQ(probe.height, 64);
    EXPECT_EQ(probe.rate, "5/1");
    // The first count comes from the file's headers and the second from reading the frames, so a
    // header that disagrees with the contents shows up here.
    EXPECT_EQ(probe.frames, 6);
    EXPECT_EQ(probe.readFrames, 6);
    EXPECT_TRUE(DecodesCleanly(path));

    std::vector<bool> keys = PacketKeyFlags(path);
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys, DecodedKeyFrames(path));
    EXPECT_TRUE(keys[0]);
    // A compressor without this setting is expected to code each picture on its own, making all
    // six frames key frames.
    if (!info.hasKeyFrameInterval) {
        EXPECT_EQ(keys, std::vector<bool>(6, true));
    }

    const std::string rgb = DecodedFrames(path, "rgb24");
    // Has to stop the test on a mismatch, because MeanError would otherwise read past the end of
    // rgb. The expected size is 6 * 96 * 64 * 3 = 110592 bytes.
    ASSERT_EQ(rgb.size(), 6u * 96 * 64 * 3);
    for (size_t i = 0; i < frames.size(); ++i) {
        const double error = MeanError(*frames[i], rgb, i, Distortion::None);
        if (info.lossless) {
            EXPECT_EQ(error, 0.0) << "frame " << i;
        } else {
            // The fixed limit is in colour steps out of 255. The two relative checks catch a wrong
            // orientation or colour order: with an error of 5, the flipped and the exchanged
            // comparison must each exceed 10.
            EXPECT_LT(error, 12.0) << "frame " << i;
            EXPECT_LT(2 * error, MeanError(*frames[i], rgb, i, Distortion::Flipped)) << i;
            EXPECT_LT(2 * error, MeanError(*frames[i], rgb, i, Distortion::RedBlueExchanged)) << i;
        }
    }
}

// Odd and tiny sides: decoded by an independent reader at that size (exactly so when
// lossless), or refused before any file exists with the message that VideoSizeProblem
// gives beforehand.
TEST_P(EveryCompressor, EverySizeIsWrittenDecodablyOrRefusedBeforehand) {
    REQUIRE_FFMPEG();
    const VideoCompressorInfo info = InfoOf(GetParam());
    // 2x1, 3x1 and 1x3 have two or three pixels, the sizes utvideo refuses; 2x2 lies just beyond
    // them.
    const struct {
        int32_t width, height;
    } sizes[] = {{33, 21}, {1, 1}, {2, 1}, {3, 1}, {1, 3}, {2, 2}, {5, 2}, {4, 7}};
    for (const auto& size : sizes) {
        // A fresh folder for each size, so that the file count of 0 after a refusal is not upset
        // by a video written for an earlier size.
        ScratchDir scratch;
        const std::string path = scratch.Path("v.avi");
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        auto frames = ZoomFrames(size.width, size.height, 2);
        const std::string problem = VideoSizeProblem(info.name, size.width, size.height);
        FileResult r = WriteVideo(path, {info.name, kDefaultVideoQuality, 1}, frames);
        if (!problem.empty()) {
            EXPECT_EQ(r.kind, FileErrorKind::Open) << where;
            EXPECT_EQ(r.message, problem);
            // The message writes the size with spaces and a multiplication sign, "2 × 1", unlike
            // the "2x1" in where.
            EXPECT_NE(
                problem.find(std::to_string(size.width) + " × " + std::to_string(size.height)),
                std::string::npos)
                << problem;
            EXPECT_EQ(scratch.FileCount(), 0u);
            continue;
        }
        ASSERT_TRUE(r.ok()) << where << ": " << r.message;
        VideoProbe probe = ProbeVideo(path);
        EXPECT_EQ(probe.width, size.width) << where;
        EXPECT_EQ(probe.height, size.height) << where;
        EXPECT_EQ(probe.readFrames, 2) << where;
        EXPECT_TRUE(DecodesCleanly(path)) << where;
        // Lossy compressors are not compared at these sizes; for them the size, the frame count
        // and a clean decode are enough.
        if (info.lossless) {
            const std::string rgb = DecodedFrames(path, "rgb24");
            ASSERT_EQ(rgb.size(), 2u * size_t(size.width) * size_t(size.height) * 3) << where;
            EXPECT_EQ(MeanError(*frames[0], rgb, 0, Distortion::None), 0.0) << where;
            EXPECT_EQ(MeanError(*frames[1], rgb, 1, Distortion::None), 0.0) << where;
        }
    }
}

// Only what cannot be written decodably is refused: Ut Video's two- and three-pixel
// images.
TEST(VideoFileWriter, SizeProblemsAreTheUnavoidableOnesOnly) {
    for (const std::string& name : CompressorNames()) {
        for (int32_t w = 1; w <= 5; ++w) {
            for (int32_t h = 1; h <= 5; ++h) {
                // Of the 25 sizes tried, this picks 1x2, 2x1, 1x3 and 3x1, and for utvideo only.
                const bool refused = name == "utvideo" && (w * h == 2 || w * h == 3);
                EXPECT_EQ(VideoSizeProblem(name, w, h).empty(), !refused)
                    << name << " " << w << "x" << h;
            }
        }
        EXPECT_NE(VideoSizeProblem(name, 0, 5), "") << name;
    }
}

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores and no duplicates. A compressor listed with a hyphen would need converting here.
INSTANTIATE_TEST_SUITE_P(VideoFileWriter, EveryCompressor, ::testing::ValuesIn(CompressorNames()),
                         [](const auto& info) { return info.param; });

// The uncompressed video holds the images' own bytes, the zero fourth byte included.
TEST(VideoFileWriter, UncompressedFramesAreThePixelsByteForByte) {
    REQUIRE_FFMPEG();
    ScratchDir scratch;
    const std::string path = scratch.Path("v.avi");
    auto frames = ZoomFrames(37, 23, 3);
    // The default settings must mean the uncompressed form, since the size expected below counts
    // four bytes per pixel.
    ASSERT_TRUE(WriteVideo(path, {}, frames).ok());
    // Decoded in the stream's own form, top row first.
    const std::string decoded = DecodedFrames(path, "");
    ASSERT_EQ(decoded.size(), 3u * 37 * 23 * 4);
    for (size_t i = 0; i < frames.size(); ++i) {
        for (int32_t y = 0; y < 23; ++y) {
            // Offsets count rows across frames: row 2 of frame 1 starts at (1 * 23 + 2) * 37 * 4 =
            // 3700. The odd width would reveal padding added at the end of rows.
            ASSERT_EQ(std::memcmp(decoded.data() + (i * 23 + size_t(y)) * 37 * 4, frames[i]->Row(y),
                                  37 * 4),
                      0)
                << "frame " << i << " row " << y;
        }
    }
}

TEST(VideoFileWriter, ListOffersUncompressedAndLosslessAndLossyEncoders) {
    std::vector<VideoCompressorInfo> list = AvailableVideoCompressors();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].name, "raw");
    EXPECT_EQ(list[0].label, "Non compressé");
    EXPECT_TRUE(list[0].lossless);
    EXPECT_FALSE(list[0].hasQuality);
    EXPECT_FALSE(list[0].hasKeyFrameInterval);
    // Checked before the properties, because InfoOf answers an absent name with a default entry
    // whose flags say nothing about the encoder.
    ASSERT_TRUE(Has("ffv1"));
    EXPECT_TRUE(InfoOf("ffv1").lossless);
    ASSERT_TRUE(Has("mjpeg"));
    EXPECT_FALSE(InfoOf("mjpeg").lossless);
    EXPECT_TRUE(InfoOf("mjpeg").hasQuality);
    std::set<std::string> names;
    for (const VideoCompressorInfo& info : list) {
        // insert reports false for a name already seen. Names must be unique because InfoOf stops
        // at the first match.
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_FALSE(info.label.empty());
        EXPECT_FALSE(info.lossless && info.hasQuality) << info.name;
    }
}

TEST(VideoFileWriter, QualitySettingTradesSizeForFidelity) {
    REQUIRE_FFMPEG();
    ScratchDir scratch;
    auto frames = ZoomFrames(96, 64, 2);
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        if (!info.hasQuality)
            continue;
        const std::string low = scratch.Path(info.name + "-low.avi");
        const std::string high = scratch.Path(info.name + "-high.avi");
        // Qualities 5 and 95 lie far apart, so the order of sizes and errors does not hinge on
        // small differences. The interval of 10 is longer than the two-frame video.
        ASSERT_TRUE(WriteVideo(low, {info.name, 5, 10}, frames).ok());
        ASSERT_TRUE(WriteVideo(high, {info.name, 95, 10}, frames).ok());
        EXPECT_LT(fs::file_size(low), fs::file_size(high)) << info.name;
        EXPECT_LT(MeanError(*frames[1], DecodedFrames(high, "rgb24"), 1, Distortion::None),
                  MeanError(*frames[1], DecodedFrames(low, "rgb24"), 1, Distortion::None))
            << info.name;
    }
}

TEST(VideoFileWriter, KeyFrameIntervalIsApplied) {
    REQUIRE_FFMPEG();
    ScratchDir scratch;
    auto frames = ZoomFrames(64, 48, 8);
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        if (!info.hasKeyFrameInterval)
            continue;
        const std::string every = scratch.Path(info.name + "-1.avi");
        const std::string rare = scratch.Path(info.name + "-100.avi");
        ASSERT_TRUE(WriteVideo(every, {info.name, kDefaultVideoQuality, 1}, frames).ok());
        ASSERT_TRUE(WriteVideo(rare, {info.name, kDefaultVideoQuality, 100}, frames).ok());
        EXPECT_EQ(PacketKeyFlags(every), std::vector<bool>(8, true)) << info.name;
        std::vector<bool> keys = PacketKeyFlags(rare);
        EXPECT_EQ(keys, DecodedKeyFrames(rare)) << info.name;
        // An interval of 100 exceeds the 8 frames, yet the check asks only for fewer than 8 key
        // frames, which leaves an encoder free to insert extra ones.
        EXPECT_LT(std::count(keys.begin(), keys.end(), true), 8) << info.name;
    }
}

TEST(VideoFileWriter, UnusableSettingsAreRefusedWithoutAFile) {
    ScratchDir scratch;
    // Each case has one bad value, and message need only occur within the error text, so the one
    // for 101 can stop before the accepted range.
    struct Case {
        VideoCompressorSettings settings;
        int32_t width, height, fps;
        const char* message;
    } cases[] = {
        {{"xvid-maybe", 75, 15}, 8, 8, 1, "Compresseur inconnu : « xvid-maybe »."},
        {{"mjpeg", 0, 15}, 8, 8, 1, "Qualité de compression invalide : 0 (1 à 100 attendu)."},
        {{"mjpeg", 101, 15}, 8, 8, 1, "Qualité de compression invalide : 101"},
        {{"mpeg4", 75, 0}, 8, 8, 1, "Intervalle des images clés invalide : 0"},
        {{"raw", 75, 15}, 0, 8, 1, "Taille d'image invalide pour une vidéo : 0 × 8."},
        {{"ffv1", 75, 15}, 8, 8, 0, "Cadence invalide : 0."},
    };
    for (const Case& c : cases) {
        VideoFileWriter writer(scratch.Path("v.avi"));
        FileResult r = writer.Open(c.settings, c.width, c.height, c.fps, 2);
        EXPECT_EQ(r.kind, FileErrorKind::Open) << c.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        // Finish after a refused Open must fail as well, rather than report a video that was never
        // begun.
        EXPECT_FALSE(writer.Finish().ok());
    }
    EXPECT_EQ(scratch.FileCount(), 0u);
}

// A frame of the wrong size, one frame too many, or giving up half-way (as a cancelled
// export does, with an encoder still holding frames back) leaves no file.
TEST(VideoFileWriter, UnfinishedVideoLeavesNoFile) {
    ScratchDir scratch;
    const std::string path = scratch.Path("v.avi");
    auto frames = ZoomFrames(16, 16, 3);
    DibImage other;
    ASSERT_TRUE(other.Create(16, 15));
    {
        VideoFileWriter writer(path);
        ASSERT_TRUE(writer.Open({"ffv1", 75, 15}, 16, 16, 1, 3).ok());
        ASSERT_TRUE(writer.WriteFrame(*frames[0]).ok());
        FileResult r = writer.WriteFrame(other);
        EXPECT_NE(r.message.find("L'image (16 × 15) n'a pas la taille de la vidéo (16 × 16)."),
                  std::string::npos)
            << r.message;
        // This frame has the right size, but the earlier failure sticks: the writer accepts
        // nothing more, and Finish fails too.
        EXPECT_FALSE(writer.WriteFrame(*frames[1]).ok());
        EXPECT_FALSE(writer.Finish().ok());
    }
    // Counted after the block so that the writer's destructor has already run.
    EXPECT_EQ(scratch.FileCount(), 0u);
    {
        VideoFileWriter writer(path);
        ASSERT_TRUE(writer.Open({}, 16, 16, 1, 2).ok());
        ASSERT_TRUE(writer.WriteFrame(*frames[0]).ok());
        ASSERT_TRUE(writer.WriteFrame(*frames[1]).ok());
        FileResult r = writer.WriteFrame(*frames[2]);
        EXPECT_NE(r.message.find("La vidéo a déjà ses 2 images."), std::string::npos) << r.message;
        // Both announced frames were written, yet the surplus one spoils the whole video, so
        // Finish must not deliver it.
        EXPECT_FALSE(writer.Finish().ok());
    }
    EXPECT_EQ(scratch.FileCount(), 0u);
    // Two of the three announced frames are written and Finish is never called; each writer is
    // destroyed at the end of its turn, and that alone has to clear away its output.
    for (const std::string& name : CompressorNames()) {
        VideoFileWriter writer(path);
        ASSERT_TRUE(writer.Open({name, 75, 15}, 16, 16, 1, 3).ok()) << name;
        ASSERT_TRUE(writer.WriteFrame(*frames[0]).ok()) << name;
        ASSERT_TRUE(writer.WriteFrame(*frames[1]).ok()) << name;
    }
    EXPECT_EQ(scratch.FileCount(), 0u);
}
