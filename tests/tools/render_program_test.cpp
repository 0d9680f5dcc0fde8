// zelvan-render as a process: the libraries it loads, and how limits and signals end it.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "assemble_options.h"
#include "fra_file.h"
#include "kernels.h"
#include "keyframe_options.h"
#include "render_options.h"
#include "scratch_dir.h"
#include "video_probe.h"

// Handed to the spawned programs, so they run with the environment of the test.
extern char** environ;

namespace {

// Gives each test a scratch folder with two descriptions, in.fra and end.fra. The file counts of 2
// further down mean these two and nothing else.
class RenderProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        FractalParams p = DefaultParams();
        p.width = p.height = 200;
        ASSERT_TRUE(WriteFractalFile(scratch.Path("in.fra"), p).ok());
        // end.fra differs from in.fra by its window alone, 0.1 by 0.1, so the two can serve as the
        // start and end of one video.
        p.x1 = -0.8, p.y1 = 0.05, p.x2 = -0.7, p.y2 = 0.15;
        ASSERT_TRUE(WriteFractalFile(scratch.Path("end.fra"), p).ok());
    }

    // The command line run by the shell, with its standard error; quoted paths.
    CommandOutput Shell(const std::string& command) {
        // Running inside the scratch folder lets commands and expected messages use bare file
        // names. The closing 2>&1 belongs to the last command of the chain, which is the program
        // itself.
        return RunCommand("cd " + Quote(scratch.dir().string()) + " && " + command + " 2>&1");
    }

    ScratchDir scratch;
    // Quoted for the shell. Tests that spawn the program directly pass ZELVAN_RENDER_PROGRAM as it
    // is, because no shell strips the quotes there.
    const std::string program = Quote(ZELVAN_RENDER_PROGRAM);
};

}  // namespace

// A render loads no FFmpeg library; "codecs" and "video", which need them, still work
// through the same command.
TEST_F(RenderProgram, OnlyTheVideoCommandsLoadTheVideoLibraries) {
    // LD_DEBUG=libs makes the dynamic loader report on standard error each library it looks for.
    CommandOutput render = Shell("LD_DEBUG=libs " + program + " in.fra out.bmp");
    EXPECT_EQ(render.status, 0) << render.out;
    // Finding libc shows that the report is there at all; without this, the two absences below
    // would also pass on an empty text.
    EXPECT_NE(render.out.find("libc.so"), std::string::npos) << render.out;
    EXPECT_EQ(render.out.find("libavcodec"), std::string::npos) << render.out;
    EXPECT_EQ(render.out.find("libavutil"), std::string::npos) << render.out;

    CommandOutput codecs = Shell("LD_DEBUG=libs " + program + " codecs");
    EXPECT_EQ(codecs.status, 0);
    EXPECT_NE(codecs.out.find("libavcodec"), std::string::npos);
    EXPECT_NE(codecs.out.find("raw       Non compressé"), std::string::npos) << codecs.out;

    CommandOutput video = Shell(program + " video in.fra end.fra out.avi --duration 1");
    EXPECT_EQ(video.status, 0) << video.out;
    EXPECT_TRUE(std::filesystem::exists(scratch.Path("out.avi")));
}

// Keyframes are computed without the video libraries; their assembly runs in the video
// program through the same command.
TEST_F(RenderProgram, KeyframesLoadNoVideoLibraryAndAssemblyRunsBesideThem) {
    // The libc check has the same role as in the test above: it proves the loader's report was
    // captured before the absence of libavcodec is read from it.
    CommandOutput keyframes =
        Shell("LD_DEBUG=libs " + program + " keyframes in.fra keys --count 2");
    EXPECT_EQ(keyframes.status, 0) << keyframes.out;
    EXPECT_NE(keyframes.out.find("libc.so"), std::string::npos) << keyframes.out;
    EXPECT_EQ(keyframes.out.find("libavcodec"), std::string::npos) << keyframes.out;
    CommandOutput assemble = Shell(program + " assemble keys out.mkv --fps 2 --duration 1");
    EXPECT_EQ(assemble.status, 0) << assemble.out;
    EXPECT_TRUE(std::filesystem::exists(scratch.Path("out.mkv")));
    // The same line without --duration ends with status 2.
    CommandOutput bad = Shell(program + " assemble keys out.mkv --fps 2");
    EXPECT_EQ(bad.status, 2) << bad.out;
}

