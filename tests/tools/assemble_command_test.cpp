/*
 * Runs the assemble command in-process on small folders of keyframes, then checks its exit status,
 * its exact French messages and the videos or PNG frames it leaves. The suite writes an end view
 * and has the keyframes command turn it into one OpenEXR folder and one PNG folder, which the
 * tests share and must not change. Each test writes to a scratch folder of its own, so counting
 * the files there shows whether a refused or failed run left something. Pixels are compared byte
 * for byte, between runs or with a fresh render of the end view.
 */
#include "assemble_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "coloured_render.h"
#include "exit_status.h"
#include "file_size_limit.h"
#include "fra_file.h"
#include "gradient_file.h"
#include "image_readers.h"
#include "kernels.h"
#include "keyframe_file.h"
#include "keyframe_manifest.h"
#include "keyframes_command.h"
#include "scratch_dir.h"
#include "small_disc.h"
#include "video_compressor.h"
#include "video_probe.h"

namespace {

// Six keyframes of 64 x 48 out from a view 1/8 wide, made once for every test.
class AssembleCommand : public ::testing::Test {
  protected:
    // Makes both shared folders from one end view, so that differences between them come from the
    // file format alone. Keys() gets no --format and so holds the default, OpenEXR, whose files
    // other tests open by name.
    static void SetUpTestSuite() {
        // The process number keeps test programs that run at the same time out of each other's
        // keyframes.
        s_dir = std::filesystem::temp_directory_path() /
                ("zelvan-assemble-keyframes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_dir);
        FractalParams p = DefaultParams();
        p.width = 64, p.height = 48, p.quality = 1;
        // The window is 0.125 by 0.09375, which has the 4:3 shape of 64 x 48: both sides give a
        // step of 0.001953125 per pixel, so pixels are square.
        p.x1 = -0.8125, p.x2 = -0.6875, p.y1 = 0.053125, p.y2 = 0.146875;
        const std::string end = (s_dir / "end.fra").string();
        ASSERT_TRUE(WriteFractalFile(end, p).ok());
        std::ostringstream out, err;
        ASSERT_EQ(RunKeyframesCommand({"keyframes", end, Keys(), "--count", "6"}, out, err),
                  kExitDone)
            << err.str();
        ASSERT_EQ(RunKeyframesCommand(
                      {"keyframes", end, PngKeys(), "--count", "6", "--format", "png"}, out, err),
                  kExitDone)
            << err.str();
    }
    // Runs once after the last test of the suite; a test that removed or altered these folders
    // itself would break those that follow.
    static void TearDownTestSuite() { std::filesystem::remove_all(s_dir); }
    static std::string Keys() { return (s_dir / "keys").string(); }
    static std::string PngKeys() { return (s_dir / "png-keys").string(); }

    // Puts the options after the two paths and empties both streams first, so that out and err
    // hold the text of this run alone. The tests that compare the whole of err.str() rely on that.
    int Run(const std::string& output, std::vector<std::string> options) {
        std::vector<std::string> args = {"assemble", Keys(), scratch.Path(output)};
        args.insert(args.end(), options.begin(), options.end());
        out.str("");
        err.str("");
        return RunAssembleCommand(args, out, err);
    }
    // The pixels of PNG frames first .. last in a folder, one after the other.
    std::string FramePixels(const std::string& dir, int32_t first, int32_t last) {
        // Failures are reported with EXPECT because an ASSERT needs a function that returns void.
        // The frames are joined without separators, four bytes a pixel, so frame n starts at (n -
        // first) * width * height * 4.
        std::string pixels;
        for (int32_t n = first; n <= last; ++n) {
            char name[32];
            // Frame numbers are padded to eight digits, as in /frame-00000012.png.
            std::snprintf(name, sizeof name, "/frame-%08d.png", int(n));
            DibImage frame;
            EXPECT_TRUE(ReadPngImage(scratch.Path(dir + name), frame).ok()) << name;
            pixels.append(reinterpret_cast<const char*>(frame.bits.get()), frame.PixelCount() * 4);
        }
        return pixels;
    }

    // Static because the static set-up fills it before a fixture object exists; the members below
    // are built anew for each test.
    static std::filesystem::path s_dir;
    ScratchDir scratch;
    std::ostringstream out, err;
};

std::filesystem::path AssembleCommand::s_dir;

}  // namespace

// Goes through two kinds of refusal. Options wrong in themselves get the program's name before the
// message and a hint about --help after it; options that clash with the keyframes or with the
// output's type get the bare message. Both end with kExitBadInput, so a caller knows that a retry
// is pointless.
TEST_F(AssembleCommand, BadOptionsAreRefusedAsPermanent) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--duration", "1"}, "Il faut --fps."},
        {{"--fps", "5"}, "Il faut --duration ou --zoom-speed, l'une des deux."},
        {{"--fps", "5", "--duration", "1", "--zoom-speed", "2"},
         "Il faut --duration ou --zoom-speed, l'une des deux."},
        {{"--fps", "0", "--duration", "1"},
         "--fps attend un nombre d'images par seconde de 1 à 120, pas « 0 »."},
        {{"--fps", "5", "--duration", "-1"},
         "--duration attend une durée de 0 à 1000000 secondes, pas « -1 »."},
        {{"--fps", "5", "--zoom-speed", "1"},
         "--zoom-speed attend un facteur de zoom par seconde plus grand que 1, pas « 1 »."},
        {{"--fps", "5", "--duration", "1", "--frames", "2-1"},
         "--frames attend une plage A-B de numéros, 0 <= A <= B, pas « 2-1 »."},
        {{"--fps", "5", "--duration", "1", "--tint"}, "Option inconnue : --tint"},
        {{"--fps", "5", "--duration", "1", "--colouring", "smooth"},
         "--colouring attend palette, continuous, histogram ou distance, suivi au besoin de "
         "« ,shading » ou « ,phase », pas « smooth »."},
        {{"--fps", "5", "--duration", "1", "--gradient", ""},
         "--gradient attend un nom de fichier."},
    };
    // The whole text is compared, so a second message or a missing hint would fail as well.
    for (const auto& [options, message] : cases) {
        EXPECT_EQ(Run("out.mkv", options), kExitBadInput) << message;
        EXPECT_EQ(err.str(),
                  "zelvan-render : " + message + "\nEssayez « zelvan-render assemble --help ».\n");
    }
    // These runs all add to --fps 5 --duration 2, which makes 5 * 2 + 1 = 11 frames, 0 to 10. The
    // range 11-20 therefore starts just past the last frame, and 64x64 breaks the 4:3 shape of the
    // keyframes.
    const std::pair<std::pair<std::string, std::vector<std::string>>, std::string> runs[] = {
        {{"out.mkv", {"--size", "64x64"}},
         "--size : les images doivent garder les proportions des images clés (64x48)."},
        {{"out.mkv", {"--frames", "11-20"}}, "--frames : la vidéo a 11 images, de 0 à 10."},
        {{"out.mp4", {"--codec", "ffv1"}},
         "Le compresseur « ffv1 » ne s'enregistre pas dans un fichier .mp4."},
        {{"out.mkv", {"--codec", "raw"}},
         "Le compresseur « raw » ne s'enregistre pas dans un fichier .mkv."},
        {{"frames", {"--codec", "ffv1"}},
         "--codec ne s'emploie qu'avec une vidéo .mp4, .mkv ou .avi."},
    };
    for (const auto& [run, message] : runs) {
        std::vector<std::string> options = {"--fps", "5", "--duration", "2"};
        options.insert(options.end(), run.second.begin(), run.second.end());
        EXPECT_EQ(Run(run.first, options), kExitBadInput) << message;
        EXPECT_EQ(err.str(), message + "\n");
    }
    // One count after all the refusals is enough, since the runs share the scratch folder and an
    // output left by an earlier one would still be there.
    EXPECT_EQ(scratch.FileCount(), 0u);
    // A folder without keyframes.
    std::ostringstream ignored;
    // Called directly because Run always passes the folder of good keyframes.
    EXPECT_EQ(RunAssembleCommand({"assemble", scratch.Path("none"), scratch.Path("out.mkv"),
                                  "--fps", "5", "--duration", "1"},
                                 ignored, err),
              kExitBadInput);
}

