#include "row_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "data_kernels.h"
#include "kernels.h"
#include "row_kernel_loop.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr uint32_t kUnwritten = 0xDEADBEEF;
// The steps taken in lockstep before the lanes are refilled one by one, and the limit up to
// which the lockstep takes every step.
constexpr uint32_t kLockstep = row_kernel_loop::kBlockSteps;
constexpr uint32_t kLockstepLimit = row_kernel_loop::kLockstepLimit;

std::vector<VectorIsa> SupportedIsas() {
    std::vector<VectorIsa> isas;
    for (VectorIsa isa : {VectorIsa::kSse2, VectorIsa::kAvx2}) {
        if (IsaSupported(isa))
            isas.push_back(isa);
    }
    return isas;
}

const char* Name(VectorIsa isa) {
    return isa == VectorIsa::kAvx2 ? "AVX2" : "SSE2";
}

// A record and the limit its points are counted to.
struct Counted {
    FractalParams p;
    uint32_t maxIter;
};

Counted Record(uint32_t exponent, bool julia, uint32_t maxIter, double cRe = -0.4,
               double cIm = 0.6) {
    FractalParams p = DefaultParams();
    p.exponent = exponent;
    p.isJulia = julia;
    p.juliaRe = cRe;
    p.juliaIm = cIm;
    return {p, maxIter};
}

// Counts of the plain kernel for the row (re[j], im).
std::vector<uint32_t> PlainCounts(const Counted& c, const std::vector<double>& re, double im) {
    std::vector<uint32_t> counts;
    for (double x : re)
        counts.push_back(KernelOf(c.p)(c.p, x, im, c.maxIter));
    return counts;
}

// The row kernel's counts for the row (the palette maps every count to itself), checking
// that it writes exactly the row and returns the steps the plain counts imply.
std::vector<uint32_t> RowCounts(const Counted& c, VectorIsa isa, const std::vector<double>& re,
                                double im) {
    std::vector<uint32_t> identity(c.maxIter + 1);
    for (uint32_t n = 0; n <= c.maxIter; ++n)
        identity[n] = n;
    std::vector<uint32_t> out(re.size() + 2, kUnwritten);
    const RowKernel kernel = RowKernelFor(c.p.exponent, c.p.isJulia != 0, isa);
    const uint64_t steps =
        kernel(c.p, c.maxIter, re.data(), im, int32_t(re.size()), identity.data(), out.data() + 1);
    EXPECT_EQ(out.front(), kUnwritten) << "written before the row";
    EXPECT_EQ(out.back(), kUnwritten) << "written past the row";
    out.pop_back();
    out.erase(out.begin());
    uint64_t expectedSteps = 0;
    for (uint32_t n : PlainCounts(c, re, im))
        expectedSteps += n + (n < c.maxIter);
    EXPECT_EQ(steps, expectedSteps);
    return out;
}

// The size of a pixel the data is taken with.
constexpr double kPixel = 1.0 / 256;

// The values of a point's data, for comparing them bit for bit.
std::array<uint32_t, 4> Bits(const PointData& d) {
    return {std::bit_cast<uint32_t>(d.fraction), std::bit_cast<uint32_t>(d.phase),
            std::bit_cast<uint32_t>(d.deRe), std::bit_cast<uint32_t>(d.deIm)};
}