// Under a file-size limit both commands say so and leave nothing, instead of dying of
// SIGXFSZ with a temporary file left behind.
TEST_F(RenderProgram, FileSizeLimitIsReportedAndLeavesNothing) {
    for (const std::string& command :
         {program + " in.fra out.bmp", program + " video in.fra end.fra out.avi",
          program + " in.fra out.png --size 3000x", program + " in.fra out.tif --size 3000x"}) {
        // The limit is set in the shell and inherited by the program, and it ends with that shell,
        // so the next turn starts free. Whether the shell counts in 512 or 1024 bytes, 20 blocks
        // are at most 20 KiB, far below the 160054 bytes of the 200x200 bitmap.
        CommandOutput run = Shell("ulimit -f 20 && " + command);
        // A plain exit with 1: death by SIGXFSZ would not give this status.
        EXPECT_EQ(run.status, 1) << command << ": " << run.out;
        EXPECT_NE(run.out.find("» : fichier trop grand."), std::string::npos) << run.out;
        EXPECT_EQ(scratch.FileCount(), 2u) << command;
    }
}

// The progress goes to a terminal only, on one line rewritten in place.
TEST_F(RenderProgram, ProgressIsShownOnATerminalOnly) {
    CommandOutput piped = Shell(program + " in.fra out.png --size 1000x");
    EXPECT_EQ(piped.status, 0) << piped.out;
    // Standard error is a pipe here, so a successful run prints nothing at all.
    EXPECT_EQ(piped.out, "");
    // script gives the program a terminal of its own.
    CommandOutput terminal =
        Shell("script -qec " + Quote(program + " in.fra out.png --size 1000x") + " /dev/null");
    // With -e script returns the program's status, and with -q it adds no lines of its own, so the
    // text can be required to begin with the first update.
    EXPECT_EQ(terminal.status, 0) << terminal.out;
    EXPECT_EQ(terminal.out.find("\rzelvan-render : 0 %"), 0u) << terminal.out;
    // The terminal turns the final newline into a carriage return and a newline, hence \r\n where
    // the stream test in render_command_test.cpp expects \n.
    EXPECT_NE(terminal.out.find("\rzelvan-render : 100 %\r\n"), std::string::npos) << terminal.out;
}

// SIGTERM and SIGINT during a video end the program with its temporary file removed.
TEST_F(RenderProgram, TerminationDuringAVideoLeavesNothing) {
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string in = scratch.Path("in.fra"), end = scratch.Path("end.fra"),
                          out = scratch.Path("out.avi");
        // The array points into the strings above, which must live until the spawn. 100 seconds at
        // 60 frames a second are 6000 frames, enough to keep the program busy until the signal
        // comes.
        const char* argv[] = {ZELVAN_RENDER_PROGRAM, "video", in.c_str(), end.c_str(), out.c_str(),
                              "--duration",          "100",   "--fps",    "60",        nullptr};
        pid_t pid = 0;
        // Spawned without a shell, so pid is the program itself and the signal reaches it
        // directly.
        ASSERT_EQ(::posix_spawn(&pid, ZELVAN_RENDER_PROGRAM, nullptr, nullptr,
                                const_cast<char**>(argv), environ),
                  0);
        // Wait for the temporary file, and for some frames in it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool writing = false;
        while (!writing && std::chrono::steady_clock::now() < deadline) {
            for (const auto& entry : std::filesystem::directory_iterator(scratch.dir()))
                writing |=
                    entry.path().filename().string().find(".zelvan-tmp-") != std::string::npos &&
                    entry.file_size() > 1000000;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // An EXPECT, so that after a missed deadline the child is still signalled and waited for
        // instead of being left running.
        EXPECT_TRUE(writing);
        ::kill(pid, signal);
        int status = 0;
        // The folder may be counted only once the child has ended; before that, its temporary file
        // could still be on its way out.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The program must die of the signal itself, not exit with a code, so that its parent can
        // tell it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(scratch.FileCount(), 2u) << signal;
    }
}

