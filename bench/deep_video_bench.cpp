// Time of a three-minute 1920 x 1080 video at 60 frames a second, zooming from the whole
// window into a view 1e-100 wide in the seahorse valley (a Misiurewicz point of preperiod 23
// and period 5, limit 50,000), made two ways:
// - by keyframes: "zelvan-render keyframes" at the video's size on every hardware thread,
//   then "zelvan-render assemble" into an MP4 file by the default compressor (libx264);
// - frame by frame: "zelvan-render video", each frame computed on its own. It makes at most
//   100 s of AVI, so it makes 101 frames spread evenly over the same zoom (1 a second over
//   100 s, H.264 too), and the time of the 10,801 frames is told as 10,801 / 101 times that.
// One run of each; the load average (/proc/loadavg) before and after each step.
// With an argument, the folder to work in (a temporary one by default, removed at the end);
// given one, the files stay, and keyframes already complete there are not computed again.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assemble_command.h"
#include "deep_fra_file.h"
#include "deep_scenes.h"
#include "fra_file.h"
#include "kernels.h"
#include "keyframes_command.h"
#include "video_command.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;
constexpr int32_t kFramesPerSecond = 60, kSeconds = 180;
constexpr int32_t kSampleFrames = 101;  // video --duration 100 --fps 1

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Runs a command in this process, timed, with the load around it; a failure ends the bench.
double Timed(const char* what,
             int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
             const std::vector<std::string>& args) {
    std::printf("%-40s load %s", what, LoadAverage().c_str());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream out, err;
    if (command(args, out, err) != 0) {
        std::fprintf(stderr, "\n%s failed: %s", args[0].c_str(), err.str().c_str());
        std::exit(1);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(" -> %s   %9.1f s\n", LoadAverage().c_str(), seconds);
    return seconds;
}

// The whole window and the deep view, both at the video's size and limit.
bool WriteEnds(const std::string& startPath, const std::string& endPath) {
    FractalParams record = DefaultParams();
    record.width = kWidth, record.height = kHeight;
    DeepView start = DeepViewFromParams(record);
    start.extent = FloatExp(4.0 * kWidth / kHeight);
    start.maxIter = 50000;
    DeepView end = start;
    end.extent = FloatExp(1e-100);
    FitPrecision(end);
    if (!end.centreRe.Parse(deep_scenes::kMisiurewiczRe) ||
        !end.centreIm.Parse(deep_scenes::kMisiurewiczIm))
        return false;
    return WriteDeepFractalFile(startPath, record, start).ok() &&
           WriteDeepFractalFile(endPath, record, end).ok();
}

}  // namespace

int main(int argc, char** argv) {
    const bool kept = argc > 1;
    const std::filesystem::path dir =
        kept ? std::filesystem::path(argv[1])
             : std::filesystem::temp_directory_path() /
                   ("zelvan-deep-video-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string start = (dir / "start.fra").string(), end = (dir / "end.fra").string(),
                      keys = (dir / "keys").string();
    if (!WriteEnds(start, end))
        return 1;
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    std::printf("%d x %d, %d s at %d frames a second, to 1e-100 (limit 50000); seconds\n", kWidth,
                kHeight, kSeconds, kFramesPerSecond);
    const double keyframes =
        Timed("keyframes", RunKeyframesCommand, {"keyframes", end, keys, "--size", size});
    const double assembly =
        Timed("assembly", RunAssembleCommand,
              {"assemble", keys, (dir / "zoom.mp4").string(), "--fps",
               std::to_string(kFramesPerSecond), "--duration", std::to_string(kSeconds)});
    std::printf("%-40s %9.1f s\n", "keyframes + assembly", keyframes + assembly);
    const double sample = Timed("frame by frame, 101 frames", RunVideoCommand,
                                {"video", start, end, (dir / "sample.avi").string(), "--duration",
                                 "100", "--fps", "1", "--codec", "libx264"});
    const double frames = double(kFramesPerSecond) * kSeconds + 1;
    std::printf("%-40s %9.1f s (%.0f x the sample)\n", "frame by frame, told for all",
                sample * frames / kSampleFrames, frames / kSampleFrames);
    if (!kept)
        std::filesystem::remove_all(dir);
    return 0;
}
