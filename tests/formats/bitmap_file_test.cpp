/*
 * Writes images with WriteBitmapFile, reads the bytes back and checks them at fixed offsets: a
 * 14-byte file header, the 40-byte information header from BitmapInfoOf, then 32-bit pixels with
 * the bottom row first. Paths lie in the shared temporary folder, so the tests remove the files
 * they write before checking the contents.
 */
#include "bitmap_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

TEST(BitmapFile, WritesHeadersThenBottomUpPixels) {
    DibImage image;
    ASSERT_TRUE(image.Create(300, 300));
    image.Pixel(0, 299) = 0x00112233;  // bottom-left: first pixel in the file
    image.Pixel(0, 0) = 0x00445566;    // top-left: first pixel of the last row
    auto dir = std::filesystem::temp_directory_path();
    // The process id keeps test processes that run at the same time from sharing a file.
    std::string path = (dir / ("zelvan-bmp-" + std::to_string(::getpid()) + ".bmp")).string();
    ASSERT_TRUE(WriteBitmapFile(path, image).ok());

    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    ASSERT_EQ(b.size(), 54u + 300 * 300 * 4);
    // Copies the bytes because offsets such as 2 and 10 are not aligned for a 32-bit read.
    auto u32 = [&](size_t off) {
        uint32_t v;
        std::memcpy(&v, &b[off], 4);
        return v;
    };
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 54u + 360000);
    EXPECT_EQ(u32(6), 0u);
    EXPECT_EQ(u32(10), 54u);
    const BitmapInfoHeader info = BitmapInfoOf(300, 300);
    EXPECT_EQ(std::memcmp(&b[14], &info, 40), 0);
    EXPECT_EQ(u32(54), 0x00112233u);
    // 299 rows of 300 four-byte pixels take 358800 bytes, so the last row, the image's top, starts
    // at 358854.
    EXPECT_EQ(u32(54 + 299 * 300 * 4), 0x00445566u);
}

TEST(BitmapFile, TheInformationHeaderDescribes32BitBottomUpPixels) {
    const BitmapInfoHeader h = BitmapInfoOf(3, 2);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 3);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biCompression, 0u);
    // 3 x 2 pixels of 4 bytes; such rows are multiples of four and need no padding.
    EXPECT_EQ(h.biSizeImage, 24u);
    EXPECT_EQ(h.biXPelsPerMeter, 72);
    EXPECT_EQ(h.biYPelsPerMeter, 72);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
}

// Rows go out in batches: an image taller than one batch keeps every row in its place.
TEST(BitmapFile, EveryRowOfATallImageLandsBottomUp) {
    DibImage image;
    ASSERT_TRUE(image.Create(1, 300000));
    // Each one-pixel row holds its own number, so a misplaced row gives itself away.
    for (int32_t y = 0; y < image.Height(); ++y)
        image.Pixel(0, y) = uint32_t(y);
    auto dir = std::filesystem::temp_directory_path();
    std::string path = (dir / ("zelvan-tall-" + std::to_string(::getpid()) + ".bmp")).string();
    ASSERT_TRUE(WriteBitmapFile(path, image).ok());
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    ASSERT_EQ(b.size(), 54u + 300000 * 4);
    for (uint32_t k = 0; k < 300000; ++k) {
        uint32_t v;
        std::memcpy(&v, &b[54 + size_t(k) * 4], 4);
        // File row 0 holds image row 299999, and file row 299999 holds image row 0.
        ASSERT_EQ(v, 300000 - 1 - k) << k;
    }
}

TEST(BitmapFile, ImageWithoutPixelsIsRefused) {
    // Create is not called, so there are no pixels to write.
    DibImage image;
    std::string path = (std::filesystem::temp_directory_path() / "zelvan-none.bmp").string();
    EXPECT_FALSE(WriteBitmapFile(path, image).ok());
    EXPECT_FALSE(std::filesystem::exists(path));
}
