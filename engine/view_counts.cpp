/*
 * Computes the iteration count of every pixel of a view, handing deep views to the deep renderer
 * and running the row kernels on the others. For the latter, the column and row coordinates are
 * prepared first, then threads share them read-only and fill separate rows of one result.
 */
#include "view_counts.h"

#include <algorithm>
#include <numeric>
#include <thread>

#include "deep_render.h"
#include "row_kernels.h"

namespace {

std::vector<uint32_t> RecordCounts(const FractalParams& params, int threads) {
    const FractalParams& P = params;
    const uint32_t maxIter = MaxIterations(P.quality);
    // The row kernels store palette[count]: a palette of the counts themselves.
    std::vector<uint32_t> identity(size_t(maxIter) + 1);
    std::iota(identity.begin(), identity.end(), 0u);
    const RowKernel kernel = RowKernelFor(P.exponent, P.isJulia != 0, BestVectorIsa());

    // The worker's sampling: columns from x1, the imaginary part carried down from the top.
    const double dx = P.x2 - P.x1, dy = P.y2 - P.y1;
    const double invW = 1.0 / double(P.width), invH = 1.0 / double(P.height);
    std::vector<double> columnRe(size_t(P.width)), rowIm(size_t(P.height));
    for (int32_t j = 0; j < P.width; ++j)
        columnRe[size_t(j)] = (j * invW) * dx + P.x1;
    // With height 4 and dy 2, T starts at 6 and the top row lies at y1 + 1.5; the last lies at y1.
    // The repeated subtraction accumulates rounding, so a closed formula could change counts.
    double T = double(P.height - 1) * dy;
    for (int32_t r = 0; r < P.height; ++r) {
        rowIm[size_t(r)] = invH * T + P.y1;
        T = T - dy;
    }

    std::vector<uint32_t> counts(size_t(P.width) * size_t(P.height));
    const int count =
        threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    auto work = [&](int first) {
        // Rows are interleaved: with 3 threads, the first takes rows 0, 3, 6. No row is shared, so
        // no lock is needed.
        for (int32_t r = first; r < P.height; r += count) {
            kernel(P, maxIter, columnRe.data(), rowIm[size_t(r)], P.width, identity.data(),
                   counts.data() + size_t(r) * size_t(P.width));
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread takes share 0, and no helper starts without a row.
    for (int t = 1; t < std::min(count, P.height); ++t)
        helpers.emplace_back(work, t);
    work(0);
    // The helpers use this function's locals by reference, so they must finish before it returns.
    for (std::thread& t : helpers)
        t.join();
    return counts;
}

}  // namespace

std::vector<uint32_t> ViewCounts(const FractalView& view, int threads) {
    return view.IsDeep() ? DeepCounts(view.Deep(), threads) : RecordCounts(view.Record(), threads);
}
