// Deep views that take the reference orbits and tables of the view computed before them
// give what they give computed alone.
#include "kept_orbit.h"

#include <gtest/gtest.h>

#include "deep_scenes.h"
#include "fractal_view.h"
#include "kernels.h"
#include "render_worker.h"

namespace {

DeepView View(const char* re, const char* im, double extent, bool julia) {
    DeepView view;
    view.width = 40;
    view.height = 30;
    view.extent = FloatExp(extent);
    view.maxIter = 3000;
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse(re));
    EXPECT_TRUE(view.centreIm.Parse(im));
    if (julia) {
        // The Julia set of the Misiurewicz point, around the point itself, which it holds.
        view.isJulia = true;
        view.juliaRe = view.centreRe;
        view.juliaIm = view.centreIm;
    }
    return view;
}

struct Rendered {
    std::vector<uint32_t> pixels;
    PixelData data;
};

Rendered Render(const DeepView& view, KeptOrbits* kept) {
    Rendered r;
    DibImage image;
    EXPECT_TRUE(image.Create(view.width, view.height));
    RenderImage(FractalView::AlwaysDeep(view, DefaultParams()), image, 3, nullptr, &r.data, kept);
    r.pixels.assign(image.bits.get(), image.bits.get() + image.PixelCount());
    return r;
}

}  // namespace

// A zoom out in keyframes: each view twice as wide as the one before around the same centre.
TEST(KeptOrbitTest, ViewsTakingTheOrbitsBeforeThemGiveTheirOwnImages) {
    struct Case {
        const char* name;
        DeepView end;
        int32_t width, height;  // of the views, which may need more bits than the end's centre
        uint64_t computed;      // orbits computed over the zoom, the first view's included
        uint64_t shortened;     // kept orbits that the wider pixels end sooner
        uint64_t rebound;       // tables whose radii were worked out again
    };
    const Case cases[] = {
        // The differences scaled below what doubles hold in the first two views only.
        {"Misiurewicz point",
         View(deep_scenes::kMisiurewiczRe, deep_scenes::kMisiurewiczIm, 4e-120, false), 40, 30, 1,
         0, 5},
        {"minibrot", View(deep_scenes::kMinibrotRe, deep_scenes::kMinibrotIm, 1e-100, false), 40,
         30, 1, 0, 4},
        // The orbit of the point and that of 0, which come back near 0, where wider pixels end
        // them sooner; their tables do not depend on the width.
        {"Julia set", View(deep_scenes::kMisiurewiczRe, deep_scenes::kMisiurewiczIm, 1e-40, true),
         40, 30, 2, 6, 0},
        // The first view needs a bit more than the centre has, the others do not; the orbit
        // comes back near 0 too.
        {"more pixels",
         View(deep_scenes::kMisiurewiczRe, deep_scenes::kMisiurewiczIm, 1e-50, false), 80, 60, 2, 2,
         1},
    };
    const KeptOrbitStatistics& statistics = KeptOrbitsSoFar();
    for (const Case& c : cases) {
        KeptOrbits kept;
        uint64_t computed = 0, taken = 0;
        const uint64_t reboundBefore = statistics.tablesRebound.load();
        const uint64_t shortenedBefore = statistics.orbitsShortened.load();
        for (int32_t k = 0; k < 5; ++k) {
            DeepView view = c.end;
            view.width = c.width, view.height = c.height;
            view.extent = view.extent * FloatExp::Make(0.5, k + 1);
            FitPrecision(view);
            const Rendered alone = Render(view, nullptr);
            const uint64_t computedBefore = statistics.orbitsComputed.load();
            const uint64_t keptBefore = statistics.orbitsKept.load();
            const Rendered after = Render(view, &kept);
            computed += statistics.orbitsComputed.load() - computedBefore;
            taken += statistics.orbitsKept.load() - keptBefore;
            EXPECT_EQ(after.pixels, alone.pixels) << c.name << " " << k;
            EXPECT_EQ(after.data.count, alone.data.count) << c.name << " " << k;
            EXPECT_EQ(after.data.fraction, alone.data.fraction) << c.name << " " << k;
            EXPECT_EQ(after.data.phase, alone.data.phase) << c.name << " " << k;
            EXPECT_EQ(after.data.deRe, alone.data.deRe) << c.name << " " << k;
            EXPECT_EQ(after.data.deIm, alone.data.deIm) << c.name << " " << k;
        }
        EXPECT_EQ(computed, c.computed) << c.name;
        EXPECT_EQ(statistics.orbitsShortened.load() - shortenedBefore, c.shortened) << c.name;
        EXPECT_EQ(statistics.tablesRebound.load() - reboundBefore, c.rebound) << c.name;
        EXPECT_EQ(computed + taken, c.end.isJulia ? 10u : 5u) << c.name;
    }
}

