#include "dib_image.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <sys/mman.h>

#include "system_memory.h"

bool DibImage::Create(int32_t width, int32_t height) {
    Release();
    if (width < 1 || height < 1)
        return false;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
    if (bytes > 0xFFFFFFFFull)
        return false;  // a bitmap file's size of its pixels is 32 bits
    // The system would promise more memory than it has and then thrash filling it: an image
    // is refused beyond half of the machine's memory.
    if (bytes > PhysicalMemory() / 2)
        return false;
    // calloc hands out zeroed pages lazily, so a large image costs nothing until drawn.
    auto* p = static_cast<uint32_t*>(std::calloc(size_t(width) * size_t(height), 4));
    if (!p)
        return false;
    // Large images in huge pages where the system offers them: touching a page costs far
    // more than writing it, and one huge page stands for 512 small ones.
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHugePage - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    bits.reset(p);
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

void DibImage::Release() {
    bits.reset();
    m_nWidth = 0;
    m_nHeight = 0;
}

void FillBackground(DibImage& image, uint32_t pixel) {
    if (!image.IsValid())
        return;
    uint32_t* const bits = image.bits.get();
    const size_t count = image.PixelCount();
    // A large new image is filled by several threads: the first touch of its pages, which
    // the system hands out one at a time, costs far more than the writes.
    constexpr size_t kPixelsPerThread = 1 << 19;
    const size_t threads = std::clamp<size_t>(count / kPixelsPerThread, 1,
                                              std::max(1u, std::thread::hardware_concurrency()));
    auto fill = [=](size_t part) {
        std::fill(bits + count * part / threads, bits + count * (part + 1) / threads, pixel);
    };
    std::vector<std::thread> helpers;
    for (size_t part = 1; part < threads; ++part)
        helpers.emplace_back(fill, part);
    fill(0);
    for (std::thread& helper : helpers)
        helper.join();
}