// The data row kernel's counts and data for the row, checking as RowCounts does that it
// writes exactly the row (its colours and every plane) and returns the plain counts' steps.
std::vector<uint32_t> RowDataCounts(const Counted& c, VectorIsa isa, const std::vector<double>& re,
                                    double im, std::vector<PointData>& data) {
    std::vector<uint32_t> palette(c.maxIter + 1);
    for (uint32_t n = 0; n <= c.maxIter; ++n)
        palette[n] = n ^ 0x5A5A;
    const size_t n = re.size();
    std::vector<uint32_t> out(n + 2, kUnwritten), counts(n + 2, kUnwritten);
    std::vector<float> planes[4];
    for (std::vector<float>& plane : planes)
        plane.assign(n + 2, -7.0f);
    const RowData rowData{counts.data() + 1,    planes[0].data() + 1, planes[1].data() + 1,
                          planes[2].data() + 1, planes[3].data() + 1, kPixel};
    const uint64_t steps = RowDataKernelFor(c.p.exponent, c.p.isJulia != 0, isa)(
        c.p, c.maxIter, re.data(), im, int32_t(n), palette.data(), out.data() + 1, rowData);
    EXPECT_EQ(out.front(), kUnwritten);
    EXPECT_EQ(out.back(), kUnwritten);
    EXPECT_EQ(counts.front(), kUnwritten);
    EXPECT_EQ(counts.back(), kUnwritten);
    for (const std::vector<float>& plane : planes) {
        EXPECT_EQ(plane.front(), -7.0f);
        EXPECT_EQ(plane.back(), -7.0f);
    }
    uint64_t expectedSteps = 0;
    data.assign(n, {});
    for (size_t j = 0; j < n; ++j) {
        EXPECT_EQ(out[j + 1], palette[counts[j + 1]]);
        expectedSteps += counts[j + 1] + (counts[j + 1] < c.maxIter);
        data[j] = {planes[0][j + 1], planes[1][j + 1], planes[2][j + 1], planes[3][j + 1]};
    }
    EXPECT_EQ(steps, expectedSteps);
    return {counts.begin() + 1, counts.end() - 1};
}

void ExpectSameCounts(const Counted& c, const std::vector<double>& re, double im,
                      const std::string& context) {
    const std::vector<uint32_t> expected = PlainCounts(c, re, im);
    std::vector<PointData> expectedData(re.size());
    for (size_t j = 0; j < re.size(); ++j) {
        DataKernelFor(c.p.exponent, c.p.isJulia != 0)(c.p, re[j], im, c.maxIter, kPixel,
                                                      expectedData[j]);
    }
    for (VectorIsa isa : SupportedIsas()) {
        const std::vector<uint32_t> got = RowCounts(c, isa, re, im);
        std::vector<PointData> data;
        const std::vector<uint32_t> withData = RowDataCounts(c, isa, re, im, data);
        for (size_t j = 0; j < re.size(); ++j) {
            ASSERT_EQ(got[j], expected[j])
                << Name(isa) << " p=" << c.p.exponent << " julia=" << int(c.p.isJulia)
                << " maxIter=" << c.maxIter << " point " << re[j] << "," << im << " " << context;
            ASSERT_EQ(withData[j], expected[j])
                << Name(isa) << " with data p=" << c.p.exponent << " julia=" << int(c.p.isJulia)
                << " maxIter=" << c.maxIter << " point " << re[j] << "," << im << " " << context;
            ASSERT_EQ(Bits(data[j]), Bits(expectedData[j]))
                << Name(isa) << " data p=" << c.p.exponent << " julia=" << int(c.p.isJulia)
                << " maxIter=" << c.maxIter << " point " << re[j] << "," << im << " " << context;
        }
    }
}

// Values where lanes could part from the plain kernel: the edges of the disc, signed zeros,
// subnormals, the largest numbers, infinities and NaN.
const std::vector<double> kSpecial = {0.0,
                                      -0.0,
                                      5e-324,
                                      -2.2e-308,
                                      1e-160,
                                      0.25,
                                      -0.75,
                                      1.0,
                                      -1.0,
                                      0.5,
                                      1.5,
                                      -1.25,
                                      2.0,
                                      -2.0,
                                      1.9999999999999998,
                                      2.0000000000000004,
                                      1.4142135623730951,
                                      3.0,
                                      -4.0,
                                      1e150,
                                      -1e200,
                                      1e300,
                                      -1e300,
                                      1.7976931348623157e308,
                                      -1.7976931348623157e308,
                                      kInf,
                                      -kInf,
                                      kNaN,
                                      -kNaN,
                                      0.3,
                                      -0.1,
                                      0.001};

}  // namespace

