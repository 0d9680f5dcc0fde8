#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dib_image.h"
#include "fractal_view.h"

// Thumbnails for the desktop's file managers: zelvan-render --thumbnail SIZE IN OUT.png.
// A thumbnail is the view at SIZE pixels along its longest side, keeping its shape. It must
// come quickly whatever the view: its limit is capped, and the computation, on one thread,
// gives up between rows when it runs past its time and starts again with a lower limit.

// The most iterations a thumbnail's pixel takes.
inline constexpr uint32_t kThumbnailMaxLimit = 20000;
// The lowest limit a thumbnail is computed with; that try runs to its end.
inline constexpr uint32_t kThumbnailMinLimit = 64;
// The longest side a thumbnail may ask for.
inline constexpr int32_t kThumbnailMaxSize = 2048;

// One computation of the thumbnail: its limit, and how long after the thumbnail's start it
// gives up (none for the last).
struct ThumbnailTry {
    uint32_t limit = 0;
    std::optional<std::chrono::milliseconds> giveUpAfter;
};

// The tries for a view of that limit: the limit capped at kThumbnailMaxLimit with a second,
// then an eighth of the limit before by half the time left each, down to the try at
// kThumbnailMinLimit (or the view's own limit when it is lower), which runs to its end.
// Every try but the last has given up before 2 s.
std::vector<ThumbnailTry> ThumbnailTries(uint32_t limit);

// The view at size pixels along its longest side, its shape kept.
FractalView ThumbnailView(const FractalView& view, int32_t size);

// Computes the tries of view in turn into image, on one thread, until one completes; returns
// the view that the image shows (the last try's limit).
FractalView RenderThumbnail(const FractalView& view, const std::vector<ThumbnailTry>& tries,
                            DibImage& image);

// The command: args are SIZE IN OUT after "--thumbnail". Writes OUT as a PNG carrying the
// view computed; returns the exit status, messages going to err.
int RunThumbnailCommand(const std::vector<std::string>& args, std::ostream& err);
