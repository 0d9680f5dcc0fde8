// Times the deep renderer on a 1000 x 1000 image 1e-100 wide in the seahorse valley, with a
// limit of 50,000 iterations: on one thread and on every hardware thread, with and without
// the bilinear approximation. Prints the median of several runs of each.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "deep_render.h"

namespace {

// A Misiurewicz point of preperiod 23 and period 5 (Newton's method on z(28) = z(23)).
constexpr const char* kCentreRe =
    "-0.747776129774989605996665907245303159465516204808391125576063390063612677111872387454"
    "8652435574060224701625752791358849580037196402";
constexpr const char* kCentreIm =
    "0.1134239515856236859409094200436107475095410534732865516765558528413673740422380435205"
    "679689569783434270934868319123956368372016761";

double Seconds(const DeepView& view, int threads, bool approximation, uint64_t& sum) {
    DeepRenderOptions options;
    options.approximation = approximation;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint32_t> counts = DeepCounts(view, threads, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sum = 0;
    for (uint32_t n : counts)
        sum += n;
    return seconds;
}

}  // namespace

int main() {
    DeepView view;
    view.width = view.height = 1000;
    view.extent = FloatExp(1e-100);
    view.maxIter = 50000;
    FitPrecision(view);
    if (!view.centreRe.Parse(kCentreRe) || !view.centreIm.Parse(kCentreIm))
        return 1;
    const int all = int(std::max(1u, std::thread::hardware_concurrency()));
    std::printf("deep zoom: 1000 x 1000, width 1e-100, limit 50000, exponent 2\n");
    std::printf("%-8s %-14s %10s %14s\n", "threads", "approximation", "seconds", "sum of counts");
    for (bool approximation : {true, false}) {
        for (int threads : {1, all}) {
            const int runs = threads == 1 && !approximation ? 1 : 5;
            std::vector<double> times;
            uint64_t sum = 0;
            for (int i = 0; i < runs; ++i)
                times.push_back(Seconds(view, threads, approximation, sum));
            std::sort(times.begin(), times.end());
            std::printf("%-8d %-14s %10.3f %14llu\n", threads, approximation ? "on" : "off",
                        times[times.size() / 2], static_cast<unsigned long long>(sum));
        }
    }
    return 0;
}