// The bitmap reaches the disc before it takes the old file's place, and the folder that
// records the rename is synced after it.
TEST_F(RenderProgram, TheRenameIsSyncedToTheFolder) {
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is absent";
    // Without -f strace follows only the program's first thread, so the three calls have to come
    // from there. The output has no folder in its name, which is why the folder is opened as ".".
    CommandOutput run =
        Shell("strace -e trace=openat,fsync,rename -o trace.log " + program + " in.fra out.bmp");
    ASSERT_EQ(run.status, 0) << run.out;
    std::ifstream trace(scratch.Path("trace.log"));
    std::string line;
    std::vector<std::string> steps;  // what happens to the temporary file and the folder
    // Empty until the folder is opened after the rename.
    std::string folderFd;
    // Reads the trace in order and keeps three kinds of step; other lines, such as the opening of
    // libraries, add nothing.
    while (std::getline(trace, line)) {
        if (line.find("rename(") == 0 && line.find("zelvan-tmp-") != std::string::npos) {
            steps.push_back("rename");
        } else if (line.find("fsync(") == 0) {
            // Cut before the bracket, "fsync(5) = 0" leaves "fsync(5". With folderFd "5" it is the
            // folder's sync; while folderFd is empty it cannot match, and the sync counts as the
            // file's.
            steps.push_back(line.substr(0, line.find(')')) == "fsync(" + folderFd ? "sync folder"
                                                                                  : "sync");
        } else if (line.find("openat(AT_FDCWD, \".\", ") == 0 &&
                   line.find("O_DIRECTORY") != std::string::npos && !steps.empty() &&
                   steps.back() == "rename") {
            // The descriptor is what follows the last "= ": a line ending in "= 5" gives "5". Only
            // a folder opened straight after the rename counts, so an earlier opening of "." is
            // passed over.
            folderFd = line.substr(line.rfind("= ") + 2);
        }
    }
    // The whole list is compared, so a step missing, repeated or out of order fails.
    EXPECT_EQ(steps, (std::vector<std::string>{"sync", "rename", "sync folder"}));
}

// SIGTERM and SIGINT end the keyframes with the status that asks for a retry, leaving the
// keyframes done and nothing half written; the retry does the rest.
TEST_F(RenderProgram, TerminationOfKeyframesAsksForARetry) {
    FractalParams p = DefaultParams();
    // A large image at quality 2 on a single thread, over a window only 0.001 wide, makes the run
    // long enough for the signal to find keyframes still to do.
    p.width = 600, p.height = 450, p.quality = 2;
    p.x1 = -0.7505, p.y1 = 0.0995, p.x2 = -0.7495, p.y2 = 0.1005;
    ASSERT_TRUE(WriteFractalFile(scratch.Path("zoom.fra"), p).ok());
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string in = scratch.Path("zoom.fra"), dir = scratch.Path("keys");
        const char* argv[] = {ZELVAN_RENDER_PROGRAM, "keyframes", in.c_str(), dir.c_str(),
                              "--threads",           "1",         nullptr};
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, ZELVAN_RENDER_PROGRAM, nullptr, nullptr,
                                const_cast<char**>(argv), environ),
                  0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The first keyframe under its final name shows that there is finished work for the retry
        // to keep.
        while (!std::filesystem::exists(dir + "/keyframe-00000000.exr") &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Unlike an interrupted video, which dies of the signal, the keyframes exit by themselves
        // with status 75.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 75) << status;
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".zelvan-tmp-"), std::string::npos);
            ++files;
        }
        // The complete folder holds 15 entries, as checked after the retry; fewer now proves that
        // the signal cut the work short.
        EXPECT_LT(files, 15u);
        // The retry names the same folder and drops --threads, so it may use more threads than the
        // run it completes.
        CommandOutput retry = Shell(program + " keyframes zoom.fra keys");
        EXPECT_EQ(retry.status, 0) << retry.out;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 15);
        // The second signal needs an empty start: a first keyframe left here would end its wait at
        // once.
        std::filesystem::remove_all(dir);
    }
}

