#include "keyframe_zoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

DibImage Filled(int32_t width, int32_t height, uint32_t pixel) {
    DibImage image;
    EXPECT_TRUE(image.Create(width, height));
    FillBackground(image, pixel);
    return image;
}

// Every pixel different, its channels from its column and row.
DibImage Ramp(int32_t width, int32_t height) {
    DibImage image;
    EXPECT_TRUE(image.Create(width, height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            image.Pixel(x, y) = uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t(x + y);
    }
    return image;
}

}  // namespace

// The width shrinks by the same factor from frame to frame: the octaves above keyframe 0 fall
// evenly from the outermost keyframe's to none at the last frame.
TEST(ZoomPositionOf, FallsEvenlyFromTheOutermostKeyframe) {
    struct Case {
        int32_t n, frames, count;
        ZoomPosition position;
    };
    const Case cases[] = {
        {0, 9, 5, {3, 1.0, true}},  // keyframe 4's window, as keyframe 3 doubled
        {3, 9, 5, {2, 0.5, true}},  {4, 9, 5, {2, 0.0, true}},
        {5, 9, 5, {1, 0.5, true}},  {8, 9, 5, {0, 0.0, true}},  // keyframe 0 exactly
        {0, 1, 5, {0, 0.0, true}},                              // one frame: the end
        {0, 7, 1, {0, 0.0, false}}, {6, 7, 1, {0, 0.0, false}},
    };
    for (const Case& c : cases) {
        const ZoomPosition p = ZoomPositionOf(c.n, c.frames, c.count);
        EXPECT_EQ(p.keyframe, c.position.keyframe) << c.n << " of " << c.frames;
        EXPECT_DOUBLE_EQ(p.fraction, c.position.fraction) << c.n << " of " << c.frames;
        EXPECT_EQ(p.outer, c.position.outer) << c.n << " of " << c.frames;
    }
}

// Where the frame is keyframe k's window, it is keyframe k's pixels: at its size exactly,
// at half its size each pixel the mean of the four it covers.
TEST(ComposeFrame, AtAKeyframesWindowIsThatKeyframe) {
    const DibImage inner = Ramp(40, 30), outer = Filled(40, 30, 0x0000FF);
    DibImage frame = Filled(40, 30, 0);
    ComposeFrame({2, 0.0, true}, inner, &outer, frame);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x)
            ASSERT_EQ(frame.Pixel(x, y), inner.Pixel(x, y)) << x << ", " << y;
    }
    DibImage half = Filled(20, 15, 0);
    ComposeFrame({2, 0.0, true}, inner, &outer, half);
    for (int32_t y = 0; y < 15; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            uint32_t expected = 0;
            for (int shift : {16, 8, 0}) {
                uint32_t sum = 0;
                for (int32_t dy : {0, 1})
                    for (int32_t dx : {0, 1})
                        sum += (inner.Pixel(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                expected |= ((sum + 2) / 4) << shift;
            }
            ASSERT_EQ(half.Pixel(x, y), expected) << x << ", " << y;
        }
    }
}

// Between two keyframes the inner one fills the middle, the outer one the rest, and a band
// between them mixes both, wider as the frame widens.
TEST(ComposeFrame, TheInnerKeyframeFadesIntoTheOuter) {
    const DibImage inner = Filled(64, 48, 0xFF0000), outer = Filled(64, 48, 0x0000FF);
    int32_t previousMixed = 0;
    for (double f : {0.0, 0.3, 0.6, 0.9}) {
        DibImage frame = Filled(64, 48, 0);
        ComposeFrame({0, f, true}, inner, &outer, frame);
        EXPECT_EQ(frame.Pixel(32, 24), 0xFF0000u) << f;
        int32_t red = 0, mixed = 0;
        for (size_t i = 0; i < frame.PixelCount(); ++i) {
            const uint32_t p = frame.bits[i];
            red += p == 0xFF0000;
            mixed += p != 0xFF0000 && p != 0x0000FF;
            // Only the two colours and their mixes.
            ASSERT_EQ((p >> 16) + (p & 0xFF), 255u) << f;
            ASSERT_EQ(p & 0xFF00, 0u) << f;
        }
        if (f == 0.0) {
            EXPECT_EQ(red, 64 * 48);
            continue;
        }
        EXPECT_EQ(frame.Pixel(0, 47), 0x0000FFu) << f;
        // The middle 2^-f of each side is the inner keyframe's, less the band.
        const double side = std::exp2(-f);
        EXPECT_LE(red, int32_t(64 * side * 48 * side) + 1) << f;
        EXPECT_GE(
            red, int32_t(64 * side * (1 - kFadeShare * f) * 48 * side * (1 - kFadeShare * f)) - 200)
            << f;
        EXPECT_GT(mixed, previousMixed) << f;
        previousMixed = mixed;
    }
}
