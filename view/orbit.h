#pragma once

#include <cstdint>

#include "deep_view.h"
#include "fractal_params.h"

class QPainter;

// Draws the orbit of the point a over the image as a polyline in image coordinates: white
// while it stays inside, red from the segment that ends at the first point outside. Only
// the orbit's own segments are drawn, up to the image's edge; a segment with an end that has
// overflowed to infinity or NaN is left out.
void DrawOrbit(QPainter& painter, const FractalParams& p, ComplexPoint a);
// The same for the sample of pixel (j, r) of a deep view: the orbit iterated in full
// precision and placed in the image's pixels.
void DrawDeepOrbit(QPainter& painter, const DeepView& view, int32_t j, int32_t r);
