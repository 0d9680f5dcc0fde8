#pragma once

#include "fractal_params.h"

class QPainter;

// Draws the orbit of the point a over the image as a polyline in image coordinates: white
// while it stays inside, red from the segment that ends at the first point outside. Only
// the orbit's own segments are drawn, up to the image's edge; a segment with an end that has
// overflowed to infinity or NaN is left out.
void DrawOrbit(QPainter& painter, const FractalParams& p, ComplexPoint a);
