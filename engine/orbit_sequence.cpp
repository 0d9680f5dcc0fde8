#include "orbit_sequence.h"

Orbit ComputeOrbit(const FractalParams& p, ComplexPoint a) {
    const uint32_t n = MaxIterations(p.quality);
    Orbit orbit{{}, n};
    orbit.points.reserve(n);
    ComplexPoint z = p.isJulia ? a : ComplexPoint{0.0, 0.0};
    const ComplexPoint k = p.isJulia ? ComplexPoint{p.juliaRe, p.juliaIm} : a;
    for (uint32_t i = 0; i < n; ++i) {
        orbit.points.push_back(z);
        const ComplexPoint w = z;
        for (uint32_t m = 1; m < p.exponent; ++m) {
            z = {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
        }
        z = {z.re + k.re, z.im + k.im};
        // The pen turns red at the first value not below 4 (NaN included); the point it
        // belongs to is the next one drawn.
        if (orbit.firstOutside == n && !(z.re * z.re + z.im * z.im < 4.0))
            orbit.firstOutside = i + 1;
    }
    return orbit;
}
