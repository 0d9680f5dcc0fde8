#pragma once

#include <cstdint>

#include "fractal_params.h"

// Vector kernels: the counts of a whole row of points at once, several points per
// instruction, each lane performing exactly the operations of the plain kernel in the same
// order, so that every count equals the one the plain kernel gives for the point.

// The instruction sets the row kernels exist for.
enum class VectorIsa { kSse2, kAvx2 };

// Counts the points (re[j], im), j = 0 .. count - 1, up to maxIter as the plain kernel of
// the same exponent and kind would, and stores palette[count] in out[j]. Reads p's juliaRe
// and juliaIm for the Julia kind; palette has maxIter + 1 entries. Returns the steps the plain
// kernel takes for these points, an escape counting the step that left the disc, however few the
// row kernel needed (an orbit proven to cycle is not followed to its end).
using RowKernel = uint64_t (*)(const FractalParams& p, uint32_t maxIter, const double* re,
                               double im, int32_t count, const uint32_t* palette, uint32_t* out);

// Where a data row kernel puts a row's data (pixel_data.h): the rows of the planes, and the
// size of a pixel for the distance estimate.
struct RowData {
    uint32_t* count;
    float* fraction;
    float* phase;
    float* deRe;
    float* deIm;
    double pixel;
};

// The row kernel with the data: the colours and steps of RowKernel, and every point's count
// and data as the plain data kernel of the same exponent and kind gives them (data_kernels.h).
using RowDataKernel = uint64_t (*)(const FractalParams& p, uint32_t maxIter, const double* re,
                                   double im, int32_t count, const uint32_t* palette, uint32_t* out,
                                   const RowData& data);

// Whether this processor runs the instruction set.
bool IsaSupported(VectorIsa isa);
// The widest instruction set this processor runs.
VectorIsa BestVectorIsa();

// The row kernel of exponent 1 .. 10 and kind for an instruction set, which must be
// supported.
RowKernel RowKernelFor(uint32_t exponent, bool julia, VectorIsa isa);
// The same for the data row kernels.
RowDataKernel RowDataKernelFor(uint32_t exponent, bool julia, VectorIsa isa);
