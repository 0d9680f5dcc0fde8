// The keyframes of a zoom out: their views, how they are computed and coloured, and the
// files that carry them and their sequence from machine to machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "deep_fra_file.h"
#include "exr_file.h"
#include "kernels.h"
#include "keyframe_data.h"
#include "keyframe_file.h"
#include "keyframe_manifest.h"
#include "keyframe_sequence.h"
#include "render_worker.h"
#include "scratch_dir.h"
#include "view_counts.h"

namespace {

// The seahorse valley 1e-20 wide, at the medium quality's limit: deep at first, a record
// once doubles hold the keyframes.
FractalView Valley() {
    DeepView view;
    view.width = 40;
    view.height = 30;
    view.extent = FloatExp(1e-20);
    FitPrecision(view);
    EXPECT_TRUE(view.centreRe.Parse("-0.747776129774989606"));
    EXPECT_TRUE(view.centreIm.Parse("0.113423951585623686"));
    view.maxIter = 512;
    FractalParams settings = DefaultParams();
    settings.quality = 1;
    return FractalView::AlwaysDeep(view, settings);
}

FractalView Record(double x1, double y1, double x2, double y2, int32_t w, int32_t h) {
    FractalParams p = DefaultParams();
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    p.width = w, p.height = h;
    return FractalView(p);
}

std::vector<uint32_t> Pixels(const DibImage& image) {
    return std::vector<uint32_t>(image.bits.get(), image.bits.get() + image.PixelCount());
}

}  // namespace

// Each keyframe keeps the centre to the last bit and doubles the width of the one before;
// those doubles hold are records, with the same window.
TEST(KeyframeView, DoublesTheWidthAroundTheSameCentre) {
    const FractalView end = Valley();
    for (int32_t k : {0, 1, 30, 50, 66, 80}) {
        const FractalView view = KeyframeView(end, 64, 48, k);
        EXPECT_EQ(view.Width(), 64);
        EXPECT_EQ(view.Height(), 48);
        const DeepView deep = view.AsDeep();
        EXPECT_EQ(view.IsDeep(), 4.0 / (1e-20 * std::exp2(k) * 0.75) > kZoomWall) << k;
        // A record's edges are the nearest doubles.
        EXPECT_NEAR(deep.extent.ToDouble() / (1e-20 * std::exp2(k)), 1.0, 1e-4) << k;
        if (view.IsDeep()) {
            EXPECT_EQ(deep.extent.Mantissa(), end.AsDeep().extent.Mantissa()) << k;
            EXPECT_EQ(deep.extent.Exponent(), end.AsDeep().extent.Exponent() + k) << k;
            EXPECT_EQ(mpfr_cmp(deep.centreRe.get(), end.Deep().centreRe.get()), 0) << k;
            EXPECT_EQ(mpfr_cmp(deep.centreIm.get(), end.Deep().centreIm.get()), 0) << k;
        }
        EXPECT_EQ(view.Limit(), 512u);
    }
}

