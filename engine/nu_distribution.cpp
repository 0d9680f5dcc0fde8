/*
 * Builds a histogram of the logarithm of iteration values in two parallel passes over the same
 * bands of rows. The first finds the range, which fixes the bin scale, and the second counts. Each
 * band writes only its own record, and the records are merged after each pass; the merged counts
 * become the shares that lookups interpolate.
 */
#include "nu_distribution.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pool_rows.h"
#include "render_worker.h"

namespace {

// Rows split into bands, each counted by one helper into its own bins.
struct Band {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    std::vector<uint64_t> bins;
};

// Calls pixel(i) for the index of every exterior pixel of band k of `bands` over rows
// 0 .. rows - 1.
template <typename F>
void ForEachExterior(const PixelData& data, uint32_t limit, int32_t rows, int32_t bands, int32_t k,
                     F pixel) {
    // Ten rows in 4 bands give edges 0, 2, 5, 7 and 10, so bands meet without gap or overlap; 64
    // bits keep the product from overflowing.
    const int32_t top = int32_t(int64_t(rows) * k / bands);
    const int32_t bottom = int32_t(int64_t(rows) * (k + 1) / bands);
    const size_t end = data.Index(0, bottom);
    for (size_t i = data.Index(0, top); i < end; ++i) {
        if (data.count[i] < limit)
            pixel(i);
    }
}

}  // namespace

double NuDistribution::LogOf(double nu) {
    return std::log(std::max(nu, 1.0));
}

NuDistribution::NuDistribution(const PixelData& data, uint32_t limit, int32_t rows, int threads) {
    rows = std::clamp(rows, 0, data.height);
    const int32_t bands = std::max(1, std::min(rows, 2 * PoolHelpers(threads)));
    std::vector<Band> band(size_t(bands), Band{});
    auto nuOf = [&](size_t i) { return double(data.count[i]) + double(data.fraction[i]); };
    ForEachRowOnPool(0, bands, threads, [&](int32_t k) {
        Band& b = band[size_t(k)];
        ForEachExterior(data, limit, rows, bands, k, [&](size_t i) {
            const double nu = nuOf(i);
            if (std::isfinite(nu)) {
                b.lowest = std::min(b.lowest, nu);
                b.highest = std::max(b.highest, nu);
            }
        });
    });
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const Band& b : band)
        lowest = std::min(lowest, b.lowest), highest = std::max(highest, b.highest);
    // Without a finite value the infinities keep their starting order. m_scale then stays 0, so
    // ShareBelow returns 0 before it indexes the empty tables.
    if (!(lowest <= highest))
        return;  // no exterior pixel
    m_lowest = LogOf(lowest);
    const double range = LogOf(highest) - m_lowest;
    // One bin's worth beyond the highest keeps it inside the last bin.
    m_scale = range > 0.0 ? (kNuBins - 1) / range : 0.0;
    ForEachRowOnPool(0, bands, threads, [&](int32_t k) {
        Band& b = band[size_t(k)];
        b.bins.assign(kNuBins, 0);
        ForEachExterior(data, limit, rows, bands, k, [&](size_t i) {
            // A NaN or +infinity, left out of the range above, fails the test below as well, so no
            // such value is cast to an index.
            const double x = (LogOf(nuOf(i)) - m_lowest) * m_scale;
            if (x >= 0.0 && x < double(kNuBins))
                ++b.bins[size_t(x)];
        });
    });
    std::vector<uint64_t> bins(kNuBins, 0);
    uint64_t total = 0;
    for (const Band& b : band) {
        for (int j = 0; j < kNuBins; ++j)
            bins[size_t(j)] += b.bins[size_t(j)];
    }
    for (const uint64_t n : bins)
        total += n;
    m_below.resize(kNuBins);
    m_within.resize(kNuBins);
    uint64_t before = 0;
    for (int j = 0; j < kNuBins; ++j) {
        // total is at least 1 here, because the lowest value gives x = 0 and is counted in bin 0.
        m_below[size_t(j)] = double(before) / double(total);
        m_within[size_t(j)] = double(bins[size_t(j)]) / double(total);
        before += bins[size_t(j)];
    }
}
