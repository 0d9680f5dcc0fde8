#pragma once

#include <cstdint>

#include "colouring.h"
#include "dib_image.h"
#include "fractal_params.h"
#include "fractal_view.h"
#include "pixel_data.h"
#include "render_worker.h"

// Colours an image from the data its computation kept (pixel_data.h), without computing it
// again, by a colouring's method:
// - palette: the palette of the record (a deep view's palette past a quality's limit), the
//   very colour a computation gives the pixel's count;
// - continuous: the gradient at offset + density x nu, or offset + density x ln nu per log
//   iteration (nu below 1 counts as 1);
// - histogram: the gradient at offset + density x the share of the exterior pixels whose nu
//   is lower (nu_distribution.h);
// - distance: the gradient at offset + density x ln d, d the distance estimate in pixels,
//   whatever the density's unit, so that filaments thinner than a pixel keep their colours
//   at every depth.
// The gradient runs over 0 .. 1 and then again (or backwards, mirrored); a colouring without
// stops takes the default gradient. Points that never escape (count at the limit) take the
// infinite colour, the palette's last entry as the record gives it, or the gradient by the
// angle of their last z (-pi .. pi over one cycle, from the offset).
// Slope shading multiplies any of these colours, interior ones too, by 1 + strength x cos
// of the angle between the light and the distance estimate's direction (the way the
// potential rises, away from the set), so that the set's slopes facing the light brighten
// and those turned away darken; pixels without an estimate stay as they are.
// The record's colour options, as far as a gradient can take them: grey levels turn every
// colour of the gradient into the grey of its OKLab lightness and inversion turns it into
// its complement (0xFFFFFF ^ colour), grey first; the palette method and the infinite colour
// keep the palette's own (grey ramp, inverted hues, the infinite colour of the record).
//
// Each returns false, changing nothing, when data and image are not of one size.

// By the limit of record's quality, on up to `threads` helpers of the render pool.
bool Recolour(const Colouring& colouring, const FractalParams& record, const PixelData& data,
              DibImage& image, int threads = kAllThreads);
// By view's own colouring and its limit.
bool Recolour(const FractalView& view, const PixelData& data, DibImage& image,
              int threads = kAllThreads);
// Rows first .. end - 1 only, for an image shown while it computes: the histogram method
// counts the pixels of rows 0 .. end - 1, so the rows coloured before from fewer rows may
// differ a little from a recolouring of the whole image.
bool RecolourRows(const FractalView& view, const PixelData& data, DibImage& image, int32_t first,
                  int32_t end, int threads = kAllThreads);
