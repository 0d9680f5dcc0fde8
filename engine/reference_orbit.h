#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "deep_complex.h"
#include "mp_real.h"

// Points of an orbit computed in full precision and kept as doubles.
struct OrbitPoints {
    std::vector<CxD> z;
    // |Z|^2 - 4 of each point, rounded once from the full-precision value: a pixel whose
    // orbit runs close to the reference's decides its escape from it as exactly as the
    // difference allows, also where the reference runs along the circle |Z| = 2.
    std::vector<double> excess;
    // What each point's doubles leave out of its full-precision value, rounded: with them the
    // points hold about 106 bits, for the pixels whose counts turn on more than doubles hold.
    std::vector<CxD> low;
    mpfr_prec_t bits = 0;  // the precision the orbit was computed in
};

// How the pixels around an orbit differ from it: by `pixel` in their parameter c (the
// Mandelbrot set) or in their start (Julia sets), from its point `first` on: 1 for the
// Mandelbrot set, whose Z(1) is c; 0 for a Julia set's own orbit; 1 for the orbit of 0 that
// a Julia set's pixels are rebased onto, which they join at Z(1) = c.
struct OrbitSpread {
    FloatExp pixel;
    uint32_t first = 0;
    bool parameter = false;
    // End the orbit where it comes back to the critical point 0 (see ComputeReferenceOrbit).
    bool lock = true;
};

// The orbit Z(0) = start, Z(n+1) = Z(n)^exponent + c, iterated in at least `bits` bits:
// Z(0) .. Z(N), N the first index with |Z(N)| >= kOrbitEnd, or maxIter, or (when the
// spread's lock is set) the first index N >= 1 where Z(N) is 0 as far as the pixels can tell,
// far below their differences there (a minibrot's nucleus, after its period): the pixels,
// which go on from the start of the critical orbit where an orbit ends, then take exactly the
// steps they would along it, and one period is all the orbit keeps at any limit. The orbit
// goes on past |Z| = 2: a pixel near a reference that only just escapes (or stays on the
// circle, as the orbit of -2 does) follows it for as long as it stays itself.
// The bits also keep the rounding of every point far below the differences of the pixels
// around it, which shrink where the orbit passes near the critical point 0 (the derivative
// of z^p vanishes there): when they fall below what `bits` hold, the orbit is computed
// again in more, up to twice as many.
// The stop flag is read every few hundred steps; returns false, with an incomplete orbit,
// when it was set, or when the orbit would keep more than mostPoints points.
inline constexpr double kOrbitEnd = 65536.0;

bool ComputeReferenceOrbit(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                           const MpReal& cIm, uint32_t exponent, uint32_t maxIter, mpfr_prec_t bits,
                           const OrbitSpread& spread, const std::atomic<bool>& stop,
                           OrbitPoints& orbit, size_t mostPoints = SIZE_MAX);

// How many of orbit's first points, as ComputeReferenceOrbit gave them, it gives again for the
// same start, c, exponent and limit from `bits` with another spread and memory: all of them, or
// fewer where these pixels end the orbit sooner, when orbit was computed in `bits` and keeps the
// rounding of every point far enough below these pixels' differences (the computation's first
// try then takes the very same points); 0 when it would give others, or where the points
// cannot tell. Walks the points in doubles only.
size_t ReferencePointsServed(const OrbitPoints& orbit, uint32_t exponent, uint32_t maxIter,
                             mpfr_prec_t bits, const OrbitSpread& spread, size_t mostPoints);
