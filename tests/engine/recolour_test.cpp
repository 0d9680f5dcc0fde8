/*
 * Checks that stored pixel data is turned into the right colours without iterating again. The data
 * comes from ReferencePixelData, which computes real pixels, or from values set by hand, mostly in
 * a one-row Pixels object. Recolour writes them into a DibImage, which is then compared with the
 * reference image, a palette entry or the gradient at a known position. A count at or above the
 * limit makes a pixel interior, and it is coloured apart from the exterior ones. NuDistribution,
 * which gives the share of lower values, is also tested on its own.
 */
#include "recolour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "deep_palette.h"
#include "gradient.h"
#include "nu_distribution.h"
#include "palette.h"
#include "pixel_data_reference.h"
#include "render_reference.h"

namespace {

// The area is 3.2 by 2.4 on 48 x 36 pixels, so a pixel is 1/15 wide and high. Quality sets the
// limit that separates interior from exterior: the tests below rely on 64 for quality 0 and 512
// for quality 1.
FractalParams Small(int32_t quality) {
    FractalParams p = DefaultParams();
    p.width = 48;
    p.height = 36;
    p.quality = quality;
    p.x1 = -2.2, p.x2 = 1.0, p.y1 = -1.2, p.y2 = 1.2;
    return p;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot be used in a
// function that returns an image.
DibImage ImageOf(int32_t width, int32_t height) {
    DibImage image;
    EXPECT_TRUE(image.Create(width, height));
    return image;
}

// A gradient whose OKLab lightness is its position: the colour tells where it was taken.
Colouring Grey(ColourMethod method) {
    Colouring c;
    c.method = method;
    c.gradient = Gradient{{{0.0, 0x000000}, {1.0, 0xFFFFFF}}};
    return c;
}

// Whether pixel is the grey gradient's colour at u, to the table's spacing (a level at most
// in each channel).
testing::AssertionResult At(uint32_t pixel, double u) {
    // u is a position already wrapped or mirrored by the caller; the expected colour goes through
    // SampleGradient, so the test does not depend on how the gradient is interpolated.
    const uint32_t expected = SampleGradient(Grey(ColourMethod::kContinuous).gradient, u);
    for (int shift : {0, 8, 16}) {
        const int a = int((pixel >> shift) & 0xFF), b = int((expected >> shift) & 0xFF);
        if (std::abs(a - b) > 1)
            return testing::AssertionFailure() << std::hex << pixel << " is not " << expected
                                               << std::dec << ", the colour at " << u;
    }
    return testing::AssertionSuccess();
}

// One exterior pixel of a 1 x 1 image, or several in a row.
struct Pixels {
    PixelData data;
    explicit Pixels(int32_t n) { data.Allocate(n, 1); }
    void Set(int32_t x, uint32_t count, float fraction, float deRe = 0, float deIm = 0,
             float phase = 0) {
        data.count[size_t(x)] = count;
        data.fraction[size_t(x)] = fraction;
        data.deRe[size_t(x)] = deRe;
        data.deIm[size_t(x)] = deIm;
        data.phase[size_t(x)] = phase;
    }
    // The image takes its size from the data, not from the record, which stays 48 x 36 and
    // supplies the limit, the infinite colour and the grey and invert flags.
    std::vector<uint32_t> Colours(const Colouring& c, const FractalParams& record = Small(1)) {
        DibImage image = ImageOf(data.width, 1);
        EXPECT_TRUE(Recolour(c, record, data, image));
        return TopDown(image);
    }
};

// The palette method gives the image the computation gives, byte for byte, whatever the
// record's colours.
TEST(Recolour, PaletteIsTheComputedImage) {
    struct Case {
        int32_t quality;
        uint8_t grayscale, invert, isJulia;
        uint32_t infinite;
    };
    for (const Case& c : {Case{0, 0, 0, 0, kAutoInfiniteColor},
                          Case{1, 1, 0, 0, kAutoInfiniteColor}, Case{2, 0, 1, 0, 0x0000FF},
                          Case{1, 1, 1, 1, kAutoInfiniteColor}, Case{2, 0, 0, 1, 0x123456}}) {
        FractalParams p = Small(c.quality);
        p.grayscale = c.grayscale, p.invert = c.invert, p.infiniteColor = c.infinite;
        p.isJulia = c.isJulia, p.juliaRe = -0.8, p.juliaIm = 0.156;
        // The data and the reference image take their counts from the same kernel at the same
        // points, so a difference can only come from the colouring.
        const PixelData data = ReferencePixelData(p);
        DibImage image = ImageOf(p.width, p.height);
        ASSERT_TRUE(Recolour(Colouring{}, p, data, image));
        EXPECT_EQ(TopDown(image), ReferenceImage(p)) << c.quality << int(c.grayscale);
    }
}

// A deep view's limit, which is no quality's, colours as its own palette does.
TEST(Recolour, PaletteOfADeepLimit) {
    const FractalParams p = Small(2);
    const FractalView view = FractalView::AlwaysDeep(DeepViewFromParams(p), p).WithLimit(6000);
    PixelData data;
    data.Allocate(p.width, p.height);
    // 997 shares no factor with 6100, so the 1728 pixels get distinct counts scattered over 0 to
    // 6099. Pixel 55, for example, gets 54835 % 6100 = 6035, which must still find a colour.
    for (size_t i = 0; i < data.count.size(); ++i)
        data.count[i] = uint32_t(i * 997 % 6100);  // some beyond the limit
    DibImage image = ImageOf(p.width, p.height);
    ASSERT_TRUE(Recolour(view, data, image));
    const DeepPalette palette(view.Deep());
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            ASSERT_EQ(image.Pixel(x, y), palette(data.count[data.Index(x, y)])) << x << " " << y;
}

// The value is nu = count + fraction, and t = density * nu + offset, or density * ln(nu) + offset
// for the logarithmic unit. Repeating keeps the fractional part of t, while mirroring runs back
// down after 1: t = 1.25 gives 0.25 or 0.75, and t = -0.1 mirrors to 0.1.
TEST(Recolour, ContinuousValueRepeatedOrMirrored) {
    struct Case {
        DensityUnit unit;
        double density, offset;
        bool mirror;
        uint32_t count;
        float fraction;
        double lightness;
    };
    // Count 2 with fraction e - 2 makes nu = e, whose logarithm is 1, so t is the density itself,
    // 0.3. Below nu = 1 the logarithm is held at 0, which leaves just the offset.
    const double e = std::numbers::e;
    for (const Case& c : {
             Case{DensityUnit::kPerIteration, 0.25, 0.0, false, 2, 0.0f, 0.5},
             Case{DensityUnit::kPerIteration, 0.25, 0.0, false, 5, 0.0f, 0.25},  // t = 1.25
             Case{DensityUnit::kPerIteration, 0.25, 0.0, true, 5, 0.0f, 0.75},
             Case{DensityUnit::kPerIteration, 0.1, 0.35, false, 3, 0.5f, 0.7},
             Case{DensityUnit::kPerIteration, 0.1, -0.2, true, 1, 0.0f, 0.1},  // t = -0.1
             Case{DensityUnit::kPerLogIteration, 0.3, 0.0, false, 2, float(e - 2), 0.3},
             Case{DensityUnit::kPerLogIteration, 0.3, 0.1, false, 0, 0.5f, 0.1},  // nu < 1
         }) {
        Colouring colouring = Grey(ColourMethod::kContinuous);
        colouring.densityUnit = c.unit;
        colouring.density = c.density;
        colouring.offset = c.offset;
        colouring.mirror = c.mirror;
        Pixels pixels(1);
        pixels.Set(0, c.count, c.fraction);
        EXPECT_TRUE(At(pixels.Colours(colouring)[0], c.lightness))
            << c.count << " " << c.fraction << " " << c.mirror;
    }
}

TEST(Recolour, DistanceByTheLogOfTheEstimate) {
    Colouring colouring = Grey(ColourMethod::kDistance);
    colouring.density = 0.1;
    colouring.offset = 0.5;
    Pixels pixels(3);
    pixels.Set(0, 10, 0.0f, 3.0f, -4.0f);  // 5 pixels away
    pixels.Set(1, 10, 0.0f, 0.0f, 0.01f);  // thinner than a pixel
    pixels.Set(2, 10, 0.0f, 0.0f, 0.0f);   // no estimate: the gradient's start, or near it
    const std::vector<uint32_t> colours = pixels.Colours(colouring);
    EXPECT_TRUE(At(colours[0], 0.5 + 0.1 * std::log(5.0)));
    EXPECT_TRUE(At(colours[1], 0.5 + 0.1 * std::log(0.01)));
    // The density's unit does not matter.
    colouring.densityUnit = DensityUnit::kPerIteration;
    // This also compares the pixel without an estimate, whose colour is not pinned to a value
    // above.
    EXPECT_EQ(pixels.Colours(colouring), colours);
}

TEST(Recolour, HistogramSpreadsTheValuesEvenly) {
    // Values crowded at the low end, from 1.05 to 501, and interior points that must not
    // count.
    Pixels pixels(150);
    for (int32_t x = 0; x < 100; ++x) {
        const double nu = 1.0 + (x + 1) * (x + 1) / 20.0;
        // Splits nu into whole and fractional parts, as the stored data does: x = 0 gives 1.05,
        // that is count 1 and fraction 0.05.
        pixels.Set(x, uint32_t(nu), float(nu - std::floor(nu)));
    }
    // 512 is the limit of the default record. If these 50 pixels were counted, the shares would be
    // out of 150 and the highest value would land near 0.66 instead of 0.99.
    for (int32_t x = 100; x < 150; ++x)
        pixels.Set(x, 512, 0.0f);
    const Colouring colouring = Grey(ColourMethod::kHistogram);
    const std::vector<uint32_t> colours = pixels.Colours(colouring);
    auto lightnessAt = [&](double u) {
        return SrgbToOkLab(SampleGradient(colouring.gradient, u)).L;
    };
    // x values lie below value x, and the share runs across the bin it lies in.
    for (int32_t x = 0; x < 100; ++x) {
        // x = 49 has nu = 126, about a quarter of the largest value, yet must land between 0.49
        // and 0.50. The slack of 1e-3 absorbs the rounding to 8-bit channels.
        const double L = SrgbToOkLab(colours[size_t(x)]).L;
        EXPECT_GE(L, lightnessAt(x / 100.0) - 1e-3) << x;
        EXPECT_LE(L, lightnessAt((x + 1) / 100.0) + 1e-3) << x;
    }
}

TEST(NuDistribution, ShareOfLowerValues) {
    PixelData data;
    data.Allocate(1000, 2);
    for (int32_t x = 0; x < 1000; ++x) {
        data.count[size_t(x)] = uint32_t(x + 1);             // 1 .. 1000, once each
        data.count[data.Index(x, 1)] = uint32_t(x % 7 + 3);  // below the rows counted
    }
    // The arguments after the data are the limit, the number of rows counted from the top and the
    // threads. One row leaves out the second, whose values of 3 to 9 would raise the low shares.
    const NuDistribution all(data, 4096, 1, kAllThreads);
    // Positions outside the counted values give exactly 0 or 1, and NaN gives 0, so a share can be
    // used as a gradient position without a further check.
    EXPECT_EQ(all.ShareBelow(0.5), 0.0);
    EXPECT_EQ(all.ShareBelow(2000), 1.0);
    EXPECT_EQ(all.ShareBelow(std::nan("")), 0.0);
    // The values 1 to nu - 1 lie below nu: for 10 that is 9 of 1000, or 0.009. The tolerance
    // covers the width of a bin.
    for (double nu : {2.0, 10.0, 100.0, 500.0, 999.0})
        EXPECT_NEAR(all.ShareBelow(nu), (nu - 1) / 1000, 0.002) << nu;
    // Counts at the limit are no values: only the 511 below 512 are.
    const NuDistribution below(data, 512, 1, 1);
    // 255 values lie below 256, out of the 511 that are under the limit.
    EXPECT_NEAR(below.ShareBelow(256), 255.0 / 511, 0.003);
    // No exterior pixel.
    const NuDistribution none(data, 1, 2, kAllThreads);
    // The smallest count in either row is 1, so a limit of 1 leaves nothing to count; the share
    // must then be 0 and not the result of 0 / 0.
    EXPECT_EQ(none.ShareBelow(10), 0.0);
}

// Without the phase option, an interior pixel takes the last palette entry under each of the four
// methods. With it, the position is 0.5 + phase / (2 pi), so phases 0, pi/2 and -pi/2 give 0.5,
// 0.75 and 0.25, even when the method is the palette.
TEST(Recolour, InteriorInfiniteOrByPhase) {
    FractalParams record = Small(0);
    record.infiniteColor = 0x0000FF;  // red, as 0x00BBGGRR
    Pixels pixels(3);
    pixels.Set(0, 64, 0.0f, 0, 0, 0.0f);
    pixels.Set(1, 64, 0.0f, 0, 0, float(std::numbers::pi / 2));
    // The limit is 64 here, so interior has to mean at or above it, not equal to it.
    pixels.Set(2, 70, 0.0f, 0, 0, float(-std::numbers::pi / 2));  // beyond the limit
    for (ColourMethod method : {ColourMethod::kPalette, ColourMethod::kContinuous,
                                ColourMethod::kHistogram, ColourMethod::kDistance}) {
        Colouring colouring = Grey(method);
        EXPECT_EQ(pixels.Colours(colouring, record),
                  std::vector<uint32_t>(3, MakePalette(record).back()));
        colouring.interior = InteriorColour::kPhase;
        const std::vector<uint32_t> colours = pixels.Colours(colouring, record);
        EXPECT_TRUE(At(colours[0], 0.5));
        EXPECT_TRUE(At(colours[1], 0.75));
        EXPECT_TRUE(At(colours[2], 0.25));
    }
}

// Grey levels and inversion reach the gradient's colours, the infinite colour stays the
// palette's.
TEST(Recolour, GreyAndInvertedGradients) {
    Colouring colouring;
    colouring.method = ColourMethod::kContinuous;
    colouring.densityUnit = DensityUnit::kPerIteration;
    colouring.density = 0.01;
    colouring.gradient = BuiltInGradients()[1].gradient;
    Pixels pixels(101);
    for (int32_t x = 0; x < 100; ++x)
        pixels.Set(x, uint32_t(x), 0.0f);
    pixels.Set(100, 512, 0.0f);
    FractalParams record = Small(1);
    // The same pixels are coloured under the four combinations of the two flags. The record is
    // changed step by step, so the order of these assignments decides which result each vector
    // holds.
    const std::vector<uint32_t> plain = pixels.Colours(colouring, record);
    record.grayscale = 1;
    const std::vector<uint32_t> grey = pixels.Colours(colouring, record);
    record.invert = 1;
    const std::vector<uint32_t> greyInverted = pixels.Colours(colouring, record);
    record.grayscale = 0;
    const std::vector<uint32_t> inverted = pixels.Colours(colouring, record);
    for (size_t x = 0; x < 100; ++x) {
        EXPECT_EQ(grey[x], GreyOf(plain[x])) << x;
        EXPECT_EQ(inverted[x], 0xFFFFFF ^ plain[x]) << x;
        // Inversion comes after the grey conversion: the expected colour is the complement of the
        // grey level, not the grey level of the complement.
        EXPECT_EQ(greyInverted[x], 0xFFFFFF ^ grey[x]) << x;
    }
    // Automatic infinite colours: black, white for grey levels, black again inverted.
    EXPECT_EQ(plain[100], 0u);
    EXPECT_EQ(grey[100], 0xFFFFFFu);
    EXPECT_EQ(greyInverted[100], 0u);
    EXPECT_EQ(inverted[100], 0u);
}

// The brightness factor is 1 + strength * cos(angle between the estimate and the light). At
// strength 0.5 that is 1.5 towards the light, 0.5 away from it and 1 across it. The lengths 2 and
// 7 show that just the direction counts.
TEST(Recolour, ShadingTowardsAndAwayFromTheLight) {
    FractalParams record = Small(1);
    Colouring colouring;  // the palette, shaded
    colouring.shading = true;
    colouring.lightAngle = 90.0;  // from the top
    colouring.lightStrength = 0.5;
    Pixels pixels(6);
    pixels.Set(0, 100, 0.0f, 0.0f, 2.0f);   // rising towards the light
    pixels.Set(1, 100, 0.0f, 0.0f, -7.0f);  // away from it
    pixels.Set(2, 100, 0.0f, 3.0f, 0.0f);   // across it
    pixels.Set(3, 100, 0.0f, 0.0f, 0.0f);   // no estimate
    pixels.Set(4, 512, 0.0f, 0.0f, 0.0f);   // interior
    // A direction that is not finite has no usable angle, so the pixel keeps its unshaded colour,
    // like one with a zero estimate.
    pixels.Set(5, 100, 0.0f, std::nanf(""), INFINITY);
    const uint32_t base = MakePalette(record)[100];
    // Scales each channel on its own, rounds it and stops at 255, so that a channel of 200 at 1.5
    // gives 255 and does not carry into the next one.
    auto scaled = [](uint32_t c, double f) {
        auto channel = [&](int shift) {
            return std::min(uint32_t(std::lround(((c >> shift) & 0xFF) * f)), 255u) << shift;
        };
        return channel(16) | channel(8) | channel(0);
    };
    const std::vector<uint32_t> colours = pixels.Colours(colouring, record);
    EXPECT_EQ(colours[0], scaled(base, 1.5));
    EXPECT_EQ(colours[1], scaled(base, 0.5));
    EXPECT_EQ(colours[2], base);
    EXPECT_EQ(colours[3], base);
    EXPECT_EQ(colours[4], MakePalette(record).back());
    EXPECT_EQ(colours[5], base);
    colouring.lightStrength = 0.0;
    EXPECT_EQ(pixels.Colours(colouring, record)[0], base);
}

// Damaged values colour some colour of the gradient rather than reading past its table.
TEST(Recolour, NonFiniteValuesStayInTheGradient) {
    for (ColourMethod method :
         {ColourMethod::kContinuous, ColourMethod::kHistogram, ColourMethod::kDistance}) {
        for (DensityUnit unit : {DensityUnit::kPerIteration, DensityUnit::kPerLogIteration}) {
            Colouring colouring = Grey(method);
            colouring.densityUnit = unit;
            Pixels pixels(3);
            pixels.Set(0, 5, std::nanf(""), std::nanf(""), 1.0f);
            pixels.Set(1, 5, INFINITY, INFINITY, INFINITY);
            pixels.Set(2, 5, -INFINITY, -1e30f, 0.0f);
            // No colour is pinned, since any entry of the gradient will do; the lookup has to get
            // through, and Colours expects Recolour to succeed.
            EXPECT_EQ(pixels.Colours(colouring).size(), 3u);
        }
    }
}

TEST(Recolour, RowsOnlyAndAnyThreads) {
    const FractalParams p = Small(1);
    const PixelData data = ReferencePixelData(p);
    // The histogram depends on all the exterior pixels together, so it shows whether dividing the
    // work among threads changes the result.
    Colouring colouring = Grey(ColourMethod::kHistogram);
    colouring.shading = true;
    const FractalView view = FractalView(p).WithColouring(colouring);
    DibImage all = ImageOf(p.width, p.height);
    ASSERT_TRUE(Recolour(view, data, all, kAllThreads));
    DibImage one = ImageOf(p.width, p.height);
    ASSERT_TRUE(Recolour(colouring, p, data, one, 1));
    EXPECT_EQ(TopDown(one), TopDown(all));

    // Rows 10 .. 19 from the pixels of rows 0 .. 19; the others untouched.
    colouring.method = ColourMethod::kContinuous;
    // With kContinuous a pixel's colour depends on its own values and not on which rows are
    // counted, so a part can be compared with the whole image. The fill colour marks the rows that
    // must stay untouched.
    DibImage rows = ImageOf(p.width, p.height);
    FillBackground(rows, 0x010203);
    ASSERT_TRUE(RecolourRows(view.WithColouring(colouring), data, rows, 10, 20));
    // Overwrites the histogram image from above with the expected continuous one.
    ASSERT_TRUE(Recolour(colouring, p, data, all));
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x)
            ASSERT_EQ(rows.Pixel(x, y), y >= 10 && y < 20 ? all.Pixel(x, y) : 0x010203u) << y;
    }
}

TEST(Recolour, DataOfAnotherSizeChangesNothing) {
    const FractalParams p = Small(0);
    PixelData data = ReferencePixelData(p);
    DibImage image = ImageOf(p.width + 1, p.height);
    FillBackground(image, 0x445566);
    EXPECT_FALSE(Recolour(Colouring{}, p, data, image));
    DibImage fits = ImageOf(p.width, p.height);
    FillBackground(fits, 0x445566);
    // Width and height still match here, but one array is a value short, so the array lengths have
    // to be checked as well.
    data.deIm.pop_back();
    EXPECT_FALSE(Recolour(Colouring{}, p, data, fits));
    EXPECT_FALSE(Recolour(Colouring{}, p, PixelData{}, fits));
    // A refusal must come before the first pixel is written: both images still hold their fill
    // colour throughout.
    EXPECT_EQ(TopDown(image), std::vector<uint32_t>(image.PixelCount(), 0x445566));
    EXPECT_EQ(TopDown(fits), std::vector<uint32_t>(fits.PixelCount(), 0x445566));
}

}  // namespace
