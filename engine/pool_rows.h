#pragma once

#include <cstdint>
#include <functional>

// Calls row(r) for every r from first to end - 1 on up to `threads` helpers of the shared
// render pool (kAllThreads: every one), several rows at a time in any order, and returns
// when all are done: for work on a finished image that splits by rows (colouring it again,
// say). The calling thread waits, so it must not be one of the pool's helpers.
void ForEachRowOnPool(int32_t first, int32_t end, int threads,
                      const std::function<void(int32_t)>& row);
