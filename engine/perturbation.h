#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "bla_table.h"
#include "data_kernels.h"
#include "deep_complex.h"
#include "reference_orbit.h"
#include "row_kernels.h"

// One reference orbit with its approximation tables.
struct ReferenceOrbit {
    OrbitPoints points;            // see ComputeReferenceOrbit
    BlaTable<double> bla;          // for differences doubles hold
    BlaTable<FloatExp> blaScaled;  // for differences below what doubles hold
};

// What every pixel of one image shares.
struct PerturbationSetup {
    uint32_t exponent = 2;
    uint32_t maxIter = 1;
    bool julia = false;
    // Pixels lie whole numbers of half pixels from the reference point.
    FloatExp halfPixel;
    bool approximation = true;  // take the bilinear runs of the tables
    // Differences may fall below what doubles hold (images below about 1e-120 wide): they
    // are then carried as FloatExp until they grow.
    bool scaled = false;
    // Read every so many steps of a pixel, when not null: once set, the pixel ends at once
    // with a count that means nothing, so that a stop never waits for a long orbit.
    const std::atomic<bool>* stop = nullptr;
    // The orbit pixels start on: of the reference point (z -> z^p + c from the reference's
    // parameter for the Mandelbrot set, from the reference point for Julia sets).
    const ReferenceOrbit* primary = nullptr;
    // The orbit of the critical point 0, which a difference is rebased onto when the pixel's
    // orbit comes closer to 0 than to the reference: the primary orbit itself for the
    // Mandelbrot set, the orbit of 0 under the Julia constant for Julia sets.
    const ReferenceOrbit* critical = nullptr;
};

// The count of the point `halfPixels` (re and im, whole numbers below 2^33) half pixels from the
// reference point (its parameter c for the Mandelbrot set, its start z(0) for Julia sets), as
// the kernels count: the first n with |z(n+1)|^2 >= 4, or maxIter.
uint32_t PerturbedCount(const PerturbationSetup& setup, const CxD& halfPixels);

// The counts of the points halfPixels[0 .. count - 1] (a row's), as PerturbedCount gives them,
// several at once in the vector lanes of the instruction set where doubles hold the
// differences. A stop request may leave some of them unwritten.
void PerturbedCounts(const PerturbationSetup& setup, const CxD* halfPixels, int32_t count,
                     uint32_t* counts, VectorIsa isa = BestVectorIsa());

// The same count, and the point's data (pixel_data.h): the derivative per pixel followed
// through every step and every run of the approximation (a run dz -> a dz + b dc takes
// z' -> a z' + b), and the orbit continued in doubles from its escape.
uint32_t PerturbedData(const PerturbationSetup& setup, const CxD& halfPixels, PointData& data);

// Pixels, since the process started, whose counts turned on more than doubles hold (followed
// again in double-doubles), and whose orbits were proven never to escape (which then stop
// early, taking the limit as their count): statistics, which tell which ways pixels took.
struct PerturbationStatistics {
    std::atomic<uint64_t> precise{0};
    std::atomic<uint64_t> provenInterior{0};
};
const PerturbationStatistics& PerturbationSoFar();
