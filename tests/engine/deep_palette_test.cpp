/*
 * Checks DeepPalette's colours against the table MakePalette builds for the kernels, first at the
 * iteration limits of the three qualities, then at limits above and below the high quality's. A
 * count equal to maxIter means that the pixel never escaped and has a colour of its own, so the
 * last entry moves with the limit.
 */
#include "deep_palette.h"
#include "kernels.h"

#include <gtest/gtest.h>

namespace {

TEST(DeepPaletteTest, TheThreeQualitiesLimitsColourAsTheirRecordsDo) {
    for (uint8_t grey : {0, 1}) {
        for (uint8_t invert : {0, 1}) {
            for (int32_t quality = 0; quality < 3; ++quality) {
                DeepView view;
                view.maxIter = MaxIterations(quality);
                view.grayscale = grey;
                view.invert = invert;
                view.infiniteColor = 0x00FF00FF;
                FractalParams p = DefaultParams();
                p.quality = quality;
                p.grayscale = grey;
                p.invert = invert;
                p.infiniteColor = view.infiniteColor;
                const Palette expected = MakePalette(p);
                const DeepPalette palette(view);
                for (uint32_t n = 0; n <= view.maxIter; ++n)
                    ASSERT_EQ(palette(n), expected[n]) << quality << " " << n;
            }
        }
    }
}

TEST(DeepPaletteTest, OtherLimitsCarryTheHighQualityPaletteOnWithoutSeams) {
    FractalParams p = DefaultParams();
    p.quality = 2;
    const Palette high = MakePalette(p);
    DeepView view;
    view.maxIter = 50000;
    const DeepPalette colours(view);
    // Stops short of 4096, the never-escaped entry of the high quality but an ordinary colour
    // under this limit. The next loop chains on from these entries, and its step of 97 shares no
    // factor with 255, so it meets every phase of the cycle.
    for (uint32_t n = 0; n < 4096; ++n)
        ASSERT_EQ(colours(n), high[n]);
    // The hue walk goes on at full lightness: entry n is entry n - 255.
    for (uint32_t n = 4096; n < 49999; n += 97)
        EXPECT_EQ(colours(n), colours(n - 255)) << n;
    EXPECT_EQ(colours(50000), 0u);  // never escaped: black

    view.grayscale = 1;
    p.grayscale = 1;
    const Palette grey = MakePalette(p);
    const DeepPalette greys(view);
    EXPECT_EQ(greys(4095), grey[4095]);
    // The ramp folds at 4095: entry n matches 8190 - n until it reaches 0 at 8190, then climbs
    // again.
    EXPECT_EQ(greys(4096), grey[4094]);  // and back down the ramp
    EXPECT_EQ(greys(8190), grey[0]);
    EXPECT_EQ(greys(8191), grey[1]);
    EXPECT_EQ(greys(50000), 0x00FFFFFFu);

    view.maxIter = 1000;  // below the high quality's colours: its first entries
    const DeepPalette few(view);
    EXPECT_EQ(few(999), grey[999]);
    EXPECT_EQ(few(1000), 0x00FFFFFFu);
}

}  // namespace
