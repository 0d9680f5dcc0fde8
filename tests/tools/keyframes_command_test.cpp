#include "keyframes_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "deep_fra_file.h"
#include "deep_scenes.h"
#include "exit_status.h"
#include "file_size_limit.h"
#include "fra_file.h"
#include "kept_orbit.h"
#include "kernels.h"
#include "keyframe_data.h"
#include "keyframe_sequence.h"
#include "scratch_dir.h"
#include "small_disc.h"
#include "video_probe.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class KeyframesCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // 1e-3 wide: 14 keyframes out to the whole window at 64 x 48.
        FractalParams p = DefaultParams();
        p.width = 64, p.height = 48, p.quality = 0;
        p.x1 = -0.7505, p.x2 = -0.7495, p.y1 = 0.099625, p.y2 = 0.100375;
        end = scratch.Path("end.fra");
        ASSERT_TRUE(WriteFractalFile(end, p).ok());
    }

    int Run(std::vector<std::string> options, const std::string& dir = "out") {
        std::vector<std::string> args = {"keyframes", end, scratch.Path(dir)};
        args.insert(args.end(), options.begin(), options.end());
        out.str("");
        err.str("");
        return RunKeyframesCommand(args, out, err);
    }
    std::string Keyframe(int32_t k, const std::string& dir = "out") {
        return scratch.Path(dir + "/" + KeyframeFileName(k, KeyframeFormat::kExr));
    }
    // The files of a folder by name, with their bytes.
    std::map<std::string, std::string> Files(const std::string& dir) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Path(dir)))
            files[entry.path().filename().string()] = Slurp(entry.path().string());
        return files;
    }

    ScratchDir scratch;
    std::string end;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(KeyframesCommand, BadOptionsAreRefusedAsPermanent) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames", "5-3"},
         "--frames attend une plage A-B de numéros, 0 <= A <= B, pas « 5-3 »."},
        {{"--frames", "x"}, "--frames attend une plage A-B de numéros, 0 <= A <= B, pas « x »."},
        {{"--count", "0"}, "--count attend un nombre d'images clés de 1 à 110000, pas « 0 »."},
        {{"--format", "tiff"}, "--format attend exr ou png, pas « tiff »."},
        {{"--progress", "text"}, "--progress attend json, pas « text »."},
        {{"--threads"}, "--threads attend un nombre de fils."},
        {{"--colour"}, "Option inconnue : --colour"},
        {{"extra"}, "Il faut un fichier de fin .fra et un dossier pour les images clés."},
    };
    for (const auto& [options, message] : cases) {
        EXPECT_EQ(Run(options), kExitBadInput) << message;
        EXPECT_EQ(err.str(),
                  "zelvan-render : " + message + "\nEssayez « zelvan-render keyframes --help ».\n");
    }
    // An end view that cannot be read, and a folder that cannot be made.
    std::ofstream(scratch.Path("file")) << "x";
    end = scratch.Path("missing.fra");
    EXPECT_EQ(Run({}), kExitBadInput);
    EXPECT_EQ(err.str(), "Impossible d'ouvrir « " + end + " » : fichier ou dossier introuvable.\n");
    SetUp();
    EXPECT_EQ(Run({}, "file/sub"), kExitBadInput);
    EXPECT_EQ(
        err.str().find("Impossible de créer le dossier « " + scratch.Path("file/sub") + " » : "),
        0u)
        << err.str();
    EXPECT_EQ(scratch.FileCount(), 2u);
}

// Down to the whole window, each keyframe in its file and the sequence beside them.
TEST_F(KeyframesCommand, WritesEveryKeyframeAndTheSequence) {
    ASSERT_EQ(Run({}), kExitDone) << err.str();
    const auto files = Files("out");
    ASSERT_EQ(files.size(), 15u);
    EXPECT_TRUE(files.count("keyframe-00000013.exr"));
    EXPECT_EQ(files.at("keyframes.txt").substr(0, 50),
              "zelvan-keyframes 1\ncount 14\nsize 64x48\nformat exr\n");
    EXPECT_EQ(err.str(), "");
    // --count, --size and --format change the sequence.
    ASSERT_EQ(Run({"--count", "3", "--size", "32x", "--format", "png"}, "small"), kExitDone);
    EXPECT_EQ(Files("small").size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(scratch.Path("small/keyframe-00000002.png")));
}

// Ranges run apart, in any order, give the very files of one run.
TEST_F(KeyframesCommand, RangesGiveTheFilesOfOneRun) {
    ASSERT_EQ(Run({}, "whole"), kExitDone) << err.str();
    for (const char* range : {"9-20", "0-2", "3-8"})
        ASSERT_EQ(Run({"--frames", range}, "parts"), kExitDone) << err.str();
    EXPECT_EQ(Files("parts"), Files("whole"));
    // A range past the end has nothing to do.
    EXPECT_EQ(Run({"--frames", "30-40"}, "parts"), kExitDone);
}

