#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "exr_file.h"
#include "file_result.h"
#include "fractal_view.h"
#include "image_encoder.h"
#include "poster_limits.h"
#include "render_worker.h"

// The poster of a view: its window at width x height pixels, each pixel the average of
// samples x samples points.
//
// Sampling. Like an image of that size, row r (from the top) is sampled at its lower edge,
// im = y1 + (height - 1 - r) (y2 - y1) / height, and column j at its left edge,
// re = x1 + j (x2 - x1) / width. With samples = N, pixel (j, r) averages the N x N points
// N j + s, N r + t (s, t = 0 .. N - 1) of the image of N width x N height pixels: points
// s / N of a pixel right of its left edge and (N - 1 - t) / N above its lower edge, evenly
// inside it; each 8-bit channel is the mean of the N x N samples rounded to the nearest.
//
// Bands. The poster is computed in bands of whole rows, so that a poster larger than
// memory streams to its file. Each band is an image of its own, BandParams, that the
// renderer computes as it computes any image: the band's window spans the rows it holds,
// its lower and upper edges being the edges of those rows in the whole image,
// y1 + n (y2 - y1) / (N height) for the count n of sample rows below them, exactly y1 and
// y2 at the poster's bottom and top. The columns are the whole image's. Inside a band the
// renderer carries the imaginary part down from the band's own top row, so a row's
// sampling point can differ from that of one image of the whole size in the last bits; a
// poster in one band is exactly the image of the view at N width x N height, averaged.
//
// A deep view's poster keeps the view's real extent, its imaginary extent following the
// poster's shape; its bands are views of their own too, DeepBandView.
struct PosterJob {
    FractalView view;  // passes Problem
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    int threads = kAllThreads;
};

// The band of rows first .. first + count - 1 at samples x samples points a pixel: a view
// of samples width x samples count pixels, a record's or a deep one as the job's view is.
// Its width can exceed the side limit of a description, which the renderer does not need.
FractalView BandView(const PosterJob& job, int32_t first, int32_t count);
// The same band of a record's poster.
FractalParams BandParams(const PosterJob& job, int32_t first, int32_t count);
// A deep view's poster: the view of all its sample points, samples width x samples height
// of them, and the sample rows first .. first + count - 1 of it as a view of their own: its
// centre moved exactly by whole half pixels, so that its points are those of the whole
// view's rows but for the rounding of their offsets from the centre.
DeepView DeepPosterSamples(const PosterJob& job);
DeepView DeepBandView(const DeepView& whole, int32_t first, int32_t count);

// The rows of a band at the given width: as many as keep a band's samples within a fixed
// budget of memory (at least one).
int32_t BandRows(int32_t width, int32_t samples);

// Writes the rows of a band of the poster, width pixels each, to the encoder: points holds
// the band's sample rows from the top, width x samples points each. With samples > 1 each
// pixel is the mean of its samples x samples points, each 8-bit channel rounded to the
// nearest.
FileResult WriteBand(const uint32_t* points, int32_t width, int32_t rows, int32_t samples,
                     ImageEncoder& encoder);

// Computes the poster band by band into the encoder, row by row from the top, each band
// coloured by the view's colouring; progress (may be empty) is told the rows done after
// each band. Returns in *iterations the steps a plain iteration of every sample takes. A
// histogram colouring counts each band's pixels apart.
FileResult RenderPoster(const PosterJob& job, ImageEncoder& encoder,
                        const std::function<void(int32_t rowsDone)>& progress,
                        uint64_t* iterations);
// The same into an OpenEXR file, each band with the data of its pixels; one sample a pixel.
FileResult RenderExrPoster(const PosterJob& job, ExrFileWriter& writer,
                           const std::function<void(int32_t rowsDone)>& progress,
                           uint64_t* iterations);
