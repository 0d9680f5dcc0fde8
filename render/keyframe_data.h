#pragma once

#include <atomic>
#include <cstdint>

#include "dib_image.h"
#include "fractal_view.h"
#include "kept_orbit.h"
#include "pixel_data.h"

// How a keyframe is computed and coloured: the one place each is done, for the keyframes
// and for the frames assembled from them.

// Computes view into data (every plane at the view's size) and its colours into image
// (made at that size), by the view's colouring. rowsDone, when given, counts the complete
// rows from the top, for a progress shown from another thread; iterations gets the steps a
// plain iteration takes. kept, when given, holds the reference orbits of the keyframe computed
// before (its neighbour shares its centre), which serve this one where they can, and keeps
// this one's (RenderImage). False, with nothing computed, when memory cannot hold the data and
// the image, or a deep view's reference orbits.
bool RenderKeyframeData(const FractalView& view, PixelData& data, DibImage& image, int threads,
                        std::atomic<int32_t>* rowsDone, uint64_t* iterations,
                        KeptOrbits* kept = nullptr);

// The colours of a keyframe's data, of view's size, into image (made at that size), by the
// view's colouring, as its own image has them. False when memory cannot hold the image.
bool ColourKeyframe(const FractalView& view, const PixelData& data, DibImage& image);

// The bytes computing and writing one keyframe of view takes at most.
uint64_t KeyframeBytes(const FractalView& view);