// Deep keyframes computed in one run, each from the reference orbit of the one before, are
// the files of each computed alone.
TEST_F(KeyframesCommand, DeepKeyframesOfOneRunAreThoseComputedAlone) {
    FractalParams record = DefaultParams();
    record.width = 48, record.height = 36;
    DeepView view = DeepViewFromParams(record);
    view.extent = FloatExp(4e-120);
    view.maxIter = 3000;
    FitPrecision(view);
    ASSERT_TRUE(view.centreRe.Parse(deep_scenes::kMisiurewiczRe));
    ASSERT_TRUE(view.centreIm.Parse(deep_scenes::kMisiurewiczIm));
    ASSERT_TRUE(WriteDeepFractalFile(end, record, view).ok());
    const uint64_t kept = KeptOrbitsSoFar().orbitsKept.load();
    ASSERT_EQ(Run({"--count", "8"}, "one"), kExitDone) << err.str();
    EXPECT_EQ(KeptOrbitsSoFar().orbitsKept.load() - kept, 7u);
    for (int32_t k = 0; k < 8; ++k) {
        const std::string range = std::to_string(k) + "-" + std::to_string(k);
        ASSERT_EQ(Run({"--count", "8", "--frames", range}, "alone"), kExitDone) << err.str();
    }
    EXPECT_EQ(Files("alone"), Files("one"));
    EXPECT_EQ(Files("one").size(), 9u);
}

