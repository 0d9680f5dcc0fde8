#pragma once

#include <cstdint>

#include "deep_view.h"
#include "fractal_params.h"
#include "fractal_view.h"

class QPainter;

// Draws the orbit of the point a over the image as a polyline in image coordinates: white
// while it stays inside, red from the segment that ends at the first point outside. Only
// the orbit's own segments are drawn, up to the image's edge; a segment with an end that has
// overflowed to infinity or NaN is left out.
void DrawOrbit(QPainter& painter, const FractalParams& p, ComplexPoint a);
// The same for the sample of pixel (j, r) of a deep view: the orbit iterated in full
// precision and placed in the image's pixels.
void DrawDeepOrbit(QPainter& painter, const DeepView& view, int32_t j, int32_t r);
// The orbit of the sample of pixel (j, r) of view, iterated as the view computes its image:
// in doubles, or in full precision for a deep view.
void DrawOrbitOfPixel(QPainter& painter, const FractalView& view, int32_t j, int32_t r);
