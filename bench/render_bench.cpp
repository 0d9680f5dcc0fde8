// Iterations per second of the renderer on standard scenes.
#include <benchmark/benchmark.h>

#include "kernels.h"
#include "render_worker.h"

namespace {

FractalParams DefaultView() {
    FractalParams p = DefaultParams();
    p.width = p.height = 2000;
    p.quality = 2;
    return p;
}

// Near the boundary of the main cardioid's neighbourhood, where most pixels need many steps.
FractalParams DeepZoom() {
    FractalParams p = DefaultParams();
    p.width = p.height = 600;
    p.quality = 2;
    const double cx = -0.743643887037151, cy = 0.131825904205330, half = 2e-6;
    p.x1 = cx - half, p.x2 = cx + half, p.y1 = cy - half, p.y2 = cy + half;
    return p;
}

FractalParams JuliaFive() {
    FractalParams p = DefaultParams();
    p.width = p.height = 1000;
    p.quality = 2;
    p.equationId = kEquationIdBase + 5;
    p.isJulia = 1;
    p.juliaRe = 0.55;
    p.juliaIm = 0.45;
    SelectKernel(p);
    return p;
}

void Render(benchmark::State& state, FractalParams p) {
    DibImage image;
    image.Create(p.width, p.height);
    uint64_t iterations = 0;
    for (auto _ : state)
        iterations += RenderImage(p, image);
    state.counters["iter/s"] = benchmark::Counter(double(iterations), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(Render, default_view_2000_q2, DefaultView())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Render, deep_zoom_q2, DeepZoom())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Render, julia_p5_q2, JuliaFive())->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
