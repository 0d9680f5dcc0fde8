#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "dib_image.h"
#include "fractal_view.h"
#include "pixel_data.h"
#include "render_worker.h"

// Computes every row of image from view as RenderImage does, coloured by the view's
// colouring: when that needs the data of the pixels, or data is given, the data is kept
// (in data, allocated here at the image's size, or in a buffer of its own) and the image
// coloured from it. Returns the iteration steps, or nothing, leaving the image as it was,
// when memory cannot hold the data or a deep view's reference orbits.
std::optional<uint64_t> RenderColoured(const FractalView& view, DibImage& image,
                                       int threads = kAllThreads,
                                       std::atomic<int32_t>* rowsDone = nullptr,
                                       PixelData* data = nullptr);
// Why RenderColoured gave nothing for view: its deep view's reference orbits when they may
// take more than their budget (ReferenceMemoryText), or else `otherwise`.
std::string RenderMemoryText(const FractalView& view, const std::string& otherwise);
