/*
 * Checks the colour tables that turn an escape count into a pixel. MakePalette gives one entry for
 * each count below the limit and a last one for points that never escape, so quality 0 has 64 + 1
 * = 65 entries.
 */
#include "palette.h"

#include <gtest/gtest.h>

namespace {

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return (r << 16) | (g << 8) | b;
}

Palette Make(int quality, bool grey, bool invert, uint32_t infinite = kAutoInfiniteColor) {
    FractalParams p;
    p.quality = quality;
    p.grayscale = grey;
    p.invert = invert;
    p.infiniteColor = infinite;
    return MakePalette(p);
}

}  // namespace

TEST(Palette, SizesFollowTheQuality) {
    EXPECT_EQ(Make(0, false, false).size(), 65u);
    EXPECT_EQ(Make(1, false, false).size(), 513u);
    EXPECT_EQ(Make(2, true, false).size(), 4097u);
}

TEST(Palette, ColourEntries) {
    Palette p = Make(0, false, false);
    EXPECT_EQ(p[0], Rgb(0, 0, 0));
    EXPECT_EQ(p[1], Rgb(36, 0, 22));
    EXPECT_EQ(p[8], Rgb(114, 5, 0));
    EXPECT_EQ(p[63], Rgb(255, 145, 231));
    EXPECT_EQ(p[64], Rgb(0, 0, 0));

    Palette inv = Make(0, false, true);
    EXPECT_EQ(inv[0], Rgb(0, 0, 0));
    // Inverting a coloured entry does not complement its channels, which would give 219, 255, 233
    // here.
    EXPECT_EQ(inv[1], Rgb(0, 36, 14));
    EXPECT_EQ(inv[8], Rgb(0, 111, 114));
}

TEST(Palette, GreyEntries) {
    Palette p = Make(0, true, false);
    EXPECT_EQ(p[1], 42u * 0x010101);
    EXPECT_EQ(p[63], 253u * 0x010101);
    EXPECT_EQ(p[64], 0xFFFFFFu);
    Palette inv = Make(0, true, true);
    EXPECT_EQ(inv[0], 0xFFFFFFu);
    // Grey entries are complemented: 255 - 253 = 2.
    EXPECT_EQ(inv[63], 2u * 0x010101);
    EXPECT_EQ(inv[64], 0u);
    EXPECT_EQ(Make(1, true, false)[511], 255u * 0x010101);
    EXPECT_EQ(Make(2, true, false)[4095], 249u * 0x010101);
}

TEST(Palette, ManualInfiniteColourIsConvertedToPixelOrder) {
    // 0xFF is red in the low byte; a pixel keeps red in bits 16 to 23.
    EXPECT_EQ(Make(0, false, false, 0x000000FF)[64], 0x00FF0000u);
    EXPECT_EQ(Make(1, true, false, 0x000000FF)[512], 0x00FF0000u);
}

TEST(Palette, HueRepeatsEvery255EntriesOnceLightnessIsFull) {
    Palette p = Make(2, false, false);
    // The bound keeps i + 255 off entry 4096, which belongs to points that never escape.
    for (uint32_t i = 57; i + 255 < 4096; i += 37)
        EXPECT_EQ(p[i], p[i + 255]) << i;
}

TEST(Palette, HlsToRgbEdges) {
    // With a first argument of 0 the result is grey, each channel equal to the second argument.
    EXPECT_EQ(HlsToRgb(0, 100, 0), 100u * 0x010101);
    // A hue below zero takes M1 for the channel: blue of hue 0 is H - 85 < 0.
    EXPECT_EQ(HlsToRgb(255, 100, 0) & 0xFF, 0u);
    EXPECT_EQ(ColorrefToPixel(0x00123456), 0x00563412u);
    EXPECT_EQ(ColorrefToPixel(0xFF123456), 0x00563412u);
}
