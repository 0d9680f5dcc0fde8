/*
 * Checks the states a DibImage can be in: new, refused by Create, moved from or released, it
 * reports itself invalid, and after a refusal or a move its width and height are also zero. The
 * pixels lie in bits row after row with no gaps, and FillBackground must cope with an image that
 * has none.
 */
#include "dib_image.h"

#include <gtest/gtest.h>

TEST(DibImage, CreateHoldsTheSizeAndZeroesThePixels) {
    DibImage image;
    EXPECT_FALSE(image.IsValid());
    ASSERT_TRUE(image.Create(3, 2));
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.PixelCount(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(image.bits[i], 0u);
}

TEST(DibImage, RowsAreStoredTopDown) {
    DibImage image;
    ASSERT_TRUE(image.Create(3, 2));
    image.Pixel(1, 0) = 7;  // top row
    image.Pixel(2, 1) = 9;  // bottom row
    EXPECT_EQ(image.bits[1], 7u);
    // Row 1 starts at index 1 × 3, so column 2 is bits[5]; bottom-up rows would put it at bits[2].
    EXPECT_EQ(image.bits[3 + 2], 9u);
}

TEST(DibImage, RefusesSizesItCannotHold) {
    DibImage image;
    EXPECT_FALSE(image.Create(0, 10));
    EXPECT_FALSE(image.Create(10, -1));
    // The product is 2^32 pixels, which wraps to 0 in 32-bit arithmetic.
    EXPECT_FALSE(image.Create(65536, 65536));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
}

TEST(DibImage, AMovedImageLeavesAnEmptyOne) {
    DibImage image;
    ASSERT_TRUE(image.Create(3, 2));
    DibImage moved = std::move(image);
    EXPECT_TRUE(moved.IsValid());
    EXPECT_EQ(moved.Width(), 3);
    EXPECT_FALSE(image.IsValid());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
}

TEST(DibImage, FillBackgroundSetsEveryPixel) {
    DibImage image;
    ASSERT_TRUE(image.Create(4, 4));
    FillBackground(image, 0x00E0D0C0);
    for (size_t i = 0; i < image.PixelCount(); ++i)
        EXPECT_EQ(image.bits[i], 0x00E0D0C0u);
    image.Release();
    FillBackground(image, 0);  // no image: nothing to touch
    EXPECT_FALSE(image.IsValid());
}
