// Time of a zoom video made two ways, for the same zoom: frame by frame, each frame
// computed on its own (zelvan-render video from the whole window to the end view), and from
// keyframes (zelvan-render keyframes, then assemble), with the keyframes at the video's size
// and at twice it; for a shallow zoom and for a deep one. Every video is uncompressed AVI, written
// like the keyframes to a temporary folder. Medians of three runs, on every hardware thread. With
// an argument, the video's width (320 by default; the height is 3/4 of it).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assemble_command.h"
#include "deep_fra_file.h"
#include "fra_file.h"
#include "kernels.h"
#include "keyframes_command.h"
#include "video_command.h"

namespace {

constexpr int kRuns = 3;

double MedianSeconds(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs a command in this process; a failure ends the bench.
void Run(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
         const std::vector<std::string>& args) {
    std::ostringstream out, err;
    if (command(args, out, err) != 0) {
        std::fprintf(stderr, "%s failed: %s", args[0].c_str(), err.str().c_str());
        std::exit(1);
    }
}

// A zoom from the whole window into a view, the video's length and rate.
struct Scene {
    const char* name;
    FractalView end;
    std::vector<std::string> video;
};

std::vector<Scene> Scenes(int32_t width, int32_t height) {
    FractalParams record = DefaultParams();
    record.width = width, record.height = height, record.quality = 2;
    const double re = -0.743643887037151, im = 0.131825904205330, half = 0.5e-5;
    record.x1 = re - half, record.x2 = re + half;
    record.y1 = im - half * 0.75, record.y2 = im + half * 0.75;
    // Past doubles: a deep view 1e-30 wide in the seahorse valley at the same limit.
    DeepView deep = DeepViewFromParams(record);
    deep.extent = FloatExp(1e-30);
    FitPrecision(deep);
    deep.centreRe.Parse("-0.747776129774989606");
    deep.centreIm.Parse("0.113423951585623686");
    return {
        {"1e-5 wide, 8 s at 15 frames a second",
         FractalView(record),
         {"--fps", "15", "--duration", "8"}},
        {"1e-30 wide, 30 s at 15 frames a second",
         FractalView::AlwaysDeep(deep, record),
         {"--fps", "15", "--duration", "30"}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t width = argc > 1 ? std::atoi(argv[1]) : 320;
    const int32_t height = width * 3 / 4;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zelvan-keyframe-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FractalParams start = DefaultParams();
    start.width = width, start.height = height, start.quality = 2;
    start.x1 = -2.0, start.x2 = 2.0, start.y1 = -1.5, start.y2 = 1.5;
    const std::string startPath = (dir / "start.fra").string(),
                      endPath = (dir / "end.fra").string();
    if (!WriteFractalFile(startPath, start).ok())
        return 1;
    std::printf("zoom videos %d x %d from the whole window; medians of %d runs, seconds\n", width,
                height, kRuns);
    for (const Scene& scene : Scenes(width, height)) {
        const FileResult written =
            scene.end.IsDeep() ? WriteDeepFractalFile(endPath, scene.end.Record(), scene.end.Deep())
                               : WriteFractalFile(endPath, scene.end.Record());
        if (!written.ok())
            return 1;
        std::printf("%s\n", scene.name);
        const double perFrame = MedianSeconds([&] {
            std::vector<std::string> args = {"video", startPath, endPath,
                                             (dir / "frames.avi").string()};
            args.insert(args.end(), scene.video.begin(), scene.video.end());
            Run(RunVideoCommand, args);
        });
        std::printf("  %-36s %8.3f\n", "frame by frame (video)", perFrame);
        for (int scale : {1, 2}) {
            const std::string keys = (dir / ("keys" + std::to_string(scale))).string();
            std::filesystem::remove_all(keys);
            const std::string size =
                std::to_string(width * scale) + "x" + std::to_string(height * scale);
            const double keyframes = MedianSeconds([&] {
                Run(RunKeyframesCommand, {"keyframes", endPath, keys, "--size", size, "--force"});
            });
            const double assembly = MedianSeconds([&] {
                std::vector<std::string> args = {"assemble", keys, (dir / "assembled.avi").string(),
                                                 "--size", std::to_string(width) + "x"};
                args.insert(args.end(), scene.video.begin(), scene.video.end());
                Run(RunAssembleCommand, args);
            });
            std::printf("  %-36s %8.3f  (keyframes %.3f + assembly %.3f), %.2f x the speed\n",
                        ("keyframes at " + size + " and assembly").c_str(), keyframes + assembly,
                        keyframes, assembly, perFrame / (keyframes + assembly));
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