// Every container and compressor offered holds the frames asked for at the rate asked for.
TEST_F(AssembleCommand, EveryContainerHoldsTheFramesAtTheirRate) {
    REQUIRE_FFMPEG();
    // AVI takes them all, Matroska those it has codec ids for, MP4 fewer.
    std::vector<std::pair<std::string, std::string>> outputs = {{"default.avi", ""}};
    // The list is asked for at run time, so the test covers the compressors this machine offers
    // and does not fail for want of one.
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        const std::string& name = info.name;
        outputs.push_back({name + ".avi", name});
        if (name == "libx264" || name == "mpeg4" || name == "mjpeg" || name == "ffv1")
            outputs.push_back({name + ".mkv", name});
        if (name == "libx264" || name == "mpeg4" || name == "mjpeg")
            outputs.push_back({name + ".mp4", name});
    }
    for (const auto& [name, codec] : outputs) {
        // 12 images a second for 1.5 s are 18 intervals, and a frame stands at both ends: 19
        // frames. The fractional duration checks that it is not cut to whole seconds.
        std::vector<std::string> options = {"--fps", "12", "--duration", "1.5"};
        // An empty codec leaves the option out, which tests the command's own choice for AVI.
        if (!codec.empty())
            options.insert(options.end(), {"--codec", codec});
        ASSERT_EQ(Run(name, options), kExitDone) << name << ": " << err.str();
        // The file is probed from outside the command: the frames are counted by reading them and
        // the rate is compared as a fraction, so a header that disagrees with the content shows
        // up.
        const VideoProbe probe = ProbeVideo(scratch.Path(name));
        EXPECT_EQ(probe.readFrames, 19) << name;
        EXPECT_EQ(probe.rate, "12/1") << name;
        EXPECT_EQ(probe.width, 64) << name;
        EXPECT_EQ(probe.height, 48) << name;
        EXPECT_TRUE(DecodesCleanly(scratch.Path(name))) << name;
    }
    // The default compressor of MP4 and Matroska files.
    ASSERT_EQ(Run("default.mp4", {"--fps", "4", "--zoom-speed", "2"}), kExitDone) << err.str();
    // Six keyframes span five doublings; at a factor of 2 a second that takes 5 s, and 5 * 4 + 1 =
    // 21 frames.
    EXPECT_EQ(ProbeVideo(scratch.Path("default.mp4")).readFrames, 21);  // 5 octaves at 1 a second
}

