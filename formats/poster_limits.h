#pragma once

#include <cstdint>

// The longest side of a poster, that of a description.
inline constexpr int32_t kMaxPosterSide = 32767;
// The most samples a side of one pixel of an exported image can average.
inline constexpr int32_t kMaxSupersample = 8;
