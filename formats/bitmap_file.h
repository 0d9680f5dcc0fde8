#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "atomic_file.h"
#include "dib_image.h"
#include "file_result.h"

// The 40-byte bitmap information header, laid out as in a bitmap file (little-endian).
struct BitmapInfoHeader {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: rows are stored bottom-up
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 32;
    uint32_t biCompression = 0;  // BI_RGB
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 72;
    int32_t biYPelsPerMeter = 72;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

inline constexpr size_t kBitmapFileHeaderSize = 14;
inline constexpr size_t kBitmapHeadersSize = kBitmapFileHeaderSize + sizeof(BitmapInfoHeader);

// The header of uncompressed 32-bit bottom-up pixels of width x height, whose size fits in
// 32 bits.
BitmapInfoHeader BitmapInfoOf(int32_t width, int32_t height);

// The 14-byte file header in front of an image's 40-byte header and pixels; its sizes
// come from the information header's own fields.
std::array<uint8_t, kBitmapFileHeaderSize> EncodeBitmapFileHeader(const BitmapInfoHeader& info);

// Both headers of a bitmap file of width x height, as they open the file.
std::array<uint8_t, kBitmapHeadersSize> EncodeBitmapHeaders(int32_t width, int32_t height);

// Where image row y (from the top) of a width x height bitmap lies among its pixels, in
// pixels: the rows are stored bottom-up.
inline size_t BitmapRowStart(int32_t width, int32_t height, int32_t y) {
    return size_t(height - 1 - y) * size_t(width);
}

// Writes the file header, the information header and the pixels (bottom-up). The image
// must exist.
FileResult WriteBitmap(ByteSink& sink, const DibImage& image);

// Writes image to path as a bitmap file, whole or not at all.
FileResult WriteBitmapFile(const std::string& path, const DibImage& image);
