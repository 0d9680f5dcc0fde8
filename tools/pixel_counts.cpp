/*
 * Checks that per-pixel counts fit in memory and writes them out in blocks with a fixed byte
 * order.
 */
#include "pixel_counts.h"

#include <algorithm>

#include "system_memory.h"

bool CountsFit(int32_t width, int32_t height) {
    // Multiplied in 64 bits: 40000 x 40000 x 4 is 6.4 billion, past what 32 bits hold.
    return uint64_t(width) * uint64_t(height) * 4 <= PhysicalMemory() / 2;
}

FileResult WriteCounts(AtomicFileWriter& writer, const std::vector<uint32_t>& counts) {
    // In blocks, whatever the machine's byte order.
    constexpr size_t kBlock = 16384;
    std::vector<uint8_t> bytes;
    for (size_t first = 0; first < counts.size(); first += kBlock) {
        const size_t n = std::min(kBlock, counts.size() - first);
        bytes.resize(4 * n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t v = counts[first + i];
            // Lowest byte first: 0x01020304 becomes 04 03 02 01.
            for (size_t b = 0; b < 4; ++b)
                bytes[4 * i + b] = uint8_t(v >> (8 * b));
        }
        if (FileResult result = writer.Write(bytes.data(), bytes.size()); !result.ok())
            return result;
    }
    return {};
}
