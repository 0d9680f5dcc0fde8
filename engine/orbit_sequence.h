#pragma once

#include <cstddef>
#include <vector>

#include "fractal_params.h"

// The orbit of the point a: z(0) .. z(n - 1) of the recurrence, n = MaxIterations(quality),
// with the index of the first point that left the circle of radius 2 (n when none did).
// The loop does not stop at the escape: the points after it grow, overflow to infinity and
// become NaN.
struct Orbit {
    std::vector<ComplexPoint> points;
    size_t firstOutside;
};
Orbit ComputeOrbit(const FractalParams& p, ComplexPoint a);
