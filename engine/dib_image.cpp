#include "dib_image.h"

#include <algorithm>
#include <new>

#include <unistd.h>

#include "palette.h"

static uint64_t PhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0)
        return UINT64_MAX;
    return uint64_t(pages) * uint64_t(size);
}

bool DibImage::Create(int32_t width, int32_t height) {
    Release();
    if (width < 1 || height < 1)
        return false;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
    if (bytes > 0xFFFFFFFFull)
        return false;  // biSizeImage is 32 bits
    // The system would promise more memory than it has and then thrash filling it: an image
    // is refused beyond half of the machine's memory.
    if (bytes > PhysicalMemory() / 2)
        return false;
    auto h = std::unique_ptr<BitmapInfoHeader>(new (std::nothrow) BitmapInfoHeader);
    if (!h)
        return false;
    h->biWidth = width;
    h->biHeight = height;
    h->biSizeImage = uint32_t(bytes);
    // calloc hands out zeroed pages lazily, so a large image costs nothing until drawn.
    auto* p = static_cast<uint32_t*>(std::calloc(size_t(width) * size_t(height), 4));
    if (!p)
        return false;
    header = std::move(h);
    bits.reset(p);
    return true;
}

void DibImage::Release() {
    bits.reset();
    header.reset();
}

void FillBackground(DibImage& image, uint32_t colorref) {
    if (!image.IsValid())
        return;
    std::fill_n(image.bits.get(), image.PixelCount(), ColorrefToPixel(colorref));
}
