/*
 * Runs the video command in-process, through RunVideoCommand, and judges it by its status, its
 * text and the files it leaves. The zoom tests write their inputs to a scratch folder, run the
 * command, decode the AVI and compare it byte for byte with images computed here for the same
 * windows, so one wrong pixel fails them. The last three tests look at text and files only and
 * decode nothing. Inputs must be on disk before a run, and the streams hold the text of the latest
 * run alone.
 */
#include "video_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "animation_path.h"
#include "deep_fra_file.h"
#include "deep_render.h"
#include "fra_file.h"
#include "kernels.h"
#include "render_reference.h"
#include "render_worker.h"
#include "scratch_dir.h"
#include "video_probe.h"

namespace {

// Each test gets a fresh fixture, so it may change start and end freely; WriteFra puts on disk
// whatever they hold at the time of the call.
class VideoCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        start = DefaultParams();
        start.width = 40, start.height = 30, start.quality = 1;
        start.x1 = -2, start.y1 = -1, start.x2 = 1, start.y2 = 1.5;
        end = DefaultParams();
        // At 7 × 9 the end differs from the start's 40 × 30 in both sides, so a command that took
        // its size from the end would fail the size checks.
        end.width = 7, end.height = 9;  // the start's size is the one that counts
        end.x1 = -0.8, end.y1 = 0.05, end.x2 = -0.7, end.y2 = 0.2;
    }

    // Writing a name again replaces the file, which the tests that run several videos rely on.
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't stand in a
    // function that returns a string.
    std::string WriteFra(const std::string& name, const FractalParams& p) {
        EXPECT_TRUE(WriteFractalFile(scratch.Path(name), p).ok());
        return scratch.Path(name);
    }

    // Both streams are emptied first, so a message left by an earlier run can't satisfy a check on
    // this one.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunVideoCommand(args, out, err);
    }

    // Runs "video" on the start and end records with the given options.
    int RunVideo(const std::vector<std::string>& options) {
        std::vector<std::string> args = {"video", WriteFra("start.fra", start),
                                         WriteFra("end.fra", end), scratch.Path("out.avi")};
        args.insert(args.end(), options.begin(), options.end());
        return Run(args);
    }

    // Each decoded frame is the image a document computes for that frame's window.
    void ExpectFramesOf(const AnimationPath& path, const std::string& decoded) {
        // Four bytes a pixel and no padding between rows: 40 × 4 = 160 bytes a row, 160 × 30 =
        // 4800 a frame.
        const size_t rowBytes = size_t(start.width) * 4;
        const size_t frameBytes = rowBytes * size_t(start.height);
        // lastFrame is an index, hence the + 1. The size is checked first because the memcmp below
        // would otherwise read past the end of a short video. A failure here leaves this helper
        // only; the calling test goes on.
        ASSERT_EQ(decoded.size(), frameBytes * size_t(path.lastFrame + 1));
        for (int32_t i = 0; i <= path.lastFrame; ++i) {
            std::vector<uint32_t> expected = ReferenceImage(AnimationFrame(path, i));
            EXPECT_EQ(
                std::memcmp(decoded.data() + size_t(i) * frameBytes, expected.data(), frameBytes),
                0)
                << "frame " << i;
        }
    }

    ScratchDir scratch;
    FractalParams start, end;
    std::ostringstream out, err;
};

}  // namespace

