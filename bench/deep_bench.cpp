// Times the deep renderer on 1000 x 1000 images 1e-100 wide in the seahorse valley, with a
// limit of 50,000 iterations: on one thread and on every hardware thread, with and without
// the bilinear approximation. Prints the median of several runs of each. Two scenes: around a
// Misiurewicz point (every pixel escapes, after 500 to 1300 iterations) and around a
// minibrot of period 257 about 1e-103 wide. Also prints the sum of the counts and the number
// of pixels that never escape, which tell the scenes and the variants apart.
//
// Then smaller scenes on one thread (medians of five runs), each with the steps per second of its
// reference orbit (timed alone) and of its pixels (the steps a plain iteration takes for their
// counts, over the time of the whole image less the reference's), and how many pixels took the
// precise and the interior ways (perturbation.h): dense filaments of the seahorse
// valley, the interior around 0 and a minibrot past the smallest double, a limit of ten million,
// and the dendrite Julia set of i; their pixels are timed again one at a time, as against
// several at once in the vector lanes (perturbation.h). An argument runs only the scenes whose
// name contains it: `deep_bench minibrot`.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "deep_render.h"
#include "deep_scenes.h"
#include "perturbation.h"
#include "reference_orbit.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reference orbit alone, as the renderer computes it: seconds and steps.
double ReferenceSeconds(const DeepView& view, size_t& steps) {
    const std::atomic<bool> stop{false};
    const MpReal zero(0.0, 64);
    const mpfr_prec_t bits = std::max({view.centreRe.Bits(), view.centreIm.Bits(),
                                       DeepPrecisionBits(view.extent, view.width, view.height)});
    const OrbitSpread spread{HalfPixel(view) * FloatExp(2.0), view.isJulia ? 0u : 1u,
                             !view.isJulia};
    OrbitPoints orbit;
    const auto start = std::chrono::steady_clock::now();
    if (view.isJulia)
        ComputeReferenceOrbit(view.centreRe, view.centreIm, view.juliaRe, view.juliaIm,
                              view.exponent, view.maxIter, bits, spread, stop, orbit);
    else
        ComputeReferenceOrbit(zero, zero, view.centreRe, view.centreIm, view.exponent, view.maxIter,
                              bits, spread, stop, orbit);
    steps = orbit.z.size() - 1;
    return Since(start);
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void TimeSmallScene(const deep_scenes::Scene& s) {
    DeepView view;
    if (!deep_scenes::ViewOf(s, s.side, view))
        return;
    std::vector<double> totals, alone, references;
    const uint64_t precise = PerturbationSoFar().precise.load();
    const uint64_t proven = PerturbationSoFar().provenInterior.load();
    uint64_t pixelSteps = 0;
    size_t referenceSteps = 0;
    constexpr int kRuns = 5;
    DeepRenderOptions oneAtATime;
    oneAtATime.lanes = std::nullopt;
    for (int i = 0; i < kRuns; ++i) {
        references.push_back(ReferenceSeconds(view, referenceSteps));
        auto start = std::chrono::steady_clock::now();
        const std::vector<uint32_t> counts = DeepCounts(view, 1);
        totals.push_back(Since(start));
        start = std::chrono::steady_clock::now();
        if (DeepCounts(view, 1, oneAtATime) != counts)
            std::printf("%s: the lanes' counts differ from the one-pixel loop's\n", s.name);
        alone.push_back(Since(start));
        pixelSteps = PlainSteps(counts, view.maxIter);
    }
    const double total = Median(totals), reference = Median(references);
    // Pixels followed again in double-doubles, and proven never to escape, in one run (which
    // computes the image twice).
    std::printf("%-27s %5d %9u %9.3f %9.3f %10.3f %13.3g %13.3g %13.3g %8llu %8llu\n", s.name,
                s.side, s.maxIter, total, Median(alone), reference,
                double(referenceSteps) / reference,
                double(pixelSteps) / std::max(total - reference, 1e-6),
                double(pixelSteps) / std::max(Median(alone) - reference, 1e-6),
                static_cast<unsigned long long>((PerturbationSoFar().precise.load() - precise) /
                                                (2 * kRuns)),
                static_cast<unsigned long long>(
                    (PerturbationSoFar().provenInterior.load() - proven) / (2 * kRuns)));
}

double Seconds(const DeepView& view, int threads, bool approximation, uint64_t& sum,
               uint64_t& inside) {
    DeepRenderOptions options;
    options.approximation = approximation;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint32_t> counts = DeepCounts(view, threads, options);
    const double seconds = Since(start);
    sum = inside = 0;
    for (uint32_t n : counts) {
        sum += n;
        inside += n == view.maxIter;
    }
    return seconds;
}

void TimeLargeScene(const deep_scenes::Scene& scene) {
    DeepView view;
    if (!deep_scenes::ViewOf(scene, scene.side, view))
        return;
    const int all = int(std::max(1u, std::thread::hardware_concurrency()));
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
            std::printf("%-8d %-14s %10.3f %14llu %14llu\n", threads, approximation ? "on" : "off",
                        Median(times), static_cast<unsigned long long>(sum),
                        static_cast<unsigned long long>(inside));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : nullptr;
    bool small = false;
    for (const deep_scenes::Scene& scene : deep_scenes::All()) {
        if (filter && !std::strstr(scene.name, filter))
            continue;
        if (scene.side == 1000) {
            TimeLargeScene(scene);
            continue;
        }
        if (!small)
            std::printf("\n%-27s %5s %9s %9s %9s %10s %13s %13s %13s %8s %8s\n", "scene", "side",
                        "limit", "seconds", "one by one", "reference", "ref. steps/s",
                        "pixel steps/s", "one by one", "precise", "proven");
        small = true;
        TimeSmallScene(scene);
    }
    return 0;
}
