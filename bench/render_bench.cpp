// Iterations per second of the renderer on standard scenes, in one run: the plain kernel on
// one thread (pixel by pixel, as the reference), the vector kernels on one thread, on two and
// on every hardware thread through the render pool, and the ratios between them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "kernels.h"
#include "palette.h"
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
    p.equationId = kEquationIdBase + exponent;
    p.x1 = cx - half, p.x2 = cx + half, p.y1 = cy - half, p.y2 = cy + half;
    SelectKernel(p);
    return p;
}

FractalParams Julia(FractalParams p, double cRe, double cIm) {
    p.isJulia = 1;
    p.juliaRe = cRe;
    p.juliaIm = cIm;
    SelectKernel(p);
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
        {"julia p5 800x800 q2", Julia(View(800, 2, 5, 0, 0, 1.5), 0.55, 0.45)},
        {"mandelbrot p9 500x500 q2", View(500, 2, 9, 0, 0, 1.5)},
    };
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The image computed pixel by pixel with the plain kernel on this thread, the way the
// single worker did before the pool; returns the steps.
uint64_t PlainRender(FractalParams p, DibImage& image) {
    const Palette palette = MakePalette(p);
    p.maxIter = MaxIterations(p.quality);
    const double invW = 1.0 / p.width, invH = 1.0 / p.height;
    const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
    double T = double(p.height - 1) * dy;
    uint64_t steps = 0;
    for (int32_t r = 0; r < p.height; ++r, T = T - dy) {
        p.pointIm = invH * T + p.y1;
        uint32_t* row = image.Row(r);
        for (int32_t j = 0; j < p.width; ++j) {
            p.pointRe = (j * invW) * dx + p.x1;
            const uint32_t n = p.kernel(p);
            row[j] = palette[n];
            steps += n + (n < p.maxIter);
        }
    }
    return steps;
}

// Iterations per second of the fastest of the runs made within about a second (at least
// three, or one for a run that alone takes more than a few seconds).
template <class Render>
double Rate(Render render) {
    double best = 1e300, total = 0;
    uint64_t steps = 0;
    for (int run = 0; run < 3 || total < 1.0; ++run) {
        const auto start = std::chrono::steady_clock::now();
        steps = render();
        const double seconds = Seconds(start);
        best = std::min(best, seconds);
        total += seconds;
        if (total > 4.0)
            break;
    }
    return double(steps) / best;
}

std::vector<uint32_t> Pixels(const DibImage& image) {
    return {image.bits.get(), image.bits.get() + image.PixelCount()};
}

}  // namespace

int main() {
    const int threads = RenderPool::Shared().Threads();
    std::printf("vector kernels: %s, hardware threads: %d\n",
                BestVectorIsa() == VectorIsa::kAvx2 ? "AVX2" : "SSE2", threads);
    std::printf("%-28s %10s %10s %10s %10s  %7s %7s %8s %9s  %s\n", "scene (Mit/s)", "plain 1",
                "vector 1", "vector 2", ("vector " + std::to_string(threads)).c_str(), "v1/pl",
                "v2/v1", "vN/v1", "vN/(N*v1)", "image");
    for (const Scene& scene : Scenes()) {
        const FractalParams& p = scene.params;
        DibImage plainImage, image;
        plainImage.Create(p.width, p.height);
        image.Create(p.width, p.height);
        const double plain = Rate([&] { return PlainRender(p, plainImage); });
        const double one = Rate([&] { return RenderImage(p, image, 1); });
        const double two = Rate([&] { return RenderImage(p, image, 2); });
        const double all = Rate([&] { return RenderImage(p, image, kAllThreads); });
        const bool same = Pixels(image) == Pixels(plainImage);
        std::printf("%-28s %10.0f %10.0f %10.0f %10.0f  %6.1fx %6.2fx %7.1fx %9.2f  %s\n",
                    scene.name, plain / 1e6, one / 1e6, two / 1e6, all / 1e6, one / plain,
                    two / one, all / one, all / (threads * one), same ? "same" : "DIFFERENT");
        std::fflush(stdout);
    }
}