TEST(KeyframesToWholeWindow, StopsAtTheFirstWindowHoldingTheSquare) {
    struct Case {
        FractalView end;
        int32_t width, height;
        int32_t count;
    };
    const Case cases[] = {
        // -2 .. 2 itself.
        {Record(-2, -2, 2, 2, 300, 300), 300, 300, 1},
        // As wide, but less tall: one more.
        {Record(-2, -2, 2, 2, 300, 300), 64, 48, 2},
        // 1e-3 wide around -0.75 + 0.1i: 2^k 1e-3 / 2 >= 2.75 first at k = 13.
        {Record(-0.7505, 0.0995, -0.7495, 0.1005, 50, 50), 50, 50, 14},
        // A tall image: the width reaches first, the height must follow.
        {Record(-0.7505, 0.0995, -0.7495, 0.1005, 50, 50), 50, 200, 14},
        // A wide one: 2^k 1e-3 / 4 / 2 >= 2.1 first at k = 15.
        {Record(-0.7505, 0.0995, -0.7495, 0.1005, 50, 50), 200, 50, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyframesToWholeWindow(c.end, c.width, c.height), c.count) << c.width;
    // The valley: 2^k 1e-20 x 0.75 / 2 >= 2.11 first at k = 69.
    EXPECT_EQ(KeyframesToWholeWindow(Valley(), 64, 48), 70);
}

TEST(KeyframeFileName, IsTheNumberInEightDigits) {
    EXPECT_EQ(KeyframeFileName(0, KeyframeFormat::kExr), "keyframe-00000000.exr");
    EXPECT_EQ(KeyframeFileName(42, KeyframeFormat::kPng), "keyframe-00000042.png");
    EXPECT_EQ(KeyframeFileName(kMaxKeyframes - 1, KeyframeFormat::kExr), "keyframe-00109999.exr");
}

// The data holds the counts the view's image is coloured from, and the colours are that
// image's, for a record and for a deep view.
TEST(RenderKeyframeData, GivesTheViewsCountsAndItsImage) {
    for (const FractalView& view :
         {KeyframeView(Valley(), 40, 30, 60), KeyframeView(Valley(), 40, 30, 0)}) {
        PixelData data;
        DibImage image;
        std::atomic<int32_t> rows{0};
        uint64_t iterations = 0;
        ASSERT_TRUE(RenderKeyframeData(view, data, image, 2, &rows, &iterations));
        EXPECT_EQ(rows.load(), 30);
        EXPECT_EQ(data.count, ViewCounts(view, 2));
        // Every plane is the data the renderer keeps.
        DibImage rendered;
        ASSERT_TRUE(rendered.Create(40, 30));
        PixelData expected;
        ASSERT_TRUE(expected.Allocate(40, 30));
        EXPECT_EQ(iterations, RenderImage(view, rendered, 2, nullptr, &expected));
        EXPECT_EQ(data.fraction, expected.fraction);
        EXPECT_EQ(data.phase, expected.phase);
        EXPECT_EQ(data.deRe, expected.deRe);
        EXPECT_EQ(data.deIm, expected.deIm);
        EXPECT_EQ(Pixels(image), Pixels(rendered)) << view.IsDeep();
    }
}

class KeyframeFiles : public ::testing::Test {
  protected:
    KeyframeSequence Sequence(KeyframeFormat format) { return {Valley(), 40, 30, 70, format}; }
    ScratchDir scratch;
};

// What is written reads back as the colours of the keyframe's data, in either format.
TEST_F(KeyframeFiles, ReadBackAsTheirColours) {
    for (KeyframeFormat format : {KeyframeFormat::kExr, KeyframeFormat::kPng}) {
        const KeyframeSequence sequence = Sequence(format);
        const FractalView view = KeyframeView(sequence.end, 40, 30, 3);
        PixelData data;
        DibImage image;
        ASSERT_TRUE(RenderKeyframeData(view, data, image, 2, nullptr, nullptr));
        const std::string path = scratch.Path(KeyframeFileName(3, format));
        ASSERT_TRUE(WriteKeyframeFile(path, format, view, data, image).ok());
        DibImage read;
        ASSERT_TRUE(ReadKeyframeColours(path, sequence, 3, read).ok());
        EXPECT_EQ(Pixels(read), Pixels(image));

        // Another size than the sequence's, and a file cut short, are refused.
        KeyframeSequence larger = sequence;
        larger.width = 41;
        EXPECT_EQ(ReadKeyframeColours(path, larger, 3, read).message,
                  "L'image clé « " + path + " » mesure 40 × 30 pixels au lieu de 41 × 30.");
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        EXPECT_FALSE(ReadKeyframeColours(path, sequence, 3, read).ok());
    }
}

TEST_F(KeyframeFiles, TheManifestReadsBackAsItsSequence) {
    const KeyframeSequence sequence = Sequence(KeyframeFormat::kPng);
    const std::string text = EncodeKeyframeManifest(sequence);
    EXPECT_EQ(text.substr(0, 55), "zelvan-keyframes 1\ncount 70\nsize 40x30\nformat png\nview ");
    const std::string path = scratch.Path(kKeyframeManifestName);
    std::ofstream(path) << text;
    KeyframeSequence read;
    ASSERT_TRUE(ReadKeyframeManifest(path, read).ok());
    EXPECT_EQ(EncodeKeyframeManifest(read), text);
    EXPECT_EQ(EncodeViewFile(read.end), EncodeViewFile(sequence.end));
    EXPECT_EQ(read.count, 70);

    for (const std::string& broken :
         {std::string("zelvan-keyframes 2\n") + text.substr(19), text.substr(0, 40),
          "zelvan-keyframes 1\ncount 0\nsize 40x30\nformat png\n" + text.substr(51),
          text.substr(0, text.size() - 20) + "\n"}) {
        std::ofstream(path) << broken;
        EXPECT_EQ(ReadKeyframeManifest(path, read).message,
                  "« " + path + " » n'est pas une liste d'images clés lisible.")
            << broken.substr(0, 60);
    }
}