// A complete keyframe is not computed again, but with --force; a file that is not one is.
TEST_F(KeyframesCommand, CompleteKeyframesAreSkipped) {
    ASSERT_EQ(Run({"--frames", "0-3"}), kExitDone);
    const std::string whole = Slurp(Keyframe(2));
    struct stat before {};
    ASSERT_EQ(::stat(Keyframe(1).c_str(), &before), 0);
    std::ofstream(Keyframe(2)) << "cut short";
    ASSERT_EQ(Run({"--frames", "0-5", "--progress", "json"}), kExitDone);
    struct stat after {};
    ASSERT_EQ(::stat(Keyframe(1).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Slurp(Keyframe(2)), whole);
    // Only 2, 4 and 5 were computed.
    EXPECT_EQ(err.str().find("\"keyframe\":1,"), std::string::npos);
    for (int32_t k : {2, 4, 5})
        EXPECT_NE(err.str().find("\"file\":\"" + Keyframe(k) + "\"}"), std::string::npos) << k;

    ASSERT_EQ(Run({"--frames", "1-1", "--force"}), kExitDone);
    ASSERT_EQ(::stat(Keyframe(1).c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}

// A folder of another sequence is left alone.
TEST_F(KeyframesCommand, AnotherSequencesFolderIsRefused) {
    ASSERT_EQ(Run({"--frames", "0-0"}), kExitDone);
    const auto before = Files("out");
    EXPECT_EQ(Run({"--frames", "0-0", "--size", "32x24"}), kExitBadInput);
    EXPECT_NE(err.str().find("contient les images clés d'une autre séquence"), std::string::npos);
    EXPECT_EQ(Files("out"), before);
}

// A full disc is a temporary failure that leaves no file behind.
TEST_F(KeyframesCommand, AFullDiscIsTemporaryAndLeavesNoFile) {
    for (rlim_t limit : {rlim_t(0), rlim_t(2000)}) {
        int status = 0;
        {
            FileSizeLimit full(limit);
            status = Run({"--frames", "0-1", "--force"});
        }
        EXPECT_EQ(status, kExitTryAgain) << limit;
        EXPECT_NE(err.str().find("fichier trop grand"), std::string::npos) << err.str();
        if (std::filesystem::exists(scratch.Path("out"))) {
            EXPECT_EQ(Files("out").size(), limit == 0 ? 0u : 1u) << limit;
        }
    }
}

// A folder or a keyframe that cannot be created is a failure for good when the path is at
// fault, and worth a retry when the disc is full; the message names what could not be made.
TEST_F(KeyframesCommand, CreationFailuresAreToldByTheirCause) {
    struct Case {
        const char* name;
        std::string dir;      // in the scratch folder
        const char* options;  // of the small disc mounted on "disc", if any
        bool fill;            // every file the disc has taken beforehand
        int status;
        std::string message;  // %1: the folder
    };
    const std::string longName(300, 'x');
    const Case cases[] = {
        {"a file in the path", "file/sub", nullptr, false, kExitBadInput,
         "Impossible de créer le dossier « %1 » : un élément du chemin n'est pas un dossier."},
        {"too long a name", longName, nullptr, false, kExitBadInput,
         "Impossible de créer le dossier « %1 » : nom trop long."},
        {"a read-only disc", "disc/keys", "ro", false, kExitBadInput,
         "Impossible de créer le dossier « %1 » : le support est en lecture seule."},
        {"a full disc", "disc/keys", "nr_inodes=16", true, kExitTryAgain,
         "Impossible de créer le dossier « %1 » : le disque est plein."},
        // Room for the list of the sequence, none for a keyframe.
        {"a full disc for the keyframe", "disc", "nr_inodes=2", false, kExitTryAgain,
         "Impossible de créer « %1/keyframe-00000000.exr » : le disque est plein."},
        {"a folder we may not write", "locked/keys", nullptr, false, kExitBadInput,
         "Impossible de créer le dossier « %1 » : accès refusé."},
    };
    std::ofstream(scratch.Path("file")) << "x";
    std::filesystem::create_directories(scratch.Path("locked"));
    std::filesystem::permissions(scratch.Path("locked"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
    for (const Case& c : cases) {
        if (c.dir == "locked/keys" && ::geteuid() == 0)
            continue;  // root writes anywhere
        std::optional<SmallDisc> disc;
        if (c.options) {
            disc.emplace(scratch.Path("disc"), c.options);
            if (!disc->mounted())
                continue;  // mounting needs root
            if (c.fill)
                disc->TakeEveryFile();
        }
        EXPECT_EQ(Run({"--frames", "0-0"}, c.dir), c.status) << c.name;
        std::string message = c.message;
        message.replace(message.find("%1"), 2, scratch.Path(c.dir));
        EXPECT_EQ(err.str(), message + "\n") << c.name;
    }
}

// What the system said decides, where it says something; otherwise what failed does.
TEST(ExitStatusOf, TellsPassingFailuresFromLastingOnes) {
    const std::pair<FileResult, int> cases[] = {
        {FileResult::Failure(FileErrorKind::Open, "", EDQUOT), kExitTryAgain},
        {FileResult::Failure(FileErrorKind::Open, "", EIO), kExitTryAgain},
        {FileResult::Failure(FileErrorKind::Open, "", ENOMEM), kExitTryAgain},
        {FileResult::Failure(FileErrorKind::Open, "", EAGAIN), kExitTryAgain},
        {FileResult::Failure(FileErrorKind::Open, "", EINTR), kExitTryAgain},
        {FileResult::Failure(FileErrorKind::Write, "", EACCES), kExitBadInput},
        {FileResult::Failure(FileErrorKind::Open, "", ENOENT), kExitBadInput},
        {FileResult::Failure(FileErrorKind::Open, "", EISDIR), kExitBadInput},
        {FileResult::Failure(FileErrorKind::Write, "", EPIPE), kExitTryAgain},
        {FileResult::Failure(FileErrorKind::Open, "", EINVAL), kExitBadInput},
        {FileResult::Failure(FileErrorKind::Read, ""), kExitTryAgain},
        {FileResult::Failure(FileErrorKind::BadFormat, ""), kExitBadInput},
        {FileResult(), kExitDone},
    };
    for (const auto& [failure, status] : cases)
        EXPECT_EQ(ExitStatusOf(failure), status) << failure.error << " " << int(failure.kind);
}

TEST_F(KeyframesCommand, ProgressLinesAreJson) {
    if (std::system("python3 -c '' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 is absent";
    ASSERT_EQ(Run({"--frames", "0-2", "--progress", "json"}), kExitDone);
    std::ofstream(scratch.Path("progress")) << err.str();
    // Every line an object of the fields, each keyframe's last with its file.
    const std::string check =
        "import json, sys\n"
        "ends = []\n"
        "for line in open(sys.argv[1]):\n"
        "    o = json.loads(line)\n"
        "    assert set(o) >= {'keyframe', 'rowsDone', 'rows', 'elapsedSeconds', "
        "'iterationsPerSecond'}, o\n"
        "    assert o['rows'] == 48 and 0 <= o['rowsDone'] <= 48, o\n"
        "    if 'file' in o: ends.append((o['keyframe'], o['file'], o['iterationsPerSecond'] > "
        "0))\n"
        "print(ends)\n";
    std::ofstream(scratch.Path("check.py")) << check;
    CommandOutput run = RunCommand("python3 " + Quote(scratch.Path("check.py")) + " " +
                                   Quote(scratch.Path("progress")) + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "[(0, '" + Keyframe(0) + "', True), (1, '" + Keyframe(1) +
                           "', True), (2, '" + Keyframe(2) + "', True)]\n");
}

// --memory and --list tell, and neither computes nor makes the folder.
TEST_F(KeyframesCommand, MemoryAndListOnlyTell) {
    ASSERT_EQ(Run({"--memory", "--size", "640x480"}), kExitDone);
    FractalView view;
    ASSERT_TRUE(ReadViewFile(end, view).ok());
    EXPECT_EQ(out.str(), std::to_string(KeyframeBytes(KeyframeView(view, 640, 480, 0))) + "\n");
    EXPECT_GE(std::stoull(out.str()), 640u * 480 * 24);
    ASSERT_EQ(Run({"--list", "--frames", "12-20"}), kExitDone);
    EXPECT_EQ(out.str(), Keyframe(12) + "\n" + Keyframe(13) + "\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("out")));
}
