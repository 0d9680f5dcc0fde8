// Deep views that take the reference orbits and tables of the view computed before them
// give what they give computed alone.
#include "kept_orbit.h"

#include <gtest/gtest.h>

#include "fractal_view.h"
#include "kernels.h"
#include "render_worker.h"
#include "seahorse_points.h"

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
        uint64_t rebound;       // tables whose radii were worked out again
    };
    const Case cases[] = {
        // The differences scaled below what doubles hold in the first two views only.
        {"Misiurewicz point", View(kMisiurewiczRe, kMisiurewiczIm, 4e-120, false), 40, 30, 1, 5},
        {"minibrot", View(kMinibrotRe, kMinibrotIm, 1e-100, false), 40, 30, 1, 4},
        // The orbit of the point and that of 0, whose tables do not depend on the width.
        {"Julia set", View(kMisiurewiczRe, kMisiurewiczIm, 1e-40, true), 40, 30, 2, 0},
        // The first view needs a bit more than the centre has, the others do not.
        {"more pixels", View(kMisiurewiczRe, kMisiurewiczIm, 1e-50, false), 80, 60, 2, 3},
    };
    const KeptOrbitStatistics& statistics = KeptOrbitsSoFar();
    for (const Case& c : cases) {
        KeptOrbits kept;
        uint64_t computed = 0, taken = 0;
        const uint64_t reboundBefore = statistics.tablesRebound.load();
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
    const DeepView view = View(kMinibrotRe, kMinibrotIm, 1e-100, false);
    OrbitPoints points;
    const std::atomic<bool> stop{false};
    ASSERT_TRUE(ComputeReferenceOrbit(MpReal(0.0, 64), MpReal(0.0, 64), view.centreRe,
                                      view.centreIm, 2, 3000, 500, {FloatExp(1e-102), 1, true},
                                      stop, points));
    ExpectSetDcMaxGivesTheTableMadeForIt(points.z, 1e-102, 2e-102);
    ExpectSetDcMaxGivesTheTableMadeForIt(points.z, FloatExp(1e-102), FloatExp(2e-102));
}

// An orbit serves another spread of pixels in its own bits only, while they hold its
// rounding below the pixels' differences: then computing it again gives the same points.
TEST(KeptOrbitTest, AnOrbitServesWhereComputingItAgainGivesIt) {
    const DeepView view = View(kMinibrotRe, kMinibrotIm, 1e-100, false);
    const MpReal zero(0.0, 64);
    const std::atomic<bool> stop{false};
    auto compute = [&](mpfr_prec_t bits, double pixel) {
        OrbitPoints points;
        EXPECT_TRUE(ComputeReferenceOrbit(zero, zero, view.centreRe, view.centreIm, 2, 3000, bits,
                                          {FloatExp(pixel), 1, true}, stop, points));
        return points;
    };
    const OrbitPoints orbit = compute(500, 1e-102);
    ASSERT_EQ(orbit.bits, 500);
    for (double pixel : {1e-102, 2e-102, 1e-60}) {
        EXPECT_TRUE(ReferenceOrbitServes(orbit, 2, 500, {FloatExp(pixel), 1, true})) << pixel;
        const OrbitPoints again = compute(500, pixel);
        EXPECT_EQ(again.bits, orbit.bits) << pixel;
        EXPECT_EQ(again.excess, orbit.excess) << pixel;
    }
    // 500 bits do not hold pixels 1e-200 apart: the computation goes to more.
    EXPECT_FALSE(ReferenceOrbitServes(orbit, 2, 500, {FloatExp(1e-200), 1, true}));
    EXPECT_GT(compute(500, 1e-200).bits, 500);
    EXPECT_FALSE(ReferenceOrbitServes(orbit, 2, 499, {FloatExp(1e-102), 1, true}));
}
