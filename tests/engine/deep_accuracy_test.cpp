#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "deep_reference.h"
#include "deep_render.h"
#include "perturbation.h"

namespace {

// A point on the boundary, found by Newton's method from a guess (a double near it) on
// F^(k+n)(x) = F^k(x): Misiurewicz points of the Mandelbrot sets and a repelling periodic
// point of a Julia set, whose neighbourhoods show structure at every depth.
struct Scene {
    const char* name;
    uint32_t exponent;
    bool julia;
    double juliaRe, juliaIm;
    double guessRe, guessIm;
    uint32_t preperiod, period;
    double log10Width;
    uint32_t maxIter;
    int32_t side;  // image side; every fourth pixel of every fourth row is checked
    // For a minibrot: its nucleus is the one of lowest period within 10^log10Search of the
    // boundary point (0: the boundary point itself is the centre).
    double log10Search = 0.0;
};

std::string SceneName(const testing::TestParamInfo<Scene>& info) {
    return std::string(info.param.name) + "_1e" + std::to_string(int(-info.param.log10Width));
}

DeepView MakeView(const Scene& s) {
    DeepView view = SquareView(s.side, s.exponent, s.julia, s.log10Width, s.maxIter);
    const mpfr_prec_t bits = ReferenceBits(view);
    MpComplex c(bits), guess(bits);
    mpfr_set_d(c.re.get(), s.juliaRe, MPFR_RNDN);
    mpfr_set_d(c.im.get(), s.juliaIm, MPFR_RNDN);
    mpfr_set_d(guess.re.get(), s.guessRe, MPFR_RNDN);
    mpfr_set_d(guess.im.get(), s.guessIm, MPFR_RNDN);
    MpComplex point = NewtonPreperiodic(s.exponent, s.julia, c, guess, s.preperiod, s.period, bits);
    if (s.log10Search != 0.0) {
        const uint32_t period = BallPeriod(
            s.exponent, point, FloatExp::Exp2(s.log10Search * std::log2(10.0)), 100000, bits);
        EXPECT_GT(period, 0u);
        point = NewtonPreperiodic(s.exponent, false, c, point, 0, period, bits);
    }
    view.centreRe = point.re;
    view.centreIm = point.im;
    view.juliaRe = c.re;
    view.juliaIm = c.im;
    return view;
}

// The arbitrary-precision counts of the pixels (j, r), on every hardware thread.
std::vector<uint32_t> ReferenceCounts(const DeepView& view,
                                      const std::vector<std::pair<int32_t, int32_t>>& samples) {
    std::vector<uint32_t> expected(samples.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < samples.size();)
            expected[i] = MpfrPixelCount(view, samples[i].first, samples[i].second);
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    return expected;
}

// Expects the counts of the pixels (j, r) to be the arbitrary-precision ones, which it returns.
std::vector<uint32_t> ExpectReferenceCounts(
    const DeepView& view, const std::vector<uint32_t>& counts,
    const std::vector<std::pair<int32_t, int32_t>>& samples) {
    const std::vector<uint32_t> expected = ReferenceCounts(view, samples);
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto [j, r] = samples[i];
        EXPECT_EQ(counts[size_t(r * view.width + j)], expected[i]) << "pixel " << j << ", " << r;
    }
    return expected;
}

// A square view of the Mandelbrot set, side x side, 10^log10Width wide, about (re, im).
DeepView MandelbrotView(int32_t side, double log10Width, uint32_t maxIter, const char* re,
                        const char* im) {
    DeepView view = SquareView(side, 2, false, log10Width, maxIter);
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse(re));
    EXPECT_TRUE(view.centreIm.Parse(im));
    return view;
}

class DeepAccuracyTest : public testing::TestWithParam<Scene> {};