// The frames decoded from a lossless video are the PNG frames, and the last is keyframe 0.
TEST_F(AssembleCommand, LosslessFramesAreThePngFrames) {
    REQUIRE_FFMPEG();
    // 6 * 2 + 1 = 13 frames, numbered 0 to 12.
    const std::vector<std::string> options = {"--fps", "6", "--duration", "2"};
    ASSERT_EQ(Run("frames", options), kExitDone) << err.str();
    std::vector<std::string> ffv1 = options;
    ffv1.insert(ffv1.end(), {"--codec", "ffv1"});
    ASSERT_EQ(Run("out.mkv", ffv1), kExitDone) << err.str();
    const std::string png = FramePixels("frames", 0, 12);
    // Checked before the comparison so that two empty strings cannot pass for equal frames.
    ASSERT_EQ(png.size(), 13u * 64 * 48 * 4);
    // The format bgr0 asks the decoder for the byte order of the bitmaps in memory. EXPECT_TRUE on
    // the comparison keeps a failure from printing some 160 kB of binary data.
    EXPECT_TRUE(DecodedFrames(scratch.Path("out.mkv"), "bgr0") == png);

    KeyframeSequence sequence;
    ASSERT_TRUE(ReadKeyframeManifest(Keys() + "/keyframes.txt", sequence).ok());
    DibImage keyframe;
    ASSERT_TRUE(ReadKeyframeColours(Keys() + "/keyframe-00000000.exr", sequence, 0, keyframe).ok());
    // The last frame starts after twelve others of 12288 bytes each. The video zooms in, so it
    // ends on keyframe 0, the end view itself.
    EXPECT_EQ(std::memcmp(png.data() + 12 * 64 * 48 * 4, keyframe.bits.get(), 64 * 48 * 4), 0);
}

// PNG keyframes hold the colours OpenEXR keyframes are coloured with: the same frames.
TEST_F(AssembleCommand, PngKeyframesGiveTheSameFrames) {
    const std::vector<std::string> options = {"--fps", "4", "--duration", "2"};
    ASSERT_EQ(Run("frames", options), kExitDone) << err.str();
    std::vector<std::string> args = {"assemble", PngKeys(), scratch.Path("png-frames")};
    args.insert(args.end(), options.begin(), options.end());
    // Called directly to name the PNG folder; 4 * 2 + 1 = 9 frames are then compared, 0 to 8.
    ASSERT_EQ(RunAssembleCommand(args, out, err), kExitDone) << err.str();
    EXPECT_EQ(FramePixels("png-frames", 0, 8), FramePixels("frames", 0, 8));
}

