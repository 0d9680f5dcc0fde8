/*
 * Answers how much memory the machine has and how much is still available, letting a pretended
 * figure, shared atomically between threads, override the second.
 */
#include "system_memory.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

std::atomic<uint64_t> g_pretended{0};  // 0: none

}  // namespace

uint64_t PhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0)
        return UINT64_MAX;
    return uint64_t(pages) * uint64_t(size);
}

uint64_t AvailableMemory() {
    // Loaded once, so the value tested is the value returned even if another thread changes it.
    if (const uint64_t pretended = g_pretended.load(); pretended != 0)
        return pretended;
    uint64_t kilobytes = 0;
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long value = 0;
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "MemAvailable: %llu kB", &value) == 1) {
                kilobytes = value;
                break;
            }
        }
        std::fclose(f);
    }
    // A file that cannot be opened or lacks the line leaves 0 here, which selects the fallback.
    return kilobytes > 0 ? kilobytes * 1024 : PhysicalMemory();
}

void PretendAvailableMemory(std::optional<uint64_t> bytes) {
    // Zero means no pretence, so a request for 0 bytes is stored as 1.
    g_pretended.store(bytes ? std::max<uint64_t>(*bytes, 1) : 0);
}