// The usages speak English when ZELVAN_LANG=en asks for it, and French, byte for byte as
// ever, without it or with ZELVAN_LANG=fr.
TEST_F(RenderProgram, UsagesSpeakTheLanguageOfZelvanLang) {
    const struct {
        const char* command;
        const char* french;  // the whole usage, or its start
        const char* english;
    } usages[] = {
        {"--help", kRenderUsage, "Usage: zelvan-render [options] INPUT.fra OUTPUT\n"},
        {"keyframes --help", kKeyframesUsage, "Usage: zelvan-render keyframes END.fra FOLDER"},
        {"assemble --help", kAssembleUsage, "Usage: zelvan-render assemble FOLDER OUTPUT"},
        {"video --help", "Usage : zelvan-render video DEPART.fra ARRIVEE.fra SORTIE.avi",
         "Usage: zelvan-render video START.fra END.fra OUTPUT.avi"},
    };
    for (const auto& usage : usages) {
        const std::string command = program + " " + usage.command;
        // env -u removes a ZELVAN_LANG inherited from whoever runs the tests, which would
        // otherwise decide the language of the "unset" case.
        for (const char* french : {"env -u ZELVAN_LANG ", "ZELVAN_LANG=fr "}) {
            const CommandOutput run = Shell(french + command);
            EXPECT_EQ(run.status, 0) << usage.command;
            // rfind from position 0 can match only at the start, so this is a prefix test. The
            // usages given as constants are thereby compared in full, the video one by its first
            // line.
            EXPECT_EQ(run.out.rfind(usage.french, 0), 0u) << usage.command << ":\n" << run.out;
        }
        const CommandOutput english = Shell("ZELVAN_LANG=en " + command);
        EXPECT_EQ(english.status, 0) << usage.command;
        EXPECT_EQ(english.out.rfind(usage.english, 0), 0u) << usage.command << ":\n" << english.out;
        // The French heading has a space before its colon; finding it would betray a usage
        // translated only in part.
        EXPECT_EQ(english.out.find("Options :"), std::string::npos) << english.out;
    }
    // The frame of a refused command line too.
    const CommandOutput french = Shell("env -u ZELVAN_LANG " + program + " --bogus");
    // The prefix itself changes with the language: "zelvan-render : " in French, "zelvan-render: "
    // in English.
    EXPECT_EQ(french.out.rfind("zelvan-render : ", 0), 0u) << french.out;
    EXPECT_NE(french.out.find("\nEssayez « zelvan-render --help ».\n"), std::string::npos);
    const CommandOutput english = Shell("ZELVAN_LANG=en " + program + " --bogus");
    EXPECT_EQ(english.out.rfind("zelvan-render: ", 0), 0u) << english.out;
    EXPECT_NE(english.out.find("\nTry “zelvan-render --help”.\n"), std::string::npos);
}

