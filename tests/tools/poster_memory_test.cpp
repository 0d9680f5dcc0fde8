// The peak memory of zelvan-render writing posters, measured on the child process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "fra_file.h"
#include "kernels.h"
#include "scratch_dir.h"
#include "video_probe.h"

// POSIX leaves this declaration to the program; passing it on gives the child the same
// environment.
extern char** environ;

namespace {

// A status of -1 covers a child that could not be started or waited for, or that a signal ended.
struct ChildRun {
    int status = -1;
    long peakKilobytes = 0;
};

// Runs zelvan-render with args, its standard error discarded.
ChildRun RunRender(std::vector<std::string> args) {
    // args is a copy, and it must be complete before the pointers are taken below: inserting later
    // could move the strings and leave argv dangling.
    args.insert(args.begin(), ZELVAN_RENDER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ChildRun run;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child. The total that getrusage keeps for children
        // holds the largest peak so far, so an earlier, bigger run would hide a smaller one. Linux
        // gives ru_maxrss in KiB.
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.peakKilobytes = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

class PosterMemory : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // Skipping in SetUp also skips the test's body.
        GTEST_SKIP() << "an instrumented program's memory says nothing of the program's";
#endif
        ASSERT_TRUE(WriteFractalFile(scratch.Path("in.fra"), DefaultParams()).ok());
    }

    // The poster at size in format, checked by the format's own tool; the peak memory.
    void ExpectPosterWithin(const std::string& size, const std::string& name, long kilobytes) {
        const std::string out = scratch.Path(name);
        const ChildRun run = RunRender({scratch.Path("in.fra"), out, "--size", size});
        // The exit status comes first: a run that failed early would have a small peak and pass
        // the memory check for nothing.
        ASSERT_EQ(run.status, 0) << size << " " << name;
        EXPECT_LT(run.peakKilobytes, kilobytes) << size << " " << name;
        std::printf("%s %s: peak resident memory %ld KiB\n", size.c_str(), name.c_str(),
                    run.peakKilobytes);
        // \"4000x3000\" is split at the x, because tiffinfo prints the sides separately while
        // pngcheck prints them joined.
        const std::string width = size.substr(0, size.find('x')),
                          height = size.substr(size.find('x') + 1);
        if (name.ends_with(".png")) {
            CommandOutput check = RunCommand("pngcheck " + Quote(out));
            EXPECT_EQ(check.status, 0) << check.out;
            EXPECT_NE(check.out.find("(" + size + ", 24-bit RGB"), std::string::npos) << check.out;
        } else {
            CommandOutput info = RunCommand("tiffinfo " + Quote(out) + " 2>&1");
            EXPECT_NE(info.out.find("Image Width: " + width + " Image Length: " + height),
                      std::string::npos)
                << info.out;
        }
    }

    ScratchDir scratch;
};

}  // namespace

// Far less than the 108 MB the image's pixels alone would take in memory: one band of 32 MiB
// and the program itself.
TEST_F(PosterMemory, APosterStreamsToItsFile) {
    for (const char* name : {"poster.png", "poster.tif"})
        ExpectPosterWithin("6000x4500", name, 48 * 1024);
}

// 1.2 GB of pixels in well under 300 MB.
TEST_F(PosterMemory, APosterOf20000By20000FitsIn300MB) {
    // About 33 times the pixels of the smaller poster for some 7 times its limit, so memory that
    // grew in step with the image would fail here.
    for (const char* name : {"poster.png", "poster.tif"})
        ExpectPosterWithin("20000x20000", name, 300 * 1000);
}