// A video cut into ranges has the frames of the whole, in any size asked for.
TEST_F(AssembleCommand, RangesHaveTheFramesOfTheWhole) {
    // The height is left to the command, which derives 24 from the keyframes' 4:3 shape.
    const std::vector<std::string> options = {"--fps", "5", "--duration", "2", "--size", "32x"};
    ASSERT_EQ(Run("whole", options), kExitDone) << err.str();
    // The later range comes first, so the second run must add to the folder without emptying it.
    // 4-20 goes past frame 10 and is cut there, whereas a range that starts beyond the end is
    // refused.
    for (const char* range : {"4-20", "0-3"}) {
        std::vector<std::string> part = options;
        part.insert(part.end(), {"--frames", range});
        ASSERT_EQ(Run("parts", part), kExitDone) << err.str();
    }
    EXPECT_EQ(FramePixels("parts", 0, 10), FramePixels("whole", 0, 10));
    // Seven frames from the first range and four from the second make 11 entries; more would mean
    // frames past the end or stray files. The empty braces stand for the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path("parts")), {}), 11);
}

// A missing keyframe is named; a full disc is worth a retry; neither leaves a video.
TEST_F(AssembleCommand, FailuresLeaveNoVideo) {
    // Works on a copy, since the shared keyframes must stay whole for the other tests.
    const std::string copy = scratch.Path("keys");
    std::filesystem::copy(Keys(), copy);
    std::filesystem::remove(copy + "/keyframe-00000003.exr");
    std::ostringstream ignored;
    EXPECT_EQ(RunAssembleCommand(
                  {"assemble", copy, scratch.Path("out.mkv"), "--fps", "5", "--duration", "2"},
                  ignored, err),
              kExitBadInput);
    EXPECT_EQ(err.str(), "Impossible d'ouvrir « " + copy +
                             "/keyframe-00000003.exr » : fichier ou dossier introuvable.\n");
    int status = 0;
    {
        // The limit makes writing fail partway, as a full disc would. Its scope ends with the run,
        // so the checks and their output below are not held to it.
        FileSizeLimit full(3000);
        status = Run("out.avi", {"--fps", "5", "--duration", "2"});
    }
    EXPECT_EQ(status, kExitTryAgain) << err.str();
    // The one entry left is the folder of copied keyframes; a partial out.mkv or out.avi would
    // raise the count.
    EXPECT_EQ(scratch.FileCount(), 1u);
}

// A video or a folder of frames that cannot be created is a failure for good when the path
// is at fault, and worth a retry when the disc is full; the message names the output.
TEST_F(AssembleCommand, CreationFailuresAreToldByTheirCause) {
    struct Case {
        const char* name;
        std::string output;   // in the scratch folder
        const char* options;  // of the small disc mounted on "disc", if any
        int status;
        std::string message;  // %1: the output
    };
    // The same cause must give the same status whether the output is a video or a folder of
    // frames: a read-only disc is final, a full one may be tried again.
    const Case cases[] = {
        {"a missing folder", "missing/zoom.mkv", nullptr, kExitBadInput,
         "Impossible de créer « %1 » : fichier ou dossier introuvable."},
        {"a folder in its place", "folder.mkv", nullptr, kExitBadInput,
         "Impossible d'écrire « %1 » : c'est un dossier."},
        {"a read-only disc", "disc/zoom.mkv", "ro", kExitBadInput,
         "Impossible de créer « %1 » : le support est en lecture seule."},
        {"a full disc", "disc/zoom.mkv", "nr_inodes=16", kExitTryAgain,
         "Impossible de créer « %1 » : le disque est plein."},
        {"frames on a read-only disc", "disc/frames", "ro", kExitBadInput,
         "Impossible de créer le dossier « %1 » : le support est en lecture seule."},
        {"frames on a full disc", "disc/frames", "nr_inodes=16", kExitTryAgain,
         "Impossible de créer le dossier « %1 » : le disque est plein."},
    };
    // A folder that bears a video's name, so the path looks valid until the command tries to write
    // to it.
    std::filesystem::create_directories(scratch.Path("folder.mkv"));
    for (const Case& c : cases) {
        // Declared inside the loop so that it is destroyed at the end of each turn, before the
        // next case mounts its own disc on the same folder.
        std::optional<SmallDisc> disc;
        if (c.options) {
            disc.emplace(scratch.Path("disc"), c.options);
            if (!disc->mounted())
                continue;  // mounting needs root
            // With nr_inodes=16 the disc runs out of files rather than bytes: once all are taken,
            // creating one more fails as on a full disc.
            disc->TakeEveryFile();
        }
        EXPECT_EQ(Run(c.output, {"--fps", "5", "--duration", "1"}), c.status) << c.name;
        // The table is const and the scratch path is known at run time, so the path goes into a
        // copy of the message.
        std::string message = c.message;
        message.replace(message.find("%1"), 2, scratch.Path(c.output));
        EXPECT_EQ(err.str(), message + "\n") << c.name;
    }
}