namespace {

template <typename T>
std::vector<double> Numbers(const BlaTable<T>& table) {
    std::vector<double> numbers;
    auto add = [&](const T& x) {
        if constexpr (std::is_same_v<T, double>) {
            numbers.push_back(x);
        } else {
            numbers.push_back(x.Mantissa());
            numbers.push_back(double(x.Exponent()));
        }
    };
    for (const auto& level : table.Levels()) {
        for (const BlaStep<T>& step : level) {
            for (const T& x : {step.a.re, step.a.im, step.b.re, step.b.im, step.radius})
                add(x);
        }
    }
    return numbers;
}

template <typename T>
void ExpectSetDcMaxGivesTheTableMadeForIt(const std::vector<CxD>& orbit, T narrow, T wide) {
    BlaTable<T> table(orbit, 2, false, narrow);
    const std::vector<double> before = Numbers(table);
    table.SetDcMax(orbit, 2, false, wide);
    const std::vector<double> made = Numbers(BlaTable<T>(orbit, 2, false, wide));
    EXPECT_NE(before, made);
    EXPECT_EQ(Numbers(table), made);
}

}  // namespace

// A table made for one spread of pixels and given another is the table made for that one,
// number for number.
TEST(KeptOrbitTest, TablesGivenAnotherSpreadAreTheTablesMadeForIt) {
    const DeepView view = View(deep_scenes::kMinibrotRe, deep_scenes::kMinibrotIm, 1e-100, false);
    OrbitPoints points;
    const std::atomic<bool> stop{false};
    ASSERT_TRUE(ComputeReferenceOrbit(MpReal(0.0, 64), MpReal(0.0, 64), view.centreRe,
                                      view.centreIm, 2, 3000, 500,
                                      {FloatExp(1e-102), 1, true, false}, stop, points));
    ExpectSetDcMaxGivesTheTableMadeForIt(points.z, 1e-102, 2e-102);
    ExpectSetDcMaxGivesTheTableMadeForIt(points.z, FloatExp(1e-102), FloatExp(2e-102));
}

// An orbit serves another spread of pixels in its own bits only, while they hold its
// rounding below the pixels' differences, and memory holds it: then computing it again gives
// its points, or its first ones where these pixels end it sooner.
TEST(KeptOrbitTest, AnOrbitServesWhereComputingItAgainGivesIt) {
    const DeepView view = View(deep_scenes::kMinibrotRe, deep_scenes::kMinibrotIm, 1e-100, false);
    const MpReal zero(0.0, 64);
    const std::atomic<bool> stop{false};
    auto spread = [](double pixel, bool lock) {
        return OrbitSpread{FloatExp(pixel), 1, true, lock};
    };
    auto compute = [&](mpfr_prec_t bits, double pixel, bool lock) {
        OrbitPoints points;
        EXPECT_TRUE(ComputeReferenceOrbit(zero, zero, view.centreRe, view.centreIm, 2, 3000, bits,
                                          spread(pixel, lock), stop, points));
        return points;
    };
    for (bool lock : {true, false}) {
        const OrbitPoints orbit = compute(500, 1e-102, lock);
        ASSERT_EQ(orbit.bits, 500);
        // The nucleus comes back to 0 after its period, where a locked orbit ends.
        ASSERT_EQ(orbit.z.size(), lock ? 258u : 3001u);
        auto served = [&](mpfr_prec_t bits, double pixel, bool withLock, size_t mostPoints) {
            return ReferencePointsServed(orbit, 2, 3000, bits, spread(pixel, withLock), mostPoints);
        };
        // Wider pixels, and an orbit run to the limit that a locked one ends after the period.
        for (const auto& [pixel, withLock] : {std::pair{1e-102, lock}, std::pair{2e-102, lock},
                                              std::pair{1e-60, lock}, std::pair{1e-102, true}}) {
            const size_t points = served(500, pixel, withLock, SIZE_MAX);
            const OrbitPoints again = compute(500, pixel, withLock);
            EXPECT_EQ(points, again.z.size()) << pixel << " " << withLock;
            EXPECT_EQ(again.bits, orbit.bits) << pixel;
            EXPECT_TRUE(std::equal(again.excess.begin(), again.excess.end(), orbit.excess.begin()))
                << pixel;
        }
        EXPECT_EQ(served(500, 2e-102, lock, SIZE_MAX), orbit.z.size());
        // 500 bits do not hold pixels 1e-200 apart: the computation goes to more.
        EXPECT_EQ(served(500, 1e-200, lock, SIZE_MAX), 0u);
        EXPECT_GT(compute(500, 1e-200, lock).bits, 500);
        EXPECT_EQ(served(499, 1e-102, lock, SIZE_MAX), 0u);
        // A locked orbit ends before the points an orbit to the limit needs.
        if (lock) {
            EXPECT_EQ(served(500, 1e-102, false, SIZE_MAX), 0u);
        }
        // Memory for every step but the last.
        EXPECT_EQ(served(500, 1e-102, lock, orbit.z.size() - 1), 0u);
        EXPECT_EQ(served(500, 1e-102, lock, orbit.z.size()), orbit.z.size());
    }
}
