#pragma once

#include <cstdint>
#include <vector>

#include "fractal_view.h"

// Every pixel's count of view's image, rows from the top: the counts its image is coloured
// from, sampled and counted as the render worker does (a record's by the same row kernels,
// a deep view's by the deep renderer). threads 0 is one per hardware thread. None when
// memory cannot hold a deep view's reference orbits.
std::vector<uint32_t> ViewCounts(const FractalView& view, int threads);
