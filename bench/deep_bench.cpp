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
// and the dendrite Julia set of i. An argument runs only the scenes whose name contains it:
// `deep_bench minibrot`.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "deep_render.h"
#include "perturbation.h"
#include "reference_orbit.h"

namespace {

struct Scene {
    const char* name;
    const char* re;
    const char* im;
};

// A Misiurewicz point of preperiod 23 and period 5 (Newton's method on z(28) = z(23)).
constexpr const char* kMisiurewiczRe =
    "-0.747776129774989605996665907245303159465516204808391125576063390063612677111872387454"
    "8652435574060224701625752791358849580037196402";
constexpr const char* kMisiurewiczIm =
    "0.1134239515856236859409094200436107475095410534732865516765558528413673740422380435205"
    "679689569783434270934868319123956368372016761";

// The nucleus of the minibrot of lowest period within 10^-51.5 of that point (Newton's
// method on z(257) = 0).
constexpr const char* kMinibrotRe =
    "-0.747776129774989605996665907245303159465516204808390835901807322431307101790362866120"
    "9747997728135137317467101143777095307286533030";
constexpr const char* kMinibrotIm =
    "0.1134239515856236859409094200436107475095410534732862756655252299423441498547762783720"
    "764802322255120299731691668387006905442449101";

// The nucleus of the minibrot of period 725 near that point, which about fills a view 5e-303 wide.
constexpr const char* kDeepMinibrotRe =
    "-7.47776129774989605996665907245303159465516204808391125576063390063612677111872387454"
    "86524355740602247016257527913588495800371964020964306272726527304154936137316221076872"
    "28829177364974948064218049495069421867910207643152646392009276427104988814694612084399"
    "75196621062885897825696514440251650565335034568895203775780780194707656467952900399387"
    "45227627551769e-01";
constexpr const char* kDeepMinibrotIm =
    "1.134239515856236859409094200436107475095410534732865516765558528413673740422380435205"
    "67968956978343427093486831912395636837201676071057627880122837935519061205363099154568"
    "28501497709142686781200445175857835286540577227410692697786931292579034312919027119728"
    "51924829815737174372145183055121021840425029626070316799809742947056492514740360040746"
    "7189835022146e-01";

struct SmallScene {
    const char* name;
    bool julia;  // with the constant i
    const char* re;
    const char* im;
    double log2Width;
    uint32_t maxIter;
    int32_t side;
};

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

bool Chosen(const char* name, const char* filter) {
    return !filter || std::strstr(name, filter);
}

void TimeSmallScenes(const char* filter) {
    const SmallScene scenes[] = {
        {"seahorse filaments 1e-30", false, "-0.743643887037158704752191506114774",
         "0.131825904205311970493132056385139", -99.66, 50000, 200},
        {"interior at 0, 1e-300", false, "0", "0", -996.58, 20000, 100},
        {"minibrot 5e-303", false, kDeepMinibrotRe, kDeepMinibrotIm, -1004.22, 200000, 100},
        {"limit 10,000,000", false, kMinibrotRe, kMinibrotIm, -332.19, 10000000, 8},
        {"Julia set of i at i, 1e-100", true, "0", "1", -332.19, 20000, 200},
    };
    std::printf("\n%-26s %5s %9s %9s %10s %14s %14s %9s %9s\n", "scene", "side", "limit", "seconds",
                "reference", "ref. steps/s", "pixel steps/s", "precise", "proven");
    for (const SmallScene& s : scenes) {
        if (!Chosen(s.name, filter))
            continue;
        DeepView view;
        view.width = view.height = s.side;
        view.isJulia = s.julia;
        view.extent = FloatExp::Exp2(s.log2Width);
        view.maxIter = s.maxIter;
        FitPrecision(view);
        if (!view.centreRe.Parse(s.re) || !view.centreIm.Parse(s.im) || !view.juliaIm.Parse("1"))
            return;
        std::vector<double> totals, references;
        const uint64_t precise = PerturbationSoFar().precise.load();
        const uint64_t proven = PerturbationSoFar().provenInterior.load();
        uint64_t pixelSteps = 0;
        size_t referenceSteps = 0;
        constexpr int kRuns = 5;
        for (int i = 0; i < kRuns; ++i) {
            references.push_back(ReferenceSeconds(view, referenceSteps));
            const auto start = std::chrono::steady_clock::now();
            const std::vector<uint32_t> counts = DeepCounts(view, 1);
            totals.push_back(Since(start));
            pixelSteps = PlainSteps(counts, view.maxIter);
        }
        std::sort(totals.begin(), totals.end());
        std::sort(references.begin(), references.end());
        const double total = totals[kRuns / 2], reference = references[kRuns / 2];
        // Pixels followed again in double-doubles, and proven never to escape, in one run.
        std::printf(
            "%-26s %5d %9u %9.3f %10.3f %14.3g %14.3g %9llu %9llu\n", s.name, s.side, s.maxIter,
            total, reference, double(referenceSteps) / reference,
            double(pixelSteps) / std::max(total - reference, 1e-6),
            static_cast<unsigned long long>((PerturbationSoFar().precise.load() - precise) / kRuns),
            static_cast<unsigned long long>((PerturbationSoFar().provenInterior.load() - proven) /
                                            kRuns));
    }
}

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

int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : nullptr;
    const Scene scenes[] = {{"Misiurewicz point", kMisiurewiczRe, kMisiurewiczIm},
                            {"minibrot", kMinibrotRe, kMinibrotIm}};
    const int all = int(std::max(1u, std::thread::hardware_concurrency()));
    for (const Scene& scene : scenes) {
        if (!Chosen(scene.name, filter))
            continue;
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
    TimeSmallScenes(filter);
    return 0;
}
