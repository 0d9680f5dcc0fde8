#pragma once

#include "fractal_params.h"

// The default description with its kernel selected.
FractalParams DefaultParams();

// Stores in p.kernel the kernel of p's exponent and kind; leaves it unchanged for an
// exponent outside 1 .. 10.
void SelectKernel(FractalParams& p);

// The kernel of exponent 1 .. 10 and kind, from the same table SelectKernel uses.
IterationKernel KernelFor(uint32_t exponent, bool julia);
