#pragma once

#include <QPoint>
#include <vector>

#include "fractal_params.h"

class QPainter;

// The orbit of the point a: z(0) .. z(n - 1) of the recurrence, with the index of the first
// point that left the circle of radius 2 (n when none did).
struct Orbit {
    std::vector<ComplexPoint> points;
    size_t firstOutside;
};
Orbit ComputeOrbit(const FractalParams& p, ComplexPoint a);

// Draws the orbit over the image as a polyline in image coordinates: white while it stays
// inside, red from the segment that ends at the first point outside.
void DrawOrbit(QPainter& painter, const FractalParams& p, ComplexPoint a);
