#pragma once

#include <cstdint>
#include <optional>

// The machine's memory in bytes, UINT64_MAX when the system does not say.
uint64_t PhysicalMemory();
// The memory the system can still hand out without swapping (MemAvailable of /proc/meminfo,
// else the machine's memory), or what PretendAvailableMemory set.
uint64_t AvailableMemory();
// For tests: AvailableMemory gives bytes from now on (nothing: the system's figure again).
void PretendAvailableMemory(std::optional<uint64_t> bytes);
