/*
 * Checks the 32-bit image buffer through its life: Create must succeed before header and bits are
 * used, FillBackground then sets the pixels, and Release makes the image invalid again.
 */
#include "dib_image.h"

#include <gtest/gtest.h>

TEST(DibImage, CreateFillsTheHeaderAndZeroesThePixels) {
    DibImage image;
    EXPECT_FALSE(image.IsValid());
    ASSERT_TRUE(image.Create(3, 2));
    const BitmapInfoHeader& h = *image.header;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 3);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biCompression, 0u);
    // 3 pixels * 4 bytes * 2 rows = 24 bytes.
    EXPECT_EQ(h.biSizeImage, 24u);
    EXPECT_EQ(h.biXPelsPerMeter, 72);
    EXPECT_EQ(h.biYPelsPerMeter, 72);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(image.bits[i], 0u);
}

TEST(DibImage, RowsAreStoredBottomUp) {
    DibImage image;
    ASSERT_TRUE(image.Create(3, 2));
    image.Pixel(1, 0) = 7;  // top row
    EXPECT_EQ(image.bits[(2 - 1 - 0) * 3 + 1], 7u);
}

TEST(DibImage, RefusesSizesItCannotHold) {
    DibImage image;
    EXPECT_FALSE(image.Create(0, 10));
    EXPECT_FALSE(image.Create(10, -1));
    // This is 2^32 pixels, a number that 32 bits would wrap to 0.
    EXPECT_FALSE(image.Create(65536, 65536));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.header, nullptr);
}

TEST(DibImage, FillBackgroundSwapsRedAndBlue) {
    DibImage image;
    ASSERT_TRUE(image.Create(4, 4));
    // Red is the low byte here, 0xE0, but bits 16 to 23 of a stored pixel, so the outer bytes
    // trade places.
    FillBackground(image, 0x00C0D0E0);
    for (size_t i = 0; i < image.PixelCount(); ++i)
        EXPECT_EQ(image.bits[i], 0x00E0D0C0u);
    image.Release();
    FillBackground(image, 0);  // no image: nothing to touch
    EXPECT_FALSE(image.IsValid());
}