TEST(RowKernels, SpecialValuesGiveThePlainCountsInEveryLane) {
    const double julias[][2] = {{0, 0},    {-0.4, 0.6}, {-3, 0},
                                {kInf, 0}, {kNaN, 1},   {1e300, -1e300}};
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            for (uint32_t maxIter : {0u, 1u, 2u, kLockstep - 1, kLockstep, kLockstep + 1,
                                     kLockstepLimit, kLockstepLimit + 1, 200u}) {
                for (const auto& c : julias) {
                    if (!julia && &c != &julias[1])
                        continue;
                    const Counted p = Record(e, julia, maxIter, c[0], c[1]);
                    for (size_t i = 0; i < kSpecial.size(); ++i) {
                        // Every value meets every other one in a row, at every lane position.
                        std::vector<double> row(kSpecial.begin() + long(i), kSpecial.end());
                        row.insert(row.end(), kSpecial.begin(), kSpecial.begin() + long(i));
                        ExpectSameCounts(p, row, kSpecial[i], "c=" + std::to_string(c[0]));
                    }
                }
            }
        }
    }
}

// Points whose |z|^2 rounds to just below, exactly or just above 4 at the first step: the
// first iterate of the Mandelbrot kind is the point itself, and the Julia kind of degree 1
// with c = 0 stays at its starting point.
TEST(RowKernels, PointsOnTheEscapeCircleGiveThePlainCounts) {
    for (uint32_t e = 1; e <= 10; ++e) {
        for (bool julia : {false, true}) {
            if (julia && e != 1)
                continue;
            const Counted p = Record(e, julia, 40, 0.0, 0.0);
            int escapedAtOnce = 0, stayed = 0;
            for (int a = 0; a < 64; ++a) {
                const double im = 2.0 * std::sin(a * 0.049);
                std::vector<double> row;
                double x = std::sqrt(4.0 - im * im);
                for (int u = 0; u < 4; ++u)
                    x = std::nextafter(x, 0.0);
                for (int u = 0; u < 9; ++u, x = std::nextafter(x, 3.0)) {
                    row.push_back(x);
                    row.push_back(-x);
                }
                ExpectSameCounts(p, row, im, "");
                for (uint32_t n : PlainCounts(p, row, im))
                    (n == 0 ? escapedAtOnce : stayed)++;
            }
            // Both sides of the circle were met.
            EXPECT_GT(escapedAtOnce, 0);
            EXPECT_GT(stayed, 0);
        }
    }
}

// Whole images of every kernel, which between them escape at the first step and never, and
// with up to 64 steps also at the last step allowed.
TEST(RowKernels, ImagesOfEveryKernelGiveThePlainCounts) {
    for (uint32_t maxIter :
         {8u, kLockstep, kLockstep + 1, kLockstepLimit, kLockstepLimit + 1, 512u}) {
        bool first = false, last = false, never = false;
        for (uint32_t e = 1; e <= 10; ++e) {
            for (bool julia : {false, true}) {
                const Counted p = Record(e, julia, maxIter);
                std::vector<double> re;
                for (int j = 0; j < 97; ++j)
                    re.push_back(-1.7 + j * (3.0 / 97));
                for (int r = 0; r < 61; ++r) {
                    const double im = 1.1 - r * (2.3 / 61);
                    ExpectSameCounts(p, re, im, "");
                    for (uint32_t n : PlainCounts(p, re, im)) {
                        first |= n == 0;
                        last |= n == maxIter - 1;
                        never |= n == maxIter;
                    }
                }
            }
        }
        EXPECT_TRUE(first && never && (last || maxIter > 64)) << maxIter;
    }
}

