#pragma once

#include <atomic>
#include <cstdint>

#include "dib_image.h"
#include "fractal_view.h"
#include "render_worker.h"

// Computes every row of image (which must exist at the view's size) from view, a record or
// a deep view, on up to `threads` threads of the shared pool, and returns when it is done:
// the one way a view becomes an image, for posters, videos and zelvan-render alike.
// rowsDone, when given, counts the complete rows from the top as they are finished, for a
// progress shown from another thread. Returns the steps a plain iteration of every pixel
// takes.
uint64_t RenderView(const FractalView& view, DibImage& image, int threads = kAllThreads,
                    std::atomic<int32_t>* rowsDone = nullptr);