// The messages of a refused input speak English too when ZELVAN_LANG=en asks for it, and
// French, byte for byte as ever, without it.
TEST_F(RenderProgram, MessagesSpeakTheLanguageOfZelvanLang) {
    // One folder serves two cases: given as an input it is refused for being a folder, given to
    // assemble it is refused for its unreadable list.
    std::filesystem::create_directory(scratch.Path("bad"));
    std::ofstream(scratch.Path("bad/keyframes.txt")) << "nonsense\n";
    // The first 20 bytes of in.fra become cut.fra, the "20 octets au lieu de 88" of the first
    // message.
    char head[20] = {};
    std::ifstream(scratch.Path("in.fra"), std::ios::binary).read(head, sizeof head);
    std::ofstream(scratch.Path("cut.fra"), std::ios::binary).write(head, sizeof head);
    // These are complete outputs, compared with EXPECT_EQ, so one extra line or a full path in a
    // message would fail. The bare names rely on Shell running in the scratch folder.
    const struct {
        const char* arguments;
        const char* french;
        const char* english;
    } messages[] = {
        {"cut.fra out.png", "Le fichier « cut.fra » est incomplet : 20 octets au lieu de 88.\n",
         "The file “cut.fra” is incomplete: 20 bytes instead of 88.\n"},
        {"--gradient nope.zgr in.fra out.png",
         "Impossible d'ouvrir « nope.zgr » : fichier ou dossier introuvable.\n",
         "Cannot open “nope.zgr”: file or folder not found.\n"},
        {"bad out.png", "Impossible d'ouvrir « bad » : c'est un dossier.\n",
         "Cannot open “bad”: it is a folder.\n"},
        {"assemble bad out.avi --fps 1 --duration 1",
         "« bad/keyframes.txt » n'est pas une liste d'images clés lisible.\n",
         "“bad/keyframes.txt” is not a readable list of key frames.\n"},
        {"--threads 0 in.fra out.png",
         "zelvan-render : --threads attend un nombre entre 1 et 1024, pas « 0 ».\n"
         "Essayez « zelvan-render --help ».\n",
         "zelvan-render: --threads expects a number between 1 and 1024, not “0”.\n"
         "Try “zelvan-render --help”.\n"},
        {"keyframes end.fra keys --format gif",
         "zelvan-render : --format attend exr ou png, pas « gif ».\n"
         "Essayez « zelvan-render keyframes --help ».\n",
         "zelvan-render: --format expects exr or png, not “gif”.\n"
         "Try “zelvan-render keyframes --help”.\n"},
        {"locate in.fra --period-limit 0",
         "zelvan-render : --period-limit attend un nombre de 1 à 1000000000, pas « 0 ».\n"
         "Essayez « zelvan-render --help ».\n",
         "zelvan-render: --period-limit expects a number from 1 to 1000000000, not “0”.\n"
         "Try “zelvan-render --help”.\n"},
        {"video in.fra end.fra out.avi --fps 0",
         "zelvan-render : --fps attend un nombre d'images par seconde de 1 à 60, pas « 0 ».\n"
         "Essayez « zelvan-render video --help ».\n",
         "zelvan-render: --fps expects a number of frames per second from 1 to 60, not “0”.\n"
         "Try “zelvan-render video --help”.\n"},
    };
    // Each command runs once per language in the same folder, so a refusal must leave nothing
    // behind that would change the second answer.
    for (const auto& message : messages) {
        const std::string command = program + " " + message.arguments;
        const CommandOutput french = Shell("env -u ZELVAN_LANG " + command);
        EXPECT_NE(french.status, 0) << message.arguments;
        EXPECT_EQ(french.out, message.french) << message.arguments;
        const CommandOutput english = Shell("ZELVAN_LANG=en " + command);
        // The status itself differs between commands and is only required not to be 0; the
        // language must not alter it.
        EXPECT_EQ(english.status, french.status) << message.arguments;
        EXPECT_EQ(english.out, message.english) << message.arguments;
    }
    // The compressors' names in the list of "codecs".
    const CommandOutput french = Shell("env -u ZELVAN_LANG " + program + " codecs");
    // raw has to be the first line of the list, its name column the same in both languages.
    EXPECT_EQ(french.out.rfind("raw       Non compressé\n", 0), 0u) << french.out;
    const CommandOutput english = Shell("ZELVAN_LANG=en " + program + " codecs");
    EXPECT_EQ(english.out.rfind("raw       Uncompressed\n", 0), 0u) << english.out;
}