TEST_P(DeepAccuracyTest, SampledPixelsHaveTheArbitraryPrecisionCounts) {
    const Scene& s = GetParam();
    const DeepView view = MakeView(s);
    const std::vector<uint32_t> counts = DeepCounts(view, 2);

    // The scene shows structure: escaping pixels of many counts.
    const std::set<uint32_t> distinct(counts.begin(), counts.end());
    EXPECT_GE(distinct.size(), 20u);
    EXPECT_LT(*distinct.begin(), view.maxIter);

    std::vector<std::pair<int32_t, int32_t>> samples;
    for (int32_t r = 1; r < view.height; r += 4) {
        for (int32_t j = 2; j < view.width; j += 4)
            samples.emplace_back(j, r);
    }
    const std::vector<uint32_t> expected = ReferenceCounts(view, samples);

    size_t exact = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto [j, r] = samples[i];
        const uint32_t got = counts[size_t(r * view.width + j)];
        exact += got == expected[i];
        EXPECT_LE(std::fabs(double(got) - double(expected[i])), 0.01 * expected[i])
            << "pixel " << j << ", " << r;
    }
    EXPECT_GE(double(exact), 0.995 * double(samples.size())) << exact << " of " << samples.size();
    RecordProperty("exact", int(exact));
    RecordProperty("sampled", int(samples.size()));
}

// A glitch is a patch of pixels whose differences from the reference went wrong together;
// another reference point, or no approximation, would not make the same mistake. The two
// images may differ only at single pixels that lie at the rounding edge of an escape.
TEST_P(DeepAccuracyTest, NoPatchOfPixelsChangesWithTheReferenceOrTheApproximation) {
    const Scene& s = GetParam();
    const DeepView view = MakeView(s);
    const std::vector<uint32_t> counts = DeepCounts(view, 2);
    DeepRenderOptions elsewhere;
    elsewhere.referenceRe = view.width / 3 * 2 + 1;  // not on a sample: odd half pixels
    elsewhere.referenceIm = -view.height / 4 * 2 - 3;
    DeepRenderOptions plain;
    plain.approximation = false;
    for (const DeepRenderOptions& options : {elsewhere, plain}) {
        const std::vector<uint32_t> other = DeepCounts(view, 2, options);
        size_t differing = 0;
        for (int32_t r = 0; r < view.height; ++r) {
            for (int32_t j = 0; j < view.width; ++j) {
                auto differs = [&](int32_t x, int32_t y) {
                    if (x < 0 || y < 0 || x >= view.width || y >= view.height)
                        return false;
                    const size_t i = size_t(y * view.width + x);
                    return counts[i] != other[i];
                };
                if (!differs(j, r))
                    continue;
                ++differing;
                int neighbours = 0;
                for (int32_t dy = -1; dy <= 1; ++dy) {
                    for (int32_t dx = -1; dx <= 1; ++dx)
                        neighbours += (dx != 0 || dy != 0) && differs(j + dx, r + dy);
                }
                EXPECT_LE(neighbours, 1) << "pixel " << j << ", " << r;
            }
        }
        EXPECT_LE(double(differing), 0.005 * double(counts.size()));
        RecordProperty(
            options.approximation ? "differingAtAnotherReference" : "differingWithoutApproximation",
            int(differing));
    }
}

constexpr double kSeahorseRe = -0.74777612977498964, kSeahorseIm = 0.11342395158562368;
constexpr double kSpiralRe = -0.74575287162117176, kSpiralIm = 0.14022983089135732;

std::vector<Scene> Scenes() {
    std::vector<Scene> scenes;
    for (double depth : {-20.0, -50.0, -100.0, -250.0}) {
        scenes.push_back(
            {"seahorse", 2, false, 0, 0, kSeahorseRe, kSeahorseIm, 23, 5, depth, 20000, 64});
        scenes.push_back({"spiral", 2, false, 0, 0, kSpiralRe, kSpiralIm, 21, 5, depth, 20000, 64});
        scenes.push_back({"cubic", 3, false, 0, 0, -0.58812511342871421, 0.43940509481204049, 5, 2,
                          depth, 20000, 64});
        scenes.push_back({"quintic", 5, false, 0, 0, 0.88826812759242713, 0.54403593819635121, 5, 2,
                          depth, 20000, 64});
        // Near this Misiurewicz point the minibrots at a distance d are about 10 d^2 wide: one
        // a little smaller than the image.
        scenes.push_back({"minibrot", 2, false, 0, 0, kSeahorseRe, kSeahorseIm, 23, 5, depth, 20000,
                          64, (depth - 3.0) / 2.0});
        scenes.push_back({"rabbit", 2, true, -0.1226, 0.7449, 0.32785199982783703,
                          0.34125754691680876, 0, 4, depth, 3000, 64});
    }
    scenes.push_back(
        {"seahorse", 2, false, 0, 0, kSeahorseRe, kSeahorseIm, 23, 5, -1000.0, 20000, 32});
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(Deep, DeepAccuracyTest, testing::ValuesIn(Scenes()), SceneName);

}  // namespace

