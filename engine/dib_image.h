#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

// A 32-bit image: pixels 0x00RRGGBB (bytes B, G, R, 0 in memory, as QImage's RGB32, the
// bitmap file's pixels and the video frames hold them), rows top-down, each width pixels
// long without padding.
class DibImage {
  public:
    DibImage() = default;
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;
    // A moved-from image is empty.
    DibImage(DibImage&& other) noexcept { *this = std::move(other); }
    DibImage& operator=(DibImage&& other) noexcept {
        bits = std::move(other.bits);
        m_nWidth = std::exchange(other.m_nWidth, 0);
        m_nHeight = std::exchange(other.m_nHeight, 0);
        return *this;
    }

    // Allocates a black image. Returns false, leaving the image empty, when the size is
    // below 1, too large for a bitmap file (4 GiB of pixels), or more than half the
    // machine's memory.
    bool Create(int32_t width, int32_t height);
    void Release();

    bool IsValid() const { return bits != nullptr; }
    int32_t Width() const { return m_nWidth; }
    int32_t Height() const { return m_nHeight; }
    size_t PixelCount() const { return size_t(Width()) * size_t(Height()); }

    // Image row y counted from the top.
    uint32_t* Row(int32_t y) { return bits.get() + size_t(y) * size_t(m_nWidth); }
    const uint32_t* Row(int32_t y) const { return bits.get() + size_t(y) * size_t(m_nWidth); }
    uint32_t& Pixel(int32_t x, int32_t y) { return Row(y)[x]; }
    uint32_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }

    struct FreeDeleter {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    // Null when there is no image.
    std::unique_ptr<uint32_t[], FreeDeleter> bits;

  private:
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};

// Every pixel set to one 0x00RRGGBB colour (the window colour, say).
void FillBackground(DibImage& image, uint32_t pixel);
