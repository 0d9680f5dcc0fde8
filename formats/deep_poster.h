#pragma once

#include <cstdint>
#include <functional>

#include "deep_view.h"
#include "file_result.h"
#include "image_encoder.h"

// The poster of a deep view, as formats/poster.h makes those of records: the view at
// width x height pixels (its real extent kept, its imaginary extent following the new
// shape), each pixel the average of samples x samples points of the view at samples width x
// samples height, computed in bands of whole rows that stream to the encoder.
struct DeepPosterJob {
    DeepView view;  // passes DeepViewProblem
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    int threads = 0;  // kDeepAllThreads
};

// The view of all the poster's sample points, samples width x samples height of them.
DeepView DeepPosterSamples(const DeepPosterJob& job);
// The rows first .. first + count - 1 of the view `whole` as a view of their own: its centre
// moved exactly by whole half pixels, so that its points are those of the whole view's rows
// but for the rounding of their offsets from the centre (a band of records' posters, too,
// can sample a row in the last bits apart from one image of the whole size). A poster in
// one band is the image of the view at samples width x samples height, averaged.
DeepView DeepBandView(const DeepView& whole, int32_t first, int32_t count);

// Computes the poster band by band into the encoder, row by row from the top; progress (may
// be empty) is told the rows done after each band. Returns in *iterations the steps a plain
// iteration of every sample takes.
FileResult RenderDeepPoster(const DeepPosterJob& job, ImageEncoder& encoder,
                            const std::function<void(int32_t rowsDone)>& progress,
                            uint64_t* iterations);