// Rows shorter than, as long as and longer than the lanes in flight, mixing points that
// escape at once with points that never do.
TEST(RowKernels, RowsOfEveryLengthGiveThePlainCounts) {
    for (uint32_t e : {2u, 7u}) {
        for (bool julia : {false, true}) {
            const Counted p = Record(e, julia, 4096);
            for (int length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 16, 17, 24, 25, 33, 300}) {
                std::vector<double> row;
                for (int j = 0; j < length; ++j)
                    row.push_back(j % 3 == 0 ? 0.05 * (j % 7) - 0.2 : -2.0 + 0.0137 * j);
                ExpectSameCounts(p, row, 0.1, "length " + std::to_string(length));
            }
        }
    }
}

// Rows of random points in random windows near the sets, for every kernel, with random limits
// and Julia constants.
TEST(RowKernels, RandomRowsGiveThePlainCounts) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int c = 0; c < 1600; ++c) {
        const uint32_t exponent = 1 + uint32_t(random() % 10);
        const bool julia = random() % 2;
        const uint32_t limits[] = {1, 17, 64, 65, 100, 512, 4096};
        const uint32_t maxIter = limits[random() % 7];
        const double radius = 2.2 * std::sqrt(unit(random)),
                     angle = 6.283185307179586 * unit(random);
        const Counted p =
            Record(exponent, julia, maxIter, radius * std::cos(angle), radius * std::sin(angle));
        // A window of 10^-1 .. 10^-7 around a point of the plane.
        const double half = std::pow(10.0, -1.0 - 6.0 * unit(random));
        const double x = -2.0 + 4.0 * unit(random), y = -1.5 + 3.0 * unit(random);
        std::vector<double> row(1 + random() % 200);
        for (double& re : row)
            re = x - half + 2.0 * half * unit(random);
        ExpectSameCounts(p, row, y - half + 2.0 * half * unit(random), "case " + std::to_string(c));
    }
}

// Orbits that repeat exactly, after a few steps or many, with periods 1, 2, 3, 4, 5 ...: the
// cycle proof gives maxIter, as the plain kernel's steps do. Beside them, points whose z
// repeats only up to the sign of a zero, and points that come very close to repeating (near
// a parabolic point) and then escape after thousands of steps.
TEST(RowKernels, CyclesAndNearCyclesGiveThePlainCounts) {
    const double negZero = -0.0;
    struct Case {
        uint32_t exponent;
        bool julia;
        double re, im, cRe, cIm;
        const char* what;
    } cases[] = {
        {2, false, 0.0, 0.0, 0, 0, "fixed at 0"},
        {2, false, 0.0, negZero, 0, 0, "fixed at 0 with a negative zero"},
        {2, false, -1.0, 0.0, 0, 0, "period 2: 0, -1"},
        {2, false, -1.0, negZero, 0, 0, "period 2 with a negative zero"},
        {2, false, 0.0, 1.0, 0, 0, "i: period 2 after 2 steps"},
        {2, false, -1.7548776662466927, 0.0, 0, 0, "period 3"},
        {2, false, -1.3107026413368328, 0.0, 0, 0, "period 4"},
        {2, false, -1.9407998065294848, 0.0, 0, 0, "period 4 near -2"},
        {2, false, -1.9854757438237613, 0.0, 0, 0, "period 5 near -2"},
        {2, false, -0.1225611668766536, 0.7448617666197442, 0, 0, "period 3 off the axis"},
        {2, false, -0.5, 0.3, 0, 0, "attracting fixed point"},
        {3, false, 0.0, 1.0, 0, 0, "p=3, i: 0, i, 0"},
        {4, false, -1.0, 0.0, 0, 0, "p=4: 0, -1, 0"},
        {7, false, -0.3, 0.1, 0, 0, "p=7: attracting fixed point"},
        {2, true, 1.0, 0.0, 0, 0, "Julia c=0: fixed at 1"},
        {2, true, -1.0, negZero, 0, 0, "Julia c=0: -1 then 1, the zero's sign changing"},
        {2, true, 0.0, 0.0, -1, 0, "Julia c=-1: 0, -1"},
        {3, true, 0.0, 1.0, 0, 0, "Julia p=3 c=0: i, -i"},
        {1, true, 0.5, negZero, 0, 0, "p=1 c=0: fixed from the start"},
        // The real part repeats at every test while the imaginary part does not.
        {3, true, 0.0, 0.9, 0, 0.5, "Julia p=3 c=0.5i: on the imaginary axis, to a fixed point"},
        {1, true, 0.5, 0.0, 0, 1e-4, "p=1 c=1e-4 i: ~19000 steps on a vertical line"},
        {2, false, 0.2500001, 0.0, 0, 0, "just past the cusp: escapes after ~10^4 steps"},
        {2, false, 0.250001, 0.0, 0, 0, "past the cusp: ~3000 steps"},
        {2, false, 0.25001, 0.0, 0, 0, "past the cusp: ~1000 steps"},
        {2, false, -0.75, 0.001, 0, 0, "the neck: ~3000 steps"},
        {2, false, -0.75, 0.0001, 0, 0, "the neck: ~30000 steps"},
        {5, true, 0.3, 0.0, 0.55, 0.45, "Julia p=5"},
    };
    for (const Case& c : cases) {
        for (uint32_t maxIter : {65u, 512u, 4096u, 40000u}) {
            const Counted p = Record(c.exponent, c.julia, maxIter, c.cRe, c.cIm);
            // The point between neighbours a few ulps away, at every lane position.
            std::vector<double> row;
            double x = c.re;
            for (int u = 0; u < 4; ++u)
                x = std::nextafter(x, -10.0);
            for (int u = 0; u < 9; ++u, x = std::nextafter(x, 10.0))
                row.insert(row.end(), 3, x);
            row.insert(row.begin() + 7, c.re);
            ExpectSameCounts(p, row, c.im, c.what);
        }
    }
}