// Without options: 5 seconds at 1 frame per second, uncompressed, 6 frames from the start
// window to the end window at the start's size.
TEST_F(VideoCommand, DefaultsWriteSixUncompressedFramesOfTheZoom) {
    REQUIRE_FFMPEG();
    ASSERT_EQ(RunVideo({}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string path = scratch.Path("out.avi");
    VideoProbe probe = ProbeVideo(path);
    EXPECT_EQ(probe.codec, "rawvideo");
    EXPECT_EQ(probe.width, 40);
    EXPECT_EQ(probe.height, 30);
    EXPECT_EQ(probe.rate, "1/1");
    // Both ends of the zoom are frames: 5 s × 1 per second + 1 = 6.
    EXPECT_EQ(probe.frames, 6);
    EXPECT_EQ(probe.readFrames, 6);
    EXPECT_TRUE(DecodesCleanly(path));
    // The stream's own form (B, G, R, 0 in memory), top row first like ReferenceImage.
    const std::string decoded = DecodedFrames(path, "");
    // The last three arguments are the duration, the rate and the reverse order, here the values
    // the command must take when no option is given.
    ExpectFramesOf(MakeAnimationPath(start, {end.x1, end.y1, end.x2, end.y2}, 5, 1, false),
                   decoded);
    // This check doesn't go through MakeAnimationPath, so a path that began at the wrong window
    // would show here even if the command and ExpectFramesOf agreed on it.
    std::vector<uint32_t> first = ReferenceImage(start);
    EXPECT_EQ(std::memcmp(decoded.data(), first.data(), first.size() * 4), 0)
        << "frame 0 is the start view";
}

TEST_F(VideoCommand, OptionsSetDurationRateOrderAndCompressor) {
    REQUIRE_FFMPEG();
    ASSERT_EQ(RunVideo({"--duration", "1", "--fps", "3", "--reverse", "--codec", "ffv1"}), 0)
        << err.str();
    const std::string path = scratch.Path("out.avi");
    VideoProbe probe = ProbeVideo(path);
    EXPECT_EQ(probe.codec, "ffv1");
    EXPECT_EQ(probe.rate, "3/1");
    // 1 s × 3 per second + 1 = 4 frames, indices 0 to 3.
    EXPECT_EQ(probe.readFrames, 4);
    EXPECT_TRUE(DecodesCleanly(path));
    // The comparison needs the same four bytes a pixel as the reference images, so the decoder is
    // asked for bgr0. It can be exact because FFV1 is lossless; a lossy compressor such as Motion
    // JPEG would fail it.
    const std::string decoded = DecodedFrames(path, "bgr0");
    const AnimationPath reversed =
        MakeAnimationPath(start, {end.x1, end.y1, end.x2, end.y2}, 1, 3, true);
    ExpectFramesOf(reversed, decoded);
    std::vector<uint32_t> last = ReferenceImage(start);
    // The fourth frame starts after three whole ones: 3 × 1200 pixels × 4 bytes = 14400.
    EXPECT_EQ(std::memcmp(decoded.data() + 3 * last.size() * 4, last.data(), last.size() * 4), 0)
        << "in reverse order the last frame is the start view";
}

TEST_F(VideoCommand, DurationZeroWritesTheEndWindowAlone) {
    REQUIRE_FFMPEG();
    ASSERT_EQ(RunVideo({"--duration", "0", "--fps", "60"}), 0) << err.str();
    // 0 s × 60 per second + 1 = 1: with no duration the rate adds no frame.
    EXPECT_EQ(ProbeVideo(scratch.Path("out.avi")).readFrames, 1);
    ExpectFramesOf(MakeAnimationPath(start, {end.x1, end.y1, end.x2, end.y2}, 0, 60, false),
                   DecodedFrames(scratch.Path("out.avi"), ""));
}

// A deep end makes the zoom follow the geometric path of InterpolateViews, each frame past
// the zoom limit computed by the deep renderer, the others as their records; the start may
// be a record.
TEST_F(VideoCommand, ADeepEndZoomsInFullPrecision) {
    REQUIRE_FFMPEG();
    DeepView deep = DeepViewFromParams(start);
    deep.extent = FloatExp(1e-25);
    deep.maxIter = 2000;
    // The order counts: the extent is set before FitPrecision, and the centre is parsed after it,
    // so that its digits go into numbers of the fitted precision.
    FitPrecision(deep);
    ASSERT_TRUE(deep.centreRe.Parse("-0.747776129774989606"));
    ASSERT_TRUE(deep.centreIm.Parse("0.113423951585623686"));
    ASSERT_TRUE(WriteDeepFractalFile(scratch.Path("deep.fra"), start, deep).ok());
    const DeepView from = DeepViewFromParams(start);
    for (const bool reverse : {false, true}) {
        std::vector<std::string> args = {"video",
                                         WriteFra("start.fra", start),
                                         scratch.Path("deep.fra"),
                                         scratch.Path("out.avi"),
                                         "--duration",
                                         "1",
                                         "--fps",
                                         "3"};
        if (reverse)
            args.push_back("--reverse");
        ASSERT_EQ(Run(args), 0) << err.str();
        const std::string decoded = DecodedFrames(scratch.Path("out.avi"), "");
        const size_t frameBytes = size_t(start.width) * size_t(start.height) * 4;
        ASSERT_EQ(decoded.size(), 4 * frameBytes);
        for (int32_t i = 0; i <= 3; ++i) {
            // u is the place on the zoom, 0 at the start view and 1 at the deep end. Keep the form
            // 1.0 - i / 3.0: for i = 1 it differs from 2 / 3.0 in the last bit, which could move a
            // window and break the exact comparison.
            const double u = reverse ? 1.0 - i / 3.0 : i / 3.0;
            // The extents run from about 3 through roughly 1e-8 and 3e-17 to 1e-25, so the four
            // frames exercise both branches below.
            const DeepView frame = InterpolateViews(from, deep, u);
            DibImage image;
            ASSERT_TRUE(image.Create(start.width, start.height));
            // As in Zelvan, a frame that doubles hold is computed as its record.
            if (const std::optional<FractalParams> record = ParamsFromDeepView(frame)) {
                RenderImage(*record, image);
            } else {
                std::atomic<int32_t> rowsDone{0};
                // Nothing sets stop, so DeepRender must run to its end, and the ASSERT makes sure
                // the reference image is complete.
                const std::atomic<bool> stop{false};
                ASSERT_TRUE(DeepRender(frame, image, rowsDone, stop, 2));
            }
            // Rows are fetched through Row(y), so the comparison doesn't depend on how the image
            // orders its rows in memory.
            for (int32_t y = 0; y < start.height; ++y) {
                ASSERT_EQ(std::memcmp(decoded.data() + size_t(i) * frameBytes +
                                          size_t(y) * size_t(start.width) * 4,
                                      image.Row(y), size_t(start.width) * 4),
                          0)
                    << "frame " << i << " row " << y << (reverse ? " reversed" : "");
            }
        }
    }
}

// A window with reversed edges renders as a still image, so it makes a video too: the zoom
// of the window the right way round, as Zelvan takes it from the file, at either end and
// with a deep end as well.
TEST_F(VideoCommand, ReversedEdgesAtEitherEndZoomAsTheirWindowsTheRightWayRound) {
    REQUIRE_FFMPEG();
    // Takes the record by value, so start and end stay as they are. Swapping x1 and x2 turns -2 to
    // 1 into 1 to -2: the same rectangle, described backwards.
    auto reversed = [](FractalParams p, bool x, bool y) {
        if (x)
            std::swap(p.x1, p.x2);
        if (y)
            std::swap(p.y1, p.y2);
        return p;
    };
    DeepView deep = DeepViewFromParams(end);
    deep.extent = FloatExp(1e-20);
    FitPrecision(deep);
    ASSERT_TRUE(deep.centreRe.Parse("-0.747776129774989606"));
    ASSERT_TRUE(deep.centreIm.Parse("0.113423951585623686"));
    const std::string deepEnd = scratch.Path("deep.fra");
    ASSERT_TRUE(WriteDeepFractalFile(deepEnd, end, deep).ok());
    const std::string out = scratch.Path("out.avi");
    // Each call overwrites out.avi, so the decoded bytes are returned and kept for comparison. The
    // local out hides the fixture's stream of that name here, but Run still writes to the stream.
    auto video = [&](const FractalParams& from, const std::string& to) {
        EXPECT_EQ(
            Run({"video", WriteFra("from.fra", from), to, out, "--fps", "2", "--duration", "1"}), 0)
            << err.str();
        EXPECT_TRUE(DecodesCleanly(out));
        return DecodedFrames(out, "");
    };
    const std::string plain = video(start, WriteFra("to.fra", end));
    // The plain video is checked against reference images first; the reversed ones then only need
    // to equal it.
    ExpectFramesOf(MakeAnimationPath(start, {end.x1, end.y1, end.x2, end.y2}, 1, 2, false), plain);
    const std::string plainDeep = video(start, deepEnd);

    const struct {
        const char* what;
        FractalParams start, end;
    } cases[] = {
        {"start reversed in x", reversed(start, true, false), end},
        {"start reversed in y", reversed(start, false, true), end},
        {"end reversed in x and y", start, reversed(end, true, true)},
        {"both reversed in x", reversed(start, true, false), reversed(end, true, false)},
    };
    // Compared with == inside EXPECT_TRUE, so a failure prints the case's name and not two strings
    // of 14400 bytes.
    for (const auto& c : cases)
        EXPECT_TRUE(video(c.start, WriteFra("to.fra", c.end)) == plain) << c.what;
    EXPECT_TRUE(video(reversed(start, true, true), deepEnd) == plainDeep)
        << "start reversed, deep end";
}

TEST_F(VideoCommand, CodecsListsTheCompressors) {
    ASSERT_EQ(Run({"codecs"}), 0);
    // rfind from position 0 can match only at the very start, so raw must head the list. The
    // others are searched with a newline in front, which ties each name to the start of a line.
    EXPECT_EQ(out.str().rfind("raw       Non compressé\n", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("\nffv1      FFV1 (sans perte)\n"), std::string::npos);
    EXPECT_NE(out.str().find("\nmjpeg     Motion JPEG\n"), std::string::npos);
    EXPECT_EQ(Run({"codecs", "extra"}), 1);
    EXPECT_NE(err.str().find("ne prend pas d'argument"), std::string::npos);
}

TEST_F(VideoCommand, HelpDescribesTheOptions) {
    ASSERT_EQ(Run({"video", "--help"}), 0);
    for (const char* option : {"--duration", "--fps", "--reverse", "--codec", "codecs"})
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    EXPECT_EQ(scratch.FileCount(), 0u);
}

// Every mistake gets a message and status 1, and no file appears beside the inputs.
TEST_F(VideoCommand, BadArgumentsFailWithAMessageAndNoFile) {
    const std::string s = WriteFra("start.fra", start), e = WriteFra("end.fra", end);
    const std::string o = scratch.Path("out.avi");
    std::ofstream(scratch.Path("junk.fra"), std::ios::binary) << std::string(88, 'j');
    // Each record is wrong in one field only. WriteFra expects the writing to succeed, so the
    // refusals below come from the command and not from the writer.
    FractalParams zeroWidth = start, badQuality = end;
    zeroWidth.width = 0;
    badQuality.quality = 7;
    FractalParams notANumber = end;
    notANumber.x2 = std::nan("");
    const std::string z = WriteFra("zero.fra", zeroWidth);
    const std::string q = WriteFra("quality.fra", badQuality);
    const std::string n = WriteFra("nan.fra", notANumber);
    DeepView greedy = DeepViewFromParams(start);
    // One above the largest limit allowed, so the case tests the boundary itself: 1000000001
    // against 1000000000.
    greedy.maxIter = kMaxDeepIterations + 1;
    const std::string g = scratch.Path("greedy.fra");
    ASSERT_TRUE(WriteDeepFractalFile(g, start, greedy).ok());
    // The message need only occur in the error text: some cases give a full sentence, others just
    // the rejected value. The file cases put the path in front, so the message must name the
    // faulty input.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"video"}, "Il faut un fichier de départ .fra"},
        {{"video", s, e}, "Il faut un fichier de départ .fra"},
        {{"video", s, e, o, "extra"}, "Il faut un fichier de départ .fra"},
        {{"video", s, e, o, "--duration", "101"},
         "--duration attend une durée en secondes de 0 à 100, pas « 101 »."},
        {{"video", s, e, o, "--duration", "-1"}, "pas « -1 »"},
        {{"video", s, e, o, "--duration", "2.5"}, "pas « 2.5 »"},
        {{"video", s, e, o, "--duration"}, "--duration attend une durée en secondes."},
        {{"video", s, e, o, "--fps", "0"},
         "--fps attend un nombre d'images par seconde de 1 à 60, pas « 0 »."},
        {{"video", s, e, o, "--fps", "61"}, "pas « 61 »"},
        {{"video", s, e, o, "--codec"}, "--codec attend le nom d'un compresseur."},
        {{"video", s, e, o, "--codec", "cinepak"}, "Compresseur inconnu : « cinepak »."},
        {{"video", s, e, o, "--loop"}, "Option inconnue : --loop"},
        {{"video", scratch.Path("none.fra"), e, o}, "introuvable"},
        {{"video", scratch.Path("junk.fra"), e, o},
         "« " + scratch.Path("junk.fra") + " » : format de fichier inattendu."},
        {{"video", z, e, o}, z + " : Taille d'image invalide : 0 × 30"},
        {{"video", s, n, o}, n + " : Valeur non finie : x2 = nan"},
        {{"video", s, q, o}, q + " : Qualité invalide : 7"},
        {{"video", s, g, o},
         g + " : Nombre d'itérations trop grand : 1000000001 (1000000000 au plus"},
        {{"video", s, e, scratch.Path("no/such/folder/out.avi")}, "introuvable"},
    };
    // Counted once all the inputs are written and before the first run; an input added below this
    // line would make every case fail.
    const size_t inputs = scratch.FileCount();
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // Checked after each case, so a partly written out.avi is pinned on the arguments that
        // left it.
        EXPECT_EQ(scratch.FileCount(), inputs) << c.message;
    }
}
