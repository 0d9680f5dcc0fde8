#pragma once

#include <cstdint>
#include <string>

#include "fractal_params.h"
#include "poster_limits.h"

// The sides asked for with --size: "WxH", or one side with the other empty ("4000x",
// "x3000"), which then follows the window's aspect. 0 stands for the side left out.
struct PosterSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The size in text, or an error message (in French) when it is not one.
std::string ParsePosterSize(const std::string& text, PosterSize& size);

// The height of view's window over its width, whichever way its edges run.
double WindowAspect(const FractalParams& view);

// Both sides of the poster of a window whose height is aspect times its width: those given,
// the missing one from the aspect (rounded to the nearest pixel, at least 1). An error
// message when a side is beyond kMaxPosterSide.
std::string ResolvePosterSize(double aspect, PosterSize size, PosterSize& sides);
