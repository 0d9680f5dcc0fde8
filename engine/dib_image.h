#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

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

// A 32-bit bottom-up bitmap: pixels 0x00RRGGBB, rows width pixels long without padding,
// image row y (from the top) stored as memory row height - 1 - y.
class DibImage {
  public:
    DibImage() = default;
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;
    DibImage(DibImage&&) = default;
    DibImage& operator=(DibImage&&) = default;

    // Allocates a black image. Returns false, leaving the image empty, when the size is
    // below 1, too large for a bitmap file, or more than half the machine's memory.
    bool Create(int32_t width, int32_t height);
    void Release();

    bool IsValid() const { return bits != nullptr; }
    int32_t Width() const { return header ? header->biWidth : 0; }
    int32_t Height() const { return header ? header->biHeight : 0; }
    size_t PixelCount() const { return size_t(Width()) * size_t(Height()); }

    // Image row y counted from the top.
    uint32_t* Row(int32_t y) { return bits.get() + size_t(Height() - 1 - y) * size_t(Width()); }
    const uint32_t* Row(int32_t y) const {
        return bits.get() + size_t(Height() - 1 - y) * size_t(Width());
    }
    uint32_t& Pixel(int32_t x, int32_t y) { return Row(y)[x]; }
    uint32_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }

    struct FreeDeleter {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    // Both null when there is no image.
    std::unique_ptr<BitmapInfoHeader> header;
    std::unique_ptr<uint32_t[], FreeDeleter> bits;
};

// Every pixel set to a 0x00BBGGRR colour (the window colour, say).
void FillBackground(DibImage& image, uint32_t colorref);
