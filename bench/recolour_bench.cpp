// Time to colour a 2000 x 2000 image again from its kept data, by each method, on every
// hardware thread (and the continuous method on one, for comparison). The counts are the
// default view's at quality 1; the other planes are made up, as their values do not change
// the work. Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cmath>

#include "kernels.h"
#include "pool_rows.h"
#include "recolour.h"

namespace {

constexpr int32_t kSide = 2000;

// Filled once, on the first call, and then shared unchanged by every case. Recolouring asks for it
// ahead of its timed loop, so the iteration work is not measured.
const PixelData& Data() {
    static const PixelData data = [] {
        FractalParams p = DefaultParams();
        p.width = p.height = kSide;
        p.quality = 1;
        PixelData d;
        d.Allocate(kSide, kSide);
        const uint32_t limit = MaxIterations(p.quality);
        ForEachRowOnPool(0, kSide, kAllThreads, [&](int32_t y) {
            // Samples pixel centres, with row 0 at the top: its centre lies 0.5 / 2000 of the
            // height below y2.
            const double im = p.y2 - (p.y2 - p.y1) * (y + 0.5) / kSide;
            for (int32_t x = 0; x < kSide; ++x) {
                const double re = p.x1 + (p.x2 - p.x1) * (x + 0.5) / kSide;
                const size_t i = d.Index(x, y);
                d.count[i] = KernelOf(p)(p, re, im, limit);
                // Scatters values between 0 and 0.999 that depend only on the index, the same in
                // each run: index 1 gives 761 / 1000 = 0.761.
                d.fraction[i] = float((i * 2654435761u) % 1000) / 1000.0f;
                d.phase[i] = float(std::atan2(im, re));
                // A count equal to the limit means the point never escaped, and such pixels are
                // given no derivative.
                if (d.count[i] < limit) {
                    d.deRe[i] = float(re) * 3.0f;
                    d.deIm[i] = float(im) * 3.0f;
                }
            }
        });
        return d;
    }();
    return data;
}

Colouring Of(ColourMethod method, DensityUnit unit, bool shading) {
    Colouring c;
    c.method = method;
    c.densityUnit = unit;
    c.shading = shading;
    return c;
}

void Recolouring(benchmark::State& state, Colouring colouring, int threads) {
    const PixelData& data = Data();
    FractalParams record = DefaultParams();
    record.width = record.height = kSide;
    // Side and quality repeat those used in Data(), so that the record describes the counts it is
    // passed with.
    record.quality = 1;
    DibImage image;
    image.Create(kSide, kSide);
    Recolour(colouring, record, data, image, threads);  // pages touched, pool started
    for (auto _ : state)
        Recolour(colouring, record, data, image, threads);
}

}  // namespace

int main(int argc, char** argv) {
    using enum ColourMethod;
    using enum DensityUnit;
    struct Case {
        const char* name;
        Colouring colouring;
        int threads;
    };
    // The last case differs from "continuous log" only in its thread count, so the two together
    // show the gain from threads.
    const Case cases[] = {
        {"palette", Of(kPalette, kPerLogIteration, false), kAllThreads},
        {"continuous", Of(kContinuous, kPerIteration, false), kAllThreads},
        {"continuous log", Of(kContinuous, kPerLogIteration, false), kAllThreads},
        {"histogram", Of(kHistogram, kPerLogIteration, false), kAllThreads},
        {"distance", Of(kDistance, kPerLogIteration, false), kAllThreads},
        {"palette shaded", Of(kPalette, kPerLogIteration, true), kAllThreads},
        {"continuous log shaded", Of(kContinuous, kPerLogIteration, true), kAllThreads},
        {"continuous log, 1 thread", Of(kContinuous, kPerLogIteration, false), 1},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, Recolouring, c.colouring, c.threads)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // Reads the benchmark options from the command line, so it has to precede the run for a filter
    // or a repetition count to take effect.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
