#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "deep_render.h"
#include "deep_scenes.h"
#include "nucleus.h"
#include "reference_orbit.h"
#include "system_memory.h"

namespace {

// A view side x side, 10^log10Width wide, about (re, im).
DeepView ViewAt(bool julia, const char* re, const char* im, double log10Width, uint32_t maxIter) {
    DeepView view;
    view.width = view.height = 32;
    view.isJulia = julia;
    view.extent = FloatExp::Exp2(log10Width * std::log2(10.0));
    view.maxIter = maxIter;
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse(re));
    EXPECT_TRUE(view.centreIm.Parse(im));
    EXPECT_TRUE(view.juliaRe.Parse("-1"));  // the nucleus of period 2: 0 -> -1 -> 0
    return view;
}

// The length of the reference orbit of a Mandelbrot view's centre, as its rows compute it.
size_t OrbitLength(const DeepView& view, bool lock) {
    const MpReal zero(0.0, 64);
    const OrbitSpread spread{HalfPixel(view) * FloatExp(2.0), 1, true, lock};
    const std::atomic<bool> stop{false};
    OrbitPoints orbit;
    EXPECT_TRUE(ComputeReferenceOrbit(zero, zero, view.centreRe, view.centreIm, 2, view.maxIter,
                                      view.centreRe.Bits(), spread, stop, orbit));
    return orbit.z.size();
}

// The view of the minibrot FindMinibrotInView finds about (re, im) in a view 10^log10Width
// wide, as "Aller au mini-ensemble" makes it.
DeepView MinibrotNear(const char* re, const char* im, double log10Width, uint32_t maxIter,
                      uint32_t& period) {
    const DeepView around = ViewAt(false, re, im, log10Width, maxIter);
    const std::optional<Minibrot> minibrot =
        FindMinibrotInView(around, CxMp(around.centreRe, around.centreIm), 100000);
    EXPECT_TRUE(minibrot);
    period = minibrot ? minibrot->period : 0;
    return minibrot ? MinibrotView(around, *minibrot) : around;
}

struct Scene {
    const char* name;
    const char* re;  // where the minibrot is looked for
    const char* im;
    double log10Width;
    uint32_t period;
};

// Views centred on minibrots as "Aller au mini-ensemble" makes them, 4 x their size wide: their
// reference orbits end after one period, at any limit, and every pixel has the count it has with
// the orbit followed to the limit.
TEST(DeepLockTest, AMinibrotsOrbitEndsAfterItsPeriodAndTheCountsStay) {
    const Scene scenes[] = {
        {"1e-50", deep_scenes::kMisiurewiczRe, deep_scenes::kMisiurewiczIm, -50.0, 257},
        {"5e-303", deep_scenes::kDeepMinibrotRe, deep_scenes::kDeepMinibrotIm, -302.0, 725},
    };
    DeepRenderOptions unlocked;
    unlocked.lock = false;
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        uint32_t period = 0;
        DeepView view = MinibrotNear(s.re, s.im, s.log10Width, 200000, period);
        EXPECT_EQ(period, s.period);
        EXPECT_EQ(OrbitLength(view, false), view.maxIter + 1);
        const std::vector<uint32_t> counts = DeepCounts(view, 4);
        EXPECT_EQ(counts, DeepCounts(view, 4, unlocked));
        EXPECT_GT(std::count(counts.begin(), counts.end(), view.maxIter), 0);
        view.maxIter = kMaxDeepIterations;
        EXPECT_EQ(OrbitLength(view, true), s.period + 1);
    }
}

// A Julia set whose constant is a nucleus: the orbit of 0 ends after two steps, the reference
// point's where it comes near the cycle, and the counts stay.
TEST(DeepLockTest, AJuliaSetOfANucleusKeepsItsCounts) {
    const DeepView view = ViewAt(true, "-0.6180339887498948482045868343656381177203091798057628621",
                                 "0", -40.0, 100000);
    DeepRenderOptions unlocked;
    unlocked.lock = false;
    const std::vector<uint32_t> counts = DeepCounts(view, 4);
    EXPECT_EQ(counts, DeepCounts(view, 4, unlocked));
    EXPECT_GT(std::count(counts.begin(), counts.end(), view.maxIter), 0);
    EXPECT_LT(std::count(counts.begin(), counts.end(), view.maxIter), long(counts.size()));
}

}  // namespace

namespace {

// Memory for 40000 points of a reference orbit with their tables, for the rest of a test.
class SmallMemory : public testing::Test {
  protected:
    SmallMemory() { PretendAvailableMemory(2 * 40000 * 120); }
    ~SmallMemory() override { PretendAvailableMemory(std::nullopt); }
};

// A reference orbit that would keep more points than memory holds stops there and the view is
// refused, whatever the limit it asks; one that ends after its period, or escapes, fits at any
// limit.
TEST_F(SmallMemory, OnlyAReferenceThatKeepsGrowingIsRefused) {
    uint32_t period = 0;
    const DeepView minibrot = MinibrotNear(deep_scenes::kMisiurewiczRe, deep_scenes::kMisiurewiczIm,
                                           -50.0, kMaxDeepIterations, period);
    const DeepView escaping = ViewAt(false, "-0.75", "0.1", -30.0, kMaxDeepIterations);
    DeepView cardioid = ViewAt(false, "-0.1", "0.1", -30.0, 50000);
    for (const DeepView& fits : {minibrot, escaping}) {
        EXPECT_GT(ReferenceBytesAtMost(fits), ReferenceMemoryBudget());
        EXPECT_EQ(DeepCounts(fits, 4).size(), size_t(fits.width * fits.height));
    }
    EXPECT_GT(ReferenceBytesAtMost(cardioid), ReferenceMemoryBudget());
    EXPECT_TRUE(DeepCounts(cardioid, 4).empty());
    EXPECT_EQ(ReferenceMemoryText(cardioid),
              "Mémoire insuffisante pour l'orbite de référence à la limite de 50000 itérations : "
              "elle peut prendre jusqu'à 7 Mo, pour 5 Mo disponibles.");
    cardioid.maxIter = 30000;
    EXPECT_EQ(DeepCounts(cardioid, 4), std::vector<uint32_t>(size_t(32 * 32), 30000));
}

}  // namespace