namespace {

// Every exponent, both kinds, past the wall and past the smallest double: around the tip
// of the Mandelbrot set's antenna, the Misiurewicz point c whose orbit lands on a fixed
// point after two steps (c^(p-1) = e^(2 pi i / p) - 1), and around z = c in the Julia set of
// that c, which is there the same shape.
class DeepExponentTest : public testing::TestWithParam<std::tuple<uint32_t, bool, double>> {};

TEST_P(DeepExponentTest, SampledPixelsHaveTheArbitraryPrecisionCounts) {
    const auto [exponent, julia, log10Width] = GetParam();
    DeepView view = SquareView(24, exponent, julia, log10Width, 3000);
    const mpfr_prec_t bits = ReferenceBits(view);
    const double angle = 2.0 * M_PI / exponent;
    const double wRe = std::cos(angle) - 1.0, wIm = std::sin(angle);
    const double radius = std::pow(std::hypot(wRe, wIm), 1.0 / (exponent - 1));
    const double argument = std::atan2(wIm, wRe) / (exponent - 1);
    MpComplex guess(bits), zero(bits);
    mpfr_set_d(guess.re.get(), radius * std::cos(argument), MPFR_RNDN);
    mpfr_set_d(guess.im.get(), radius * std::sin(argument), MPFR_RNDN);
    const MpComplex tip = NewtonPreperiodic(exponent, false, zero, guess, 2, 1, bits);
    view.centreRe = view.juliaRe = tip.re;
    view.centreIm = view.juliaIm = tip.im;

    const std::vector<uint32_t> counts = DeepCounts(view, 2);
    EXPECT_GE(std::set<uint32_t>(counts.begin(), counts.end()).size(), 5u);
    int wrong = 0, samples = 0;
    for (int32_t r = 1; r < view.height; r += 3) {
        for (int32_t j = 1; j < view.width; j += 3, ++samples)
            wrong += counts[size_t(r * view.width + j)] != MpfrPixelCount(view, j, r);
    }
    EXPECT_EQ(wrong, 0) << "of " << samples;
}

std::string ExponentName(const testing::TestParamInfo<std::tuple<uint32_t, bool, double>>& info) {
    return std::string(std::get<1>(info.param) ? "julia" : "mandelbrot") +
           std::to_string(std::get<0>(info.param)) + "_1e" +
           std::to_string(int(-std::get<2>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Deep, DeepExponentTest,
                         testing::Combine(testing::Range(2u, 11u), testing::Bool(),
                                          testing::Values(-40.0, -300.0)),
                         ExponentName);

}  // namespace

namespace {

// Julia sets near the critical point 0, or near a point that lands on it: the orbit's next
// point lies far nearer its target than the pixels are apart, and the pixels' differences
// shrink there by |2 Z|. For c = i the point 0 lands on a repelling cycle, so the counts
// are those of the distance to it: the same for every pixel.
struct NearCritical {
    const char* name;
    const char* centreRe;
    const char* centreIm;
    double log10Width;
};

class DeepNearCriticalTest : public testing::TestWithParam<NearCritical> {};

TEST_P(DeepNearCriticalTest, SampledPixelsHaveTheArbitraryPrecisionCounts) {
    const NearCritical& s = GetParam();
    DeepView view = SquareView(32, 2, true, s.log10Width, 5000);
    FitPrecision(view);
    ASSERT_TRUE(view.centreRe.Parse(s.centreRe));
    ASSERT_TRUE(view.centreIm.Parse(s.centreIm));
    ASSERT_TRUE(view.juliaIm.Parse("1"));
    // The reference's bits hold the pixels' differences wherever they shrink.
    const mpfr_prec_t bits = 3 * ReferenceBits(view);
    for (const DeepRenderOptions& options :
         {DeepRenderOptions{}, DeepRenderOptions{false, 9, -5}}) {
        const std::vector<uint32_t> counts = DeepCounts(view, 2, options);
        int wrong = 0, samples = 0;
        for (int32_t r = 1; r < view.height; r += 5) {
            for (int32_t j = 2; j < view.width; j += 5, ++samples) {
                const uint32_t expected = MpfrPixelCount(view, j, r, bits);
                EXPECT_LT(expected, view.maxIter);
                wrong += counts[size_t(r * view.width + j)] != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << samples;
    }
}

// (1 - i) / sqrt(2), a preimage of 0 under z^2 + i, to 130 digits, and 1e-45 to its right.
constexpr const char* kPreimageRe =
    "0.70710678118654752440084436210484903928483593868847403658833986899536623923105351942519"
    "3767163820786367506923115456148512462418028";
constexpr const char* kPreimageIm =
    "-0.7071067811865475244008443621048490392848359376884740365883398689953662392310535194251"
    "93767163820786367506923115456148512462418028";

const NearCritical kNearCritical[] = {{"near0", "1e-45", "0", -60.0},
                                      {"near0", "1e-170", "0", -300.0},
                                      {"nearPreimage", kPreimageRe, kPreimageIm, -60.0}};

std::string NearCriticalName(const testing::TestParamInfo<NearCritical>& info) {
    return std::string(info.param.name) + "_1e" + std::to_string(int(-info.param.log10Width));
}

INSTANTIATE_TEST_SUITE_P(Deep, DeepNearCriticalTest, testing::ValuesIn(kNearCritical),
                         NearCriticalName);

}  // namespace

namespace {

// Dense filaments of the seahorse valley, whose orbits take 32,000 steps and more: some pixels
// lie a tiny fraction of a pixel from a minibrot, so that their counts turn on their position
// to a part in 2^53 of their offset from the reference and finer. Two whole rows are checked,
// which held five such pixels (one off by 1.7 %) before they were followed in double-doubles.
TEST(DeepDenseFilamentsTest, EveryPixelOfTwoRowsHasTheArbitraryPrecisionCount) {
    const DeepView view = MandelbrotView(100, -30.0, 50000, "-0.743643887037158704752191506114774",
                                         "0.131825904205311970493132056385139");
    std::vector<std::pair<int32_t, int32_t>> samples;
    for (int32_t r : {62, 78}) {
        for (int32_t j = 0; j < view.width; ++j)
            samples.emplace_back(j, r);
    }
    ExpectReferenceCounts(view, DeepCounts(view, 2), samples);
}

}  // namespace

namespace {

// A minibrot of period 67 a third of the image wide: its interior pixels are proven never to
// escape, and every sampled pixel, inside or out, has the arbitrary-precision count.
TEST(DeepInteriorTest, AMinibrotsPixelsHaveTheArbitraryPrecisionCounts) {
    const DeepView view =
        MandelbrotView(40, -19.52, 20000, "-0.747776129775502172666312820581873399398405697",
                       "0.113423951568062289742205843788540068764494162");
    const uint64_t before = PerturbationSoFar().provenInterior.load();
    const std::vector<uint32_t> counts = DeepCounts(view, 2);
    EXPECT_GE(PerturbationSoFar().provenInterior.load() - before, 400u);
    std::vector<std::pair<int32_t, int32_t>> samples;
    for (int32_t r = 1; r < view.height; r += 4) {
        for (int32_t j = 2; j < view.width; j += 4)
            samples.emplace_back(j, r);
    }
    const std::vector<uint32_t> expected = ExpectReferenceCounts(view, counts, samples);
    EXPECT_GE(std::count(expected.begin(), expected.end(), view.maxIter), 20);
}

}  // namespace