// Where an orbit that has escaped could come back into the disc before a test: Mandelbrot
// points of modulus near 2 (the tip of the antenna, whose real orbits stay inside), Julia
// constants on both sides of the modulus at which the test every step sets in, and beyond 2.
TEST(RowKernels, ModulusNearTwoGivesThePlainCounts) {
    const double guard = std::sqrt(row_kernel_loop::kGuardSquare);
    std::vector<double> tip;
    for (int j = 0; j < 160; ++j)
        tip.push_back(-2.0 + j * (0.04 / 160));
    for (double im : {0.0, -0.0, 1e-12, 1e-6, 0.003, -0.011}) {
        ExpectSameCounts(Record(2, false, 4096), tip, im, "antenna tip");
        ExpectSameCounts(Record(3, false, 512), tip, im, "p=3 near -2");
    }
    std::vector<double> row;
    for (int j = 0; j < 120; ++j)
        row.push_back(-2.0 + j * (4.0 / 120));
    for (double modulus : {1.9, std::nextafter(guard, 0.0), guard, std::nextafter(guard, 3.0), 1.99,
                           2.0, 2.01, 2.5}) {
        for (double angle : {0.0, 1.0, 2.5, 3.141592653589793}) {
            for (uint32_t e : {2u, 3u, 6u}) {
                const Counted p =
                    Record(e, true, 4096, modulus * std::cos(angle), modulus * std::sin(angle));
                for (double im : {0.0, 0.1, -0.7, 1.3})
                    ExpectSameCounts(p, row, im, "|c| " + std::to_string(modulus));
            }
        }
    }
}

TEST(RowKernels, DispatchPicksTheBestInstructionSet) {
    EXPECT_TRUE(IsaSupported(VectorIsa::kSse2));
    EXPECT_EQ(BestVectorIsa(),
              IsaSupported(VectorIsa::kAvx2) ? VectorIsa::kAvx2 : VectorIsa::kSse2);
    EXPECT_NE(RowKernelFor(2, false, VectorIsa::kSse2), RowKernelFor(2, true, VectorIsa::kSse2));
    EXPECT_NE(RowDataKernelFor(2, false, VectorIsa::kSse2),
              RowDataKernelFor(2, true, VectorIsa::kSse2));
}
