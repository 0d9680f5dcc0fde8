#pragma once

#include <cstdint>

#include "kernel_step.h"
#include "pixel_data.h"

// The derivative of the orbit beside its steps, written once for every number type T the data
// kernels run on (plain doubles and vector lanes alike), so that all of them perform the same
// operations in the same order, as kernel_step.h does for the steps themselves.

// |z|^2 from which the orbit has reached kDataEscapeRadius.
inline constexpr double kDataEscapeNorm = kDataEscapeRadius * kDataEscapeRadius;
// The steps an orbit may take past the disc of radius 2 before reaching kDataEscapeRadius.
// From |z| >= 2 a degree of 2 or more takes a few steps unless the constant is large or the
// point lies on the real axis a rounding away from -2 (whose orbit creeps away from 2 by a
// factor of four a step); an orbit that still has not arrived after these has no smooth value.
inline constexpr uint32_t kDataContinuationSteps = 64;

// z' <- P z^(P-1) z' + add, from the z before its step: the derivative with respect to the
// Mandelbrot kind's point, whose add is the derivative of the point itself (1, or the size of a
// pixel for a derivative per pixel). The Julia kind's derivative with respect to the start has
// no add.
template <int P, bool Julia, typename T>
[[gnu::always_inline]] inline void DerivativeStep(T& dRe, T& dIm, const T& re, const T& im,
                                                  const T& add) {
    T wRe = dRe, wIm = dIm;  // z' z^(P-1), then times P
    for (int k = 1; k < P; ++k) {
        const T nre = wRe * re - wIm * im;
        wIm = wIm * re + wRe * im;
        wRe = nre;
    }
    if constexpr (P > 1) {
        wRe = wRe * double(P);
        wIm = wIm * double(P);
    }
    if constexpr (Julia) {
        dRe = wRe;
    } else {
        dRe = wRe + add;
    }
    dIm = wIm;
}

// One step of the orbit and its derivative, r2 and i2 the squares of the old z, renewed for
// the new one.
template <int P, bool Julia, typename T>
[[gnu::always_inline]] inline void DataStep(T& re, T& im, T& r2, T& i2, T& dRe, T& dIm,
                                            const T& cRe, const T& cIm, const T& add) {
    DerivativeStep<P, Julia>(dRe, dIm, re, im, add);
    KernelStep<P>(re, im, r2, i2, cRe, cIm);
    r2 = re * re;
    i2 = im * im;
}

// An escaped orbit where its data is taken: z and z' at step m, and for degree 1 the z before.
struct EscapedOrbit {
    double re, im, dRe, dIm;
    double prevRe, prevIm;
    uint32_t m;
    bool arrived;  // whether |z| reached kDataEscapeRadius (degree 1: always)
};

// Goes on from the first z outside the disc of radius 2, at step m, to kDataEscapeRadius
// (degree 1 stays: see data_finish.h), at most kDataContinuationSteps steps; prev is the z
// before the escape.
template <int P, bool Julia>
inline EscapedOrbit ContinueOrbit(double re, double im, double dRe, double dIm, double prevRe,
                                  double prevIm, double cRe, double cIm, double add, uint32_t m) {
    double r2 = re * re, i2 = im * im;
    uint32_t k = 0;
    if constexpr (P > 1) {
        for (; k < kDataContinuationSteps && !(r2 + i2 >= kDataEscapeNorm); ++k)
            DataStep<P, Julia>(re, im, r2, i2, dRe, dIm, cRe, cIm, add);
    }
    return {re, im, dRe, dIm, prevRe, prevIm, m + k, P == 1 || r2 + i2 >= kDataEscapeNorm};
}
