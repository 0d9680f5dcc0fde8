// Times the deep renderer on 1000 x 1000 images 1e-100 wide in the seahorse valley, with a
// limit of 50,000 iterations: on one thread and on every hardware thread, with and without
// the bilinear approximation. Prints the median of several runs of each. Two scenes: around a
// Misiurewicz point (every pixel escapes, after 500 to 1300 iterations) and around a
// minibrot of period 257 about 1e-103 wide. Also prints the sum of the counts and the number
// of pixels that never escape, which tell the scenes and the variants apart.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "deep_render.h"
#include "seahorse_points.h"

namespace {

struct Scene {
    const char* name;
    const char* re;
    const char* im;
};

double Seconds(const DeepView& view, int threads, bool approximation, uint64_t& sum,
               uint64_t& inside) {
    DeepRenderOptions options;
    options.approximation = approximation;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint32_t> counts = DeepCounts(view, threads, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sum = inside = 0;
    for (uint32_t n : counts) {
        sum += n;
        inside += n == view.maxIter;
    }
    return seconds;
}

}  // namespace

int main() {
    const Scene scenes[] = {{"Misiurewicz point", kMisiurewiczRe, kMisiurewiczIm},
                            {"minibrot", kMinibrotRe, kMinibrotIm}};
    const int all = int(std::max(1u, std::thread::hardware_concurrency()));
    for (const Scene& scene : scenes) {
        DeepView view;
        view.width = view.height = 1000;
        view.extent = FloatExp(1e-100);
        view.maxIter = 50000;
        FitPrecision(view);
        if (!view.centreRe.Parse(scene.re) || !view.centreIm.Parse(scene.im))
            return 1;
        std::printf("%s: 1000 x 1000, width 1e-100, limit 50000, exponent 2\n", scene.name);
        std::printf("%-8s %-14s %10s %14s %14s\n", "threads", "approximation", "seconds",
                    "sum of counts", "never escaped");
        for (bool approximation : {true, false}) {
            for (int threads : {1, all}) {
                const int runs = threads == 1 && !approximation ? 1 : 5;
                std::vector<double> times;
                uint64_t sum = 0, inside = 0;
                for (int i = 0; i < runs; ++i)
                    times.push_back(Seconds(view, threads, approximation, sum, inside));
                std::sort(times.begin(), times.end());
                std::printf("%-8d %-14s %10.3f %14llu %14llu\n", threads,
                            approximation ? "on" : "off", times[times.size() / 2],
                            static_cast<unsigned long long>(sum),
                            static_cast<unsigned long long>(inside));
            }
        }
    }
    return 0;
}
