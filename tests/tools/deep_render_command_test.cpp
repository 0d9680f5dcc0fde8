/*
 * Runs the render command on deep views and records and compares its files with results computed
 * directly by DeepRender, DeepCounts and the plain kernel. Deep views come from version 2 files or
 * from options laid over a record; both ways must give the same integers and pixels as the
 * library. Posters, the files embedded in images, progress, memory limits and refusals are covered
 * as well. Some tests call the poster and option functions without the command. The comparisons
 * are exact except where a tolerance is stated, so changing the order of a floating-point
 * operation can break them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "deep_fra_file.h"
#include "deep_options.h"
#include "deep_render.h"
#include "fra_file.h"
#include "image_description.h"
#include "kernels.h"
#include "mp_real.h"
#include "png_view_file.h"
#include "poster.h"
#include "render_command.h"
#include "scratch_dir.h"
#include "system_memory.h"
#include "video_probe.h"

namespace {

// A small view of the seahorse valley, 1e-30 wide: past doubles, and quick.
DeepView Valley() {
    DeepView view;
    view.width = 40;
    view.height = 30;
    view.extent = FloatExp(1e-30);
    // Comes after the size and extent, which set the bits needed, and before the centre is parsed,
    // so that its digits go into numbers that are already wide enough.
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse("-0.747776129774989606"));
    EXPECT_TRUE(view.centreIm.Parse("0.113423951585623686"));
    view.maxIter = 3000;
    return view;
}

// 3 by 2.25 units over 40 x 30 pixels: a step of 0.075 both ways.
FractalParams Small() {
    FractalParams p = DefaultParams();
    p.width = 40, p.height = 30;
    p.x1 = -2, p.x2 = 1, p.y1 = -1.125, p.y2 = 1.125;
    return p;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The counts file's integers.
std::vector<uint32_t> ReadCounts(const std::string& path) {
    // The bytes are put together by hand, lowest first, so the test pins the file's byte order
    // whatever the machine's own is. A length that is not a multiple of four is reported below.
    const std::string bytes = Slurp(path);
    std::vector<uint32_t> counts(bytes.size() / 4);
    for (size_t i = 0; i < counts.size(); ++i) {
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data() + 4 * i);
        counts[i] =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    EXPECT_EQ(bytes.size() % 4, 0u);
    return counts;
}

// DeepRender's image of view as the bitmap file holds it: bottom row first.
std::string DeepBitmapPixels(const DeepView& view) {
    DibImage image;
    EXPECT_TRUE(image.Create(view.width, view.height));
    std::atomic<int32_t> rowsDone{0};
    // Never set, so the render runs to its end; DeepRender takes it and the row counter by
    // reference.
    const std::atomic<bool> stop{false};
    EXPECT_TRUE(DeepRender(view, image, rowsDone, stop, 2));
    std::string bytes;
    // Rows go in from the last to the first, four bytes a pixel without padding, so that the
    // result can be compared with a bitmap file after its 54 header bytes.
    for (int32_t y = image.Height() - 1; y >= 0; --y)
        bytes.append(reinterpret_cast<const char*>(image.Row(y)), size_t(image.Width()) * 4);
    return bytes;
}

// The plain kernel's counts of a record, sampled as the worker samples.
std::vector<uint32_t> PlainKernelCounts(const FractalParams& p) {
    std::vector<uint32_t> out;
    const uint32_t maxIter = MaxIterations(p.quality);
    const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
    // Starts at the top row and steps down by repeated subtraction, whose rounding belongs to the
    // result. For Small(), t starts at 29 * 2.25 = 65.25, which gives im = 65.25 / 30 - 1.125 =
    // 1.05; the last row has t = 0 and im = y1.
    double t = double(p.height - 1) * dy;
    for (int32_t r = 0; r < p.height; ++r, t -= dy) {
        const double im = (1.0 / double(p.height)) * t + p.y1;
        for (int32_t j = 0; j < p.width; ++j) {
            // Multiplying by the reciprocal can round differently from dividing. Near the boundary
            // a change in the last bit can change a count, so the form of this expression matters.
            const double re = (double(j) * (1.0 / double(p.width))) * dx + p.x1;
            out.push_back(KernelOf(p)(p, re, im, maxIter));
        }
    }
    return out;
}

// A point that escapes at count n took n + 1 steps, one that reached the limit took n. With a
// limit of 3000, counts of 12 and 3000 add up to 13 + 3000 = 3013.
uint64_t Steps(const std::vector<uint32_t>& counts, uint32_t limit) {
    uint64_t steps = 0;
    for (uint32_t n : counts)
        steps += n + (n < limit);
    return steps;
}

class DeepRenderCommand : public ::testing::Test {
  protected:
    // The record defaults to Small(), which does not describe the deep view; a test that compares
    // whole files passes a matching one.
    std::string WriteDeep(const std::string& name, const DeepView& view,
                          const FractalParams& record = Small()) {
        EXPECT_TRUE(WriteDeepFractalFile(scratch.Path(name), record, view).ok());
        return scratch.Path(name);
    }
    std::string WriteFra(const std::string& name, const FractalParams& p) {
        EXPECT_TRUE(WriteFractalFile(scratch.Path(name), p).ok());
        return scratch.Path(name);
    }
    // Empties both streams so that messages can be compared run by run. Progress stays off,
    // because the optional last argument is not given.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunRenderCommand(args, out, err);
    }

    ScratchDir scratch;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(DeepRenderCommand, AVersionTwoFileIsTheDeepRenderersImageAndCounts) {
    const DeepView view = Valley();
    const std::string in = WriteDeep("deep.fra", view);
    // Computed with 2 threads, while a run below uses 3: the counts must not depend on how the
    // rows are shared out.
    const std::vector<uint32_t> counts = DeepCounts(view, 2);

    ASSERT_EQ(Run({in, scratch.Path("out.bmp")}), 0) << err.str();
    const std::string bitmap = Slurp(scratch.Path("out.bmp"));
    ASSERT_EQ(bitmap.size(), 54u + 40 * 30 * 4);
    EXPECT_TRUE(bitmap.substr(54) == DeepBitmapPixels(view));

    // Through the counts the image is the same, and the statistics count the steps.
    ASSERT_EQ(Run({in, scratch.Path("again.bmp"), "--counts", scratch.Path("counts.raw"), "--stats",
                   "--threads", "3"}),
              0)
        << err.str();
    EXPECT_TRUE(Slurp(scratch.Path("again.bmp")) == bitmap);
    EXPECT_EQ(ReadCounts(scratch.Path("counts.raw")), counts);
    // The text is matched up to the word microseconds, since the time that follows changes from
    // run to run.
    EXPECT_NE(err.str().find("taille 40x30, limite 3000, itérations " +
                             std::to_string(Steps(counts, 3000)) + ", microsecondes "),
              std::string::npos)
        << err.str();

    // Counts alone, and every image format.
    ASSERT_EQ(Run({"--counts", scratch.Path("alone.raw"), in}), 0) << err.str();
    EXPECT_EQ(ReadCounts(scratch.Path("alone.raw")), counts);
    // The first bytes that mark each format. The TIFF mark contains a zero byte, so its length is
    // given; a plain literal would end before it.
    const std::pair<const char*, std::string> formats[] = {
        {"out.png", "\x89PNG\r\n\x1a\n"},
        {"out.tif", std::string("II*\0", 4)},
        {"out.jpg", "\xFF\xD8\xFF"},
    };
    for (const auto& [name, magic] : formats) {
        ASSERT_EQ(Run({in, scratch.Path(name)}), 0) << name << ": " << err.str();
        EXPECT_EQ(Slurp(scratch.Path(name)).substr(0, magic.size()), magic) << name;
    }
}

// The PNG and the TIFF of a deep view, whole or as a poster, carry its whole file of
// version 2, which gives the deep view back.
TEST_F(DeepRenderCommand, ImagesOfADeepViewCarryItsWholeFile) {
    const DeepView view = Valley();
    // The record is derived from the deep view, so the file can be compared byte for byte with one
    // encoded from what the images carry.
    const std::string in = WriteDeep("deep.fra", view, RecordOfDeepView(view, Small()));
    const std::string file = Slurp(in);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--size", "20x"}}) {
        std::vector<std::string> args = {in, scratch.Path("out.png")};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        FractalParams record = DefaultParams();
        std::optional<DeepView> deep;
        ASSERT_TRUE(ReadPngDescriptionFile(scratch.Path("out.png"), record, deep).ok());
        ASSERT_TRUE(deep);
        // Encoding again what was read checks record and deep view together, each field included.
        // It must hold for the 20-pixel poster too: the image carries the view, not the poster's
        // size.
        EXPECT_TRUE(EncodeDeepFractalFile(record, *deep) == file) << options.size();

        // The same options again, with the output changed to TIFF.
        args[1] = scratch.Path("out.tif");
        ASSERT_EQ(Run(args), 0) << err.str();
        const std::string info =
            RunCommand("tiffinfo " + Quote(scratch.Path("out.tif")) + " 2>&1").out;
        EXPECT_NE(info.find("ImageDescription: Zelvan " + DescriptionText(file) + "\n"),
                  std::string::npos)
            << info;
    }

    // A record made deep by the options carries the deep view it was computed as.
    const std::string record = WriteFra("in.fra", Small());
    // The input is a version 1 record here, and the deep view exists only through the options.
    ASSERT_EQ(
        Run({record, scratch.Path("out.png"), "--counts", scratch.Path("counts.raw"), "--centre",
             "-0.747776129774989606", "0.113423951585623686", "--width", "1e-30"}),
        0)
        << err.str();
    FractalParams carried = DefaultParams();
    std::optional<DeepView> deep;
    ASSERT_TRUE(ReadPngDescriptionFile(scratch.Path("out.png"), carried, deep).ok());
    ASSERT_TRUE(deep);
    // The view read back from the PNG must give the very counts of the run that wrote it, so
    // neither digits nor limit were lost on the way.
    EXPECT_EQ(DeepCounts(*deep, 2), ReadCounts(scratch.Path("counts.raw")));
}

TEST_F(DeepRenderCommand, ProgressOnOneLineOnlyWhenAsked) {
    const std::string in = WriteDeep("deep.fra", Valley());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{in, scratch.Path("out.png")},
          std::vector<std::string>{in, "--counts", scratch.Path("counts.raw")}}) {
        // Without the last argument a successful run leaves err empty, for an image and for counts
        // alone.
        ASSERT_EQ(Run(args), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        err.str("");
        ASSERT_EQ(RunRenderCommand(args, out, err, true), 0) << err.str();
        const std::string shown = err.str();
        // The final text, from the carriage return to the line break, is 23 characters long and
        // must end the output.
        EXPECT_EQ(shown.rfind("\rzelvan-render : 100 %\n"), shown.size() - 23) << shown;
        // The first line break is also the last character, so earlier updates overwrote one
        // another on the same line.
        EXPECT_EQ(shown.find('\n'), shown.size() - 1) << shown;
    }
}

// A deep poster at the view's own size is its image; supersampled, each pixel is the mean
// of its samples, which at half the size are the view's own pixels.
TEST_F(DeepRenderCommand, DeepPostersAverageTheSamplesOfTheView) {
    const DeepView view = Valley();
    const std::string in = WriteDeep("deep.fra", view);
    ASSERT_EQ(Run({in, scratch.Path("plain.bmp")}), 0) << err.str();
    // One side is enough: the other follows from the view's 4:3 shape. All three sizes take the
    // poster's path and must give the bytes of the plain bitmap.
    for (const char* size : {"40x30", "40x", "x30"}) {
        ASSERT_EQ(Run({in, scratch.Path("poster.bmp"), "--size", size}), 0) << err.str();
        EXPECT_TRUE(Slurp(scratch.Path("poster.bmp")) == Slurp(scratch.Path("plain.bmp"))) << size;
    }
    // 20 x 15 pixels with 2 x 2 samples each are 40 x 30 points, the view's own, so the steps in
    // the statistics equal those of the plain view.
    ASSERT_EQ(
        Run({in, scratch.Path("poster.bmp"), "--size", "20x", "--supersample", "2", "--stats"}), 0)
        << err.str();
    EXPECT_NE(err.str().find("taille 20x15, limite 3000, itérations " +
                             std::to_string(Steps(DeepCounts(view, 2), 3000)) + ","),
              std::string::npos)
        << err.str();
    const std::string samples = DeepBitmapPixels(view), poster = Slurp(scratch.Path("poster.bmp"));
    ASSERT_EQ(poster.size(), 54u + 20 * 15 * 4);
    // The buffer starts with the bottom row, so row y from the top is stored row 29 - y.
    auto sample = [&](int32_t x, int32_t y) {  // y from the top
        uint32_t pixel;
        std::memcpy(&pixel, samples.data() + (size_t(29 - y) * 40 + size_t(x)) * 4, 4);
        return pixel;
    };
    for (int32_t y = 0; y < 15; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            uint32_t mean = 0;
            for (int shift : {0, 8, 16}) {
                uint32_t sum = 0;
                for (int32_t t = 0; t < 2; ++t) {
                    for (int32_t s = 0; s < 2; ++s)
                        sum += (sample(2 * x + s, 2 * y + t) >> shift) & 0xFF;
                }
                // Adding 2 before dividing by 4 rounds to the nearest, halves upwards: a sum of 10
                // gives 3, a sum of 9 gives 2. The top byte of the mean stays 0, and so must the
                // poster's.
                mean |= ((sum + 2) / 4) << shift;
            }
            uint32_t pixel;
            std::memcpy(&pixel, poster.data() + 54 + (size_t(14 - y) * 20 + size_t(x)) * 4, 4);
            ASSERT_EQ(pixel, mean) << x << ", " << y;
        }
    }
}

// A band's points are those of the whole view's rows: its centre moves by whole half pixels,
// exactly, and only the rounding of each point's offset from it differs.
TEST(DeepPoster, ABandSamplesTheRowsOfTheWholeView) {
    // At the second extent the tolerance below falls near 2^-1052, under the normal range of
    // doubles, hence FloatExp and MpReal.
    for (const double log2Extent : {-100.0, -1000.0}) {
        DeepView view = Valley();
        view.extent = FloatExp::Exp2(log2Extent);
        // 30 x 25 pixels with 3 samples a side make the 90 x 75 points checked next.
        const PosterJob job{FractalView::AlwaysDeep(view, DefaultParams()), 30, 25, 3, 2};
        const DeepView whole = DeepPosterSamples(job);
        ASSERT_EQ(whole.width, 90);
        ASSERT_EQ(whole.height, 75);
        MpReal tolerance(64);
        // 2^-45 of half a pixel leaves room for the rounding of an offset but is far too small to
        // let a shift by a row or half a row through.
        tolerance.Set(HalfPixel(whole) * FloatExp::Exp2(-45));
        MpReal re, im, wholeRe, wholeIm, gap(64);
        // The first three bands cover the 75 rows as 9 + 30 + 36, the last is a single row. Odd
        // and even heights shift the centre differently: rows 9 to 38 have theirs 13.5 rows from
        // that of the whole, an odd number of half pixels.
        for (const auto& [first, count] : {std::pair{0, 9}, {9, 30}, {39, 36}, {74, 1}}) {
            const DeepView band = DeepBandView(whole, first, count);
            EXPECT_EQ(band.height, count);
            // First, middle and last row, where the offsets from the centre are largest and
            // smallest; for a band of one row all three are row 0.
            for (const int32_t r : {0, count / 2, count - 1}) {
                for (const int32_t j : {0, 89}) {
                    SamplePoint(band, j, r, re, im);
                    SamplePoint(whole, j, first + r, wholeRe, wholeIm);
                    // A band keeps the columns of the whole, so the real parts must agree to the
                    // last bit, without a tolerance.
                    EXPECT_TRUE(re == wholeRe);
                    // The subtraction is done on the full numbers and rounded once to 64 bits,
                    // which is plenty for a difference this small.
                    mpfr_sub(gap.get(), im.get(), wholeIm.get(), MPFR_RNDN);
                    EXPECT_LE(mpfr_cmpabs(gap.get(), tolerance.get()), 0)
                        << log2Extent << ": row " << first + r << " column " << j << " gap "
                        << gap.ToString(5);
                }
            }
        }
    }
}

// The options turn a record's view into a deep one: the counts are DeepCounts of the view
// the options describe, the image its DeepRender.
TEST_F(DeepRenderCommand, CentreWidthAndIterationsMakeADeepView) {
    const FractalParams record = Small();
    const std::string in = WriteFra("in.fra", record);
    const std::string re = "-0.7477761297749896060000000000000000000123456789";
    const std::string im = "0.11342395158562368600000000000000000000987654321";

    struct Case {
        std::vector<std::string> options;
        DeepView view;
    };
    // Builds by hand the view the options should produce: the record's size and whatever is not
    // overridden, then the new extent, limit and centre.
    DeepView all = DeepViewFromParams(record);
    all.extent = FloatExp(1e-30);
    all.maxIter = 2500;
    FitPrecision(all);  // the depth's bits, more than these digits need
    ASSERT_TRUE(all.centreRe.Parse(re));
    ASSERT_TRUE(all.centreIm.Parse(im));
    // One option is enough to make the view deep; its centre and extent then come from the record.
    DeepView limit = DeepViewFromParams(record);
    limit.maxIter = 100;
    DeepView width = DeepViewFromParams(record);
    width.extent = FloatExp(0.5);
    const Case cases[] = {
        {{"--centre", re, im, "--width", "1e-30", "--iterations", "2500"}, all},
        {{"--iterations", "100"}, limit},
        {{"--width", "0.5"}, width},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {in, scratch.Path("out.bmp"), "--counts",
                                         scratch.Path("counts.raw")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        // The label is the fifth argument, the first one of the case.
        EXPECT_EQ(ReadCounts(scratch.Path("counts.raw")), DeepCounts(c.view, 2)) << args[4];
        EXPECT_TRUE(Slurp(scratch.Path("out.bmp")).substr(54) == DeepBitmapPixels(c.view))
            << args[4];
    }
}

// 1 + 2^-300 in 301 digits: a number with more bits than the view's depth needs.
TEST(DeepOptions, ACentreKeepsEveryDigit) {
    // 1 + 2^-300 takes 301 bits, so 400 hold it exactly.
    MpReal exact(1.0, 400);
    mpfr_add_d(exact.get(), exact.get(), std::ldexp(1.0, -300), MPFR_RNDN);
    // 2^-300 has exactly 300 decimals, so 301 digits write the sum in full and parsing them must
    // give back the same number.
    const std::string text = exact.ToString(301);
    DeepOverrides overrides;
    overrides.centreRe = text;
    overrides.centreIm = "-" + text;
    DeepView view = Valley();
    // The view comes in with the precision of a 1e-30 extent, which could not hold this centre;
    // applying the options has to widen it.
    ApplyOverrides(overrides, view);
    EXPECT_TRUE(view.centreRe == exact) << view.centreRe.ToString(100);
    mpfr_neg(exact.get(), exact.get(), MPFR_RNDN);
    EXPECT_TRUE(view.centreIm == exact);
    // Extent and limit were not overridden and must stay as they were.
    EXPECT_EQ(view.extent.Mantissa(), FloatExp(1e-30).Mantissa());
    EXPECT_EQ(view.maxIter, 3000u);
}

TEST(DeepOptions, WidthsBeyondDoublesKeepTheirMantissa) {
    FloatExp width;
    // ParseWidth returns its message, and an empty one means success.
    ASSERT_EQ(ParseWidth("1e-250", width), "");
    EXPECT_EQ(width.Mantissa(), FloatExp(1e-250).Mantissa());
    EXPECT_EQ(width.Exponent(), FloatExp(1e-250).Exponent());
    // 3e-400 is 3 x 1e-400 in the last bit or two, though no double holds either.
    FloatExp one, three;
    // Below the smallest double, about 4.9e-324: going through a double would give 0, so mantissa
    // and exponent have to be read apart.
    ASSERT_EQ(ParseWidth("1e-400", one), "");
    ASSERT_EQ(ParseWidth("3E-400", three), "");
    EXPECT_NEAR((three / one).ToDouble(), 3.0, 1e-15);
    EXPECT_NEAR(one.Log2(), -400 * std::log2(10.0), 1e-9);
    ASSERT_EQ(ParseWidth("1e-30000", one), "");
    // The tolerance is wider than above because the logarithm is near -99658, and the rounding of
    // its terms grows with it.
    EXPECT_NEAR(one.Log2(), -30000 * std::log2(10.0), 1e-7);
    ASSERT_EQ(ParseWidth("10000", one), "");
    EXPECT_EQ(one.ToDouble(), 1e4);
}

// A record's counts are those of the plain kernel, whose colours the image shows; the image
// stays what it is without --counts.
TEST_F(DeepRenderCommand, CountsOfARecordAreThePlainKernels) {
    // A fifth-power Julia set takes another kernel than Small(), and an image one column wide
    // tests the sampling at its narrowest.
    FractalParams julia = Small();
    julia.exponent = 5;
    julia.isJulia = 1, julia.juliaRe = -0.4, julia.juliaIm = 0.6, julia.quality = 1;
    julia.x1 = -1.2, julia.x2 = 1.2, julia.y1 = -0.9, julia.y2 = 0.9;
    FractalParams thin = Small();
    thin.width = 1, thin.height = 7, thin.quality = 2;
    for (const FractalParams& p : {Small(), julia, thin}) {
        const std::string in = WriteFra("in.fra", p);
        ASSERT_EQ(Run({in, scratch.Path("plain.png")}), 0) << err.str();
        ASSERT_EQ(
            Run({in, scratch.Path("out.png"), "--counts", scratch.Path("counts.raw"), "--stats"}),
            0)
            << err.str();
        const std::vector<uint32_t> expected = PlainKernelCounts(p);
        EXPECT_EQ(ReadCounts(scratch.Path("counts.raw")), expected);
        // Asking for counts must not alter a byte of the PNG.
        EXPECT_TRUE(Slurp(scratch.Path("out.png")) == Slurp(scratch.Path("plain.png")));
        // A record's statistics show its quality where a deep view's show the limit; the steps are
        // counted against the limit that quality stands for.
        EXPECT_NE(err.str().find("qualité " + std::to_string(p.quality) + ", itérations " +
                                 std::to_string(Steps(expected, MaxIterations(p.quality))) + ","),
                  std::string::npos)
            << err.str();
        ASSERT_EQ(Run({in, "--counts", scratch.Path("alone.raw"), "--threads", "2"}), 0)
            << err.str();
        EXPECT_EQ(ReadCounts(scratch.Path("alone.raw")), expected);
    }
}

TEST_F(DeepRenderCommand, BadDeepOptionsFailWithAMessageAndLeaveNoFile) {
    const std::string in = WriteFra("in.fra", Small());
    DeepView greedy = Valley();
    // One past the largest limit, which the reader of the file must refuse.
    greedy.maxIter = kMaxDeepIterations + 1;
    const std::string deep = WriteDeep("greedy.fra", greedy);
    const std::string c = scratch.Path("counts.raw");
    // With the leading 0 the number has 120415 digits, one more than allowed. The message quotes
    // its first 40 characters, the 0 and the point among them, and then an ellipsis.
    const std::string digits(DEEP_MAX_DIGITS, '3');  // and the 0 before the point
    // Messages are looked for inside err, so a case may give just the end of a sentence already
    // tested in full.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--centre", "0.1"}, "--centre attend deux nombres décimaux RE IM."},
        {{"--centre", "abc", "0"}, "--centre attend deux nombres décimaux, pas « abc »."},
        {{"--centre", "0", ""}, "pas «  »."},
        {{"--centre", "1e", "0"}, "pas « 1e »."},
        {{"--centre", "0x1p3", "0"}, "pas « 0x1p3 »."},
        {{"--centre", "0", "nan"}, "pas « nan »."},
        {{"--centre", "0", "0." + digits},
         "--centre : « 0." + digits.substr(0, 38) + "… » a 120415 chiffres (120414 au plus)."},
        {{"--width"}, "--width attend une largeur."},
        {{"--width", "0"}, "--width attend une largeur décimale de 1e-30000 à 1e4, pas « 0 »."},
        {{"--width", "-1e-5"}, "pas « -1e-5 »."},
        {{"--width", "inf"}, "pas « inf »."},
        {{"--width", "1e999999999999"}, "pas « 1e999999999999 »."},
        {{"--width", "9e-30001"}, "pas « 9e-30001 »."},
        {{"--width", "10001"}, "pas « 10001 »."},
        {{"--width", ""}, "pas «  »."},
        {{"--iterations", "0"},
         "--iterations attend un nombre d'itérations de 1 à 1000000000, pas « 0 »."},
        {{"--iterations", "1000000001"}, "pas « 1000000001 »."},
        {{"--iterations", "1e3"}, "pas « 1e3 »."},
        {{"--iterations"}, "--iterations attend un nombre."},
        {{"--counts"}, "--counts attend un nom de fichier."},
        {{"--counts", c, "--size", "80x"},
         "--counts ne s'emploie pas avec --size ni --supersample."},
        {{"--width", "1e-20", "--size", "x40000"},
         "Poster trop grand : 53333 × 40000 pixels (32767 au plus par côté)."},
    };
    // The two input files stay in the folder, so later counts are compared with this number
    // instead of zero.
    const size_t inputs = scratch.FileCount();
    // The arguments go after a valid input and output, so the tested option is the sole fault. For
    // x40000 the width follows from the 4:3 shape, 40000 * 40 / 30 = 53333, and is past the limit
    // of 32767.
    for (const auto& t : cases) {
        std::vector<std::string> args = {in, scratch.Path("out.png")};
        args.insert(args.end(), t.args.begin(), t.args.end());
        EXPECT_EQ(Run(args), 1) << t.message;
        EXPECT_NE(err.str().find(t.message), std::string::npos) << err.str();
        EXPECT_EQ(scratch.FileCount(), inputs) << t.message;
    }
    EXPECT_EQ(Run({in, ""}), 1);
    EXPECT_NE(err.str().find("Le nom du fichier de sortie est vide."), std::string::npos);
    // A file's limit beyond what the renderer takes is refused by the reader, --iterations
    // or not. The record of a deep file is checked as a record's file is.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{deep, scratch.Path("out.png")},
          {deep, scratch.Path("out.png"), "--iterations", "50"}}) {
        // The second run shows that --iterations 50 does not rescue the file: it is refused on
        // reading, before the options count.
        EXPECT_EQ(Run(args), 1);
        EXPECT_EQ(err.str(), deep +
                                 " : Nombre d'itérations trop grand : 1000000001 (1000000000 au "
                                 "plus).\n");
    }
    FractalParams badQuality = Small(), badSize = Small();
    badQuality.quality = 7;
    badSize.width = 0;
    for (const auto& [record, message] :
         {std::pair{badQuality, "Qualité invalide : 7"}, {badSize, "Taille d'image invalide"}}) {
        // The deep part is valid and the record is not, so the message must come from the check of
        // the record.
        const std::string file = WriteDeep("bad.fra", Valley(), record);
        EXPECT_EQ(Run({file, scratch.Path("out.png")}), 1);
        EXPECT_NE(err.str().find(file + " : " + message), std::string::npos) << err.str();
        // Removed to bring the folder back to the number of inputs, which the last check counts
        // on.
        std::filesystem::remove(file);
    }
    // The image cannot be written: the counts go neither.
    EXPECT_EQ(Run({in, scratch.Path("no/such/dir/out.png"), "--counts", c}), 1);
    EXPECT_NE(err.str().find("out.png"), std::string::npos) << err.str();
    // The counts file must be gone too, although its own path was fine.
    EXPECT_EQ(scratch.FileCount(), inputs);
}

namespace {

// With memory for 40000 points of a reference orbit, a view whose reference keeps growing is
// refused, after --stats said what it may take, and leaves no file; one whose orbit escapes
// renders at the highest limit.
TEST_F(DeepRenderCommand, AReferenceMemoryCannotHoldIsRefused) {
    // 9600000 bytes, half of which may go to the orbit: 4800000 at 120 bytes a point is room for
    // 40000 points, shown as 5 Mo. A limit of 50000 points would need at least 6000000.
    PretendAvailableMemory(2 * 40000 * 120);
    DeepView cardioid = Valley();
    // The point -0.1 + 0.1i lies inside the main cardioid, so its orbit never escapes and grows
    // until the limit or the memory stops it.
    ASSERT_TRUE(cardioid.centreRe.Parse("-0.1"));
    ASSERT_TRUE(cardioid.centreIm.Parse("0.1"));
    cardioid.maxIter = 50000;
    const std::string in = WriteDeep("cardioid.fra", cardioid);
    const std::string refused =
        "Mémoire insuffisante pour l'orbite de référence à la limite de 50000 itérations : elle "
        "peut prendre jusqu'à 7 Mo, pour 5 Mo disponibles.\n";
    const size_t inputs = scratch.FileCount();
    EXPECT_EQ(Run({in, scratch.Path("out.png"), "--stats"}), 1);
    // The whole text is compared: the estimate comes first, then the refusal.
    EXPECT_EQ(err.str(), "orbite de référence : 7 Mo au plus, 5 Mo disponibles\n" + refused);
    // The poster and the counts without an image must refuse the view in the same way.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{in, scratch.Path("out.png"), "--size", "80x"},
          {"--counts", scratch.Path("counts.raw"), in}}) {
        EXPECT_EQ(Run(args), 1);
        EXPECT_NE(err.str().find(refused), std::string::npos) << err.str();
    }
    EXPECT_EQ(scratch.FileCount(), inputs);
    const std::string escaping = WriteDeep("escaping.fra", Valley());
    // At a limit of 1000000000 a full orbit would not fit either. This run succeeds because the
    // reference escapes early, so the highest possible need must not be a reason to refuse by
    // itself.
    EXPECT_EQ(Run({escaping, scratch.Path("out.png"), "--iterations",
                   std::to_string(kMaxDeepIterations)}),
              0)
        << err.str();
    // Goes back to the real amount of memory, as the pretended one would otherwise last into the
    // tests that follow in this process.
    PretendAvailableMemory(std::nullopt);
}

}  // namespace
