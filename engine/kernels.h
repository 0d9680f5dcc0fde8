#pragma once

#include "fractal_params.h"

// Counts the steps the point (re, im) survives before it leaves the disc of radius 2,
// 0 .. maxIter: the orbit of 0 under z^p + (re, im) for the Mandelbrot set, that of (re, im)
// under z^p + c with p's constant c for a Julia set.
using IterationKernel = uint32_t (*)(const FractalParams& p, double re, double im,
                                     uint32_t maxIter);

// The default description.
FractalParams DefaultParams();

// The plain kernel of exponent 1 .. 10 and kind.
IterationKernel KernelFor(uint32_t exponent, bool julia);
// The plain kernel of p's exponent (1 .. 10) and kind.
inline IterationKernel KernelOf(const FractalParams& p) {
    return KernelFor(p.exponent, p.isJulia != 0);
}