// The frames are coloured from the keyframes' data by the colouring the options set over the
// end view's: the last frame is the end view so coloured.
TEST_F(AssembleCommand, ColouringOptionsColourTheKeyframesData) {
    const std::string map = scratch.Path("feu.map");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(map) << "0 0 0\n255 0 0\n255 255 0\n255 255 255\n";
    Gradient fire;
    ASSERT_TRUE(ReadGradientFile(map, fire).ok());
    KeyframeSequence sequence;
    ASSERT_TRUE(ReadKeyframeManifest(Keys() + "/keyframes.txt", sequence).ok());
    const std::vector<std::string> options = {"--fps", "5", "--duration", "2"};
    // The frames without colouring options, against which each case must show a difference.
    ASSERT_EQ(Run("plain", options), kExitDone) << err.str();
    struct Case {
        std::vector<std::string> options;
        ColourMethod method;
        bool shading;
        bool fire;
    } cases[] = {
        {{"--colouring", "continuous"}, ColourMethod::kContinuous, false, false},
        {{"--colouring", "histogram,shading"}, ColourMethod::kHistogram, true, false},
        {{"--gradient", map}, ColourMethod::kContinuous, false, true},
    };
    for (const Case& c : cases) {
        // Removed so that frames left by the previous case cannot stand in for ones this run
        // failed to write.
        std::filesystem::remove_all(scratch.Path("coloured"));
        std::vector<std::string> args = options;
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run("coloured", args), kExitDone) << err.str();
        // Starts from the end view's colouring and replaces what the case sets, as the options
        // should. With --gradient alone the expected method is continuous, although the plain
        // frames are coloured otherwise.
        Colouring colouring = sequence.end.Colouring();
        colouring.method = c.method;
        colouring.shading = c.shading;
        if (c.fire)
            colouring.gradient = fire;
        DibImage expected;
        ASSERT_TRUE(expected.Create(64, 48));
        ASSERT_TRUE(RenderColoured(sequence.end.WithColouring(colouring), expected));
        // Frame 10 is the last of 11 and must equal a direct render of the end view so coloured.
        EXPECT_EQ(FramePixels("coloured", 10, 10),
                  std::string(reinterpret_cast<const char*>(expected.bits.get()), 64 * 48 * 4))
            << c.options[1];
        // The earlier frames come from the other keyframes too; a run that recoloured keyframe 0
        // alone could still match above.
        EXPECT_NE(FramePixels("coloured", 0, 9), FramePixels("plain", 0, 9)) << c.options[1];
    }
}

// PNG keyframes have no data to colour anew, and an unreadable gradient colours nothing:
// both are refused before any frame.
TEST_F(AssembleCommand, ColouringOptionsNeedDataAndAGradient) {
    // The PNG folder needs a direct call; the second run goes through Run, whose OpenEXR keyframes
    // can be recoloured, so there the gradient file alone is at fault.
    std::vector<std::string> args = {"assemble", PngKeys(),     scratch.Path("frames"),
                                     "--fps",    "5",           "--duration",
                                     "1",        "--colouring", "continuous"};
    EXPECT_EQ(RunAssembleCommand(args, out, err), kExitBadInput);
    EXPECT_EQ(err.str(),
              "--colouring et --gradient demandent des images clés OpenEXR : celles de « " +
                  PngKeys() + " » sont des PNG, qui n'ont que leurs couleurs.\n");
    EXPECT_EQ(
        Run("frames", {"--fps", "5", "--duration", "1", "--gradient", scratch.Path("none.map")}),
        kExitBadInput);
    EXPECT_NE(err.str().find("none.map"), std::string::npos) << err.str();
    // Neither run may have created the folder of frames.
    EXPECT_EQ(scratch.FileCount(), 0u);
}
