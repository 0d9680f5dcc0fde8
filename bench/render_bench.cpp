// Speed of the renderer on standard scenes, in one run: the plain kernel on one thread (pixel
// by pixel, as the reference), the SSE2 row kernels on one thread, the worker (the best
// instruction set) on one thread, on two and on every hardware thread through the render pool,
// the ratios between them, and whether every image equals the plain kernel's. Then the cost of
// the per-pixel data: the worker with and without it, on one thread and on every hardware
// thread, for the scenes of DataScenes. Each time is the median of several runs (one for a run
// of many seconds). With an argument, only the scenes whose name contains it: render_bench
// "deep zoom".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fractal_view.h"
#include "kernels.h"
#include "palette.h"
#include "pixel_data.h"
#include "render_pool.h"
#include "render_worker.h"
#include "row_kernels.h"

namespace {

struct Scene {
    const char* name;
    FractalParams params;
};

FractalParams View(int32_t size, int32_t quality, uint32_t exponent, double cx, double cy,
                   double half) {
    FractalParams p = DefaultParams();
    p.width = p.height = size;
    p.quality = quality;
    p.exponent = exponent;
    p.x1 = cx - half, p.x2 = cx + half, p.y1 = cy - half, p.y2 = cy + half;
    return p;
}

FractalParams Julia(FractalParams p, double cRe, double cIm) {
    p.isJulia = 1;
    p.juliaRe = cRe;
    p.juliaIm = cIm;
    return p;
}

std::vector<Scene> Scenes() {
    return {
        {"default view 2000x2000 q2", View(2000, 2, 2, 0, 0, 2)},
        {"default view 2000x2000 q1", View(2000, 1, 2, 0, 0, 2)},
        {"default view 2000x2000 q0", View(2000, 0, 2, 0, 0, 2)},
        // Near the boundary, in the valley between the cardioid and the disc on its left.
        {"deep zoom 600x600 q2", View(600, 2, 2, -0.743643887037151, 0.131825904205330, 2e-6)},
        // Nine pixels in ten need the full 4096 steps.
        {"cardioid neck 600x600 q2", View(600, 2, 2, -0.75, 0.05, 0.04)},
        // Inside the cardioid, close to its edge: every point stays, and its orbit takes long
        // to settle on its fixed point.
        {"interior near edge 600 q2", View(600, 2, 2, 0.23, 0.49, 0.005)},
        {"julia p5 800x800 q2", Julia(View(800, 2, 5, 0, 0, 1.5), 0.55, 0.45)},
        // |c| near 2: a small copy of the set at the tip of the antenna, whose points the
        // plain loop finishes, and a Julia set tested after every step.
        {"mini-set at -1.9855 q2", View(600, 2, 2, -1.9854757438237613, 0, 2e-4)},
        {"julia c=-1.9855 800 q2", Julia(View(800, 2, 2, 0, 0, 2), -1.9854757438237613, 0.0)},
        {"mandelbrot p9 500x500 q2", View(500, 2, 9, 0, 0, 1.5)},
    };
}

// The scenes whose data is timed: the default view at its size and quality, and larger.
std::vector<Scene> DataScenes() {
    return {
        {"default view 300x300 q0", View(300, 0, 2, 0, 0, 2)},
        {"default view 300x300 q2", View(300, 2, 2, 0, 0, 2)},
        {"default view 1000x1000 q2", View(1000, 2, 2, 0, 0, 2)},
        {"deep zoom 600x600 q2", View(600, 2, 2, -0.743643887037151, 0.131825904205330, 2e-6)},
        {"julia p5 800x800 q2", Julia(View(800, 2, 5, 0, 0, 1.5), 0.55, 0.45)},
        {"mandelbrot p9 500x500 q2", View(500, 2, 9, 0, 0, 1.5)},
    };
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The image computed pixel by pixel with the plain kernel on this thread, the way the
// single worker did before the pool; returns the steps.
uint64_t PlainRender(const FractalParams& p, DibImage& image) {
    const Palette palette = MakePalette(p);
    const uint32_t maxIter = MaxIterations(p.quality);
    const IterationKernel kernel = KernelOf(p);
    const double invW = 1.0 / p.width, invH = 1.0 / p.height;
    const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
    double T = double(p.height - 1) * dy;
    uint64_t steps = 0;
    for (int32_t r = 0; r < p.height; ++r, T = T - dy) {
        const double im = invH * T + p.y1;
        uint32_t* row = image.Row(r);
        for (int32_t j = 0; j < p.width; ++j) {
            const uint32_t n = kernel(p, (j * invW) * dx + p.x1, im, maxIter);
            row[j] = palette[n];
            steps += n + (n < maxIter);
        }
    }
    return steps;
}

// The image computed row by row with the row kernels of one instruction set on this thread,
// sampled as the worker samples.
void VectorRender(const FractalParams& p, VectorIsa isa, DibImage& image) {
    const Palette palette = MakePalette(p);
    const uint32_t maxIter = MaxIterations(p.quality);
    const RowKernel kernel = RowKernelFor(p.exponent, p.isJulia != 0, isa);
    std::vector<double> re(size_t(p.width));
    const double invW = 1.0 / p.width, invH = 1.0 / p.height;
    const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
    for (int32_t j = 0; j < p.width; ++j)
        re[size_t(j)] = (j * invW) * dx + p.x1;
    double T = double(p.height - 1) * dy;
    for (int32_t r = 0; r < p.height; ++r, T = T - dy)
        kernel(p, maxIter, re.data(), invH * T + p.y1, p.width, palette.data(), image.Row(r));
}

// The median time of runs of render: at least five and a second in all, or one run that
// alone takes more than two seconds.
template <class Render>
double MedianSeconds(Render render) {
    std::vector<double> times;
    double total = 0;
    while (times.size() < 5 || total < 1.0) {
        const auto start = std::chrono::steady_clock::now();
        render();
        times.push_back(Seconds(start));
        total += times.back();
        if (total > 2.0 && times.size() % 2 == 1)
            break;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool SameImage(const DibImage& a, const DibImage& b) {
    return std::equal(a.bits.get(), a.bits.get() + a.PixelCount(), b.bits.get());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    // Costs kept out of the times below: starting the pool's helpers, and the first touch of
    // a new image's memory.
    auto start = std::chrono::steady_clock::now();
    const int threads = RenderPool::Shared().Threads();
    const double poolStart = Seconds(start);
    start = std::chrono::steady_clock::now();
    {
        DibImage image;
        image.Create(2000, 2000);
        FillBackground(image, 0);
    }
    const double firstTouch = Seconds(start);
    std::printf(
        "vector kernels: %s, hardware threads: %d; pool start %.2f ms, new 2000x2000 "
        "image filled %.2f ms\n",
        BestVectorIsa() == VectorIsa::kAvx2 ? "AVX2" : "SSE2", threads, poolStart * 1e3,
        firstTouch * 1e3);
    std::printf("%-26s %6s %9s %8s %8s %8s %8s  %7s %6s %6s %9s  %s\n", "scene (times in ms)",
                "Git", "plain 1", "SSE2 1", "vector 1", "vector 2",
                ("vect " + std::to_string(threads)).c_str(), "pl/v1", "v1/v2", "v1/vN", "vN/(N*v1)",
                "images");
    for (const Scene& scene : Scenes()) {
        if (std::string(scene.name).find(only) == std::string::npos)
            continue;
        const FractalParams& p = scene.params;
        DibImage plainImage, image;
        plainImage.Create(p.width, p.height);
        image.Create(p.width, p.height);
        uint64_t steps = 0;
        const double plain = MedianSeconds([&] { steps = PlainRender(p, plainImage); });
        FillBackground(image, 0x00FF00FF);
        const double sse2 = MedianSeconds([&] { VectorRender(p, VectorIsa::kSse2, image); });
        bool same = SameImage(image, plainImage);
        double vector[3];
        const int counts[3] = {1, 2, kAllThreads};
        for (int i = 0; i < 3; ++i) {
            FillBackground(image, 0x00FF00FF);
            vector[i] = MedianSeconds([&] { RenderImage(p, image, counts[i]); });
            same = same && SameImage(image, plainImage);
        }
        std::printf("%-26s %6.2f %9.1f %8.1f %8.1f %8.1f %8.2f  %6.1fx %5.2fx %5.1fx %9.2f  %s\n",
                    scene.name, double(steps) / 1e9, plain * 1e3, sse2 * 1e3, vector[0] * 1e3,
                    vector[1] * 1e3, vector[2] * 1e3, plain / vector[0], vector[0] / vector[1],
                    vector[0] / vector[2], vector[0] / (threads * vector[2]),
                    same ? "same" : "DIFFERENT");
        std::fflush(stdout);
    }
    std::printf("\n%-26s %9s %9s %6s %9s %9s %6s  %s\n", "scene (times in ms)", "counts 1",
                "data 1", "d1/c1", ("counts " + std::to_string(threads)).c_str(),
                ("data " + std::to_string(threads)).c_str(), "dN/cN", "images");
    for (const Scene& scene : DataScenes()) {
        if (std::string(scene.name).find(only) == std::string::npos)
            continue;
        const FractalView view(scene.params);
        DibImage counted, image;
        counted.Create(scene.params.width, scene.params.height);
        image.Create(scene.params.width, scene.params.height);
        PixelData data;
        data.Allocate(scene.params.width, scene.params.height);
        double times[2][2];
        const int counts[2] = {1, kAllThreads};
        for (int i = 0; i < 2; ++i) {
            times[i][0] = MedianSeconds([&] { RenderImage(view, counted, counts[i]); });
            times[i][1] =
                MedianSeconds([&] { RenderImage(view, image, counts[i], nullptr, &data); });
        }
        std::printf("%-26s %9.2f %9.2f %5.2fx %9.2f %9.2f %5.2fx  %s\n", scene.name,
                    times[0][0] * 1e3, times[0][1] * 1e3, times[0][1] / times[0][0],
                    times[1][0] * 1e3, times[1][1] * 1e3, times[1][1] / times[1][0],
                    SameImage(image, counted) ? "same" : "DIFFERENT");
        std::fflush(stdout);
    }
}
