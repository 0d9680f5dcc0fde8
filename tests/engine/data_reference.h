#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>

#include "fractal_params.h"
#include "pixel_data.h"

// The data of a point computed the slow and obvious way, in long double complex arithmetic,
// for comparison with the data kernels.
struct ReferenceData {
    uint32_t count = 0;
    bool escaped = false;
    bool arrived = false;   // reached kDataEscapeRadius within the steps a kernel takes
    long double nu = 0;     // count + fraction
    long double phase = 0;  // of z_m, or of the last z
    std::complex<long double> estimate;  // ln|z_m| z_m / z_m' / pixel
};

// z^p.
inline std::complex<long double> Power(std::complex<long double> z, uint32_t p) {
    std::complex<long double> w = 1;
    for (uint32_t k = 0; k < p; ++k)
        w *= z;
    return w;
}

// From an escaped z and its derivative (with respect to the point) at step m = count + 1 on,
// for exponents 2 and more.
inline void ContinueReference(ReferenceData& out, std::complex<long double> z,
                              std::complex<long double> d, std::complex<long double> c, uint32_t p,
                              bool julia, uint32_t m, long double pixel) {
    for (int k = 0; k < 64 && std::abs(z) < kDataEscapeRadius; ++k, ++m) {
        d = (long double)(p)*Power(z, p - 1) * d + (julia ? 0.0L : 1.0L);
        z = Power(z, p) + c;
    }
    out.arrived = std::abs(z) >= kDataEscapeRadius;
    const long double lnAbs = std::log(std::abs(z));
    out.nu = m + 1 -
             std::log(lnAbs / std::log((long double)kDataEscapeRadius)) / std::log((long double)p);
    out.phase = std::arg(z);
    out.estimate = z / d * lnAbs / pixel;
}

inline ReferenceData ReferencePointData(const FractalParams& p, double re, double im,
                                        uint32_t maxIter, double pixel) {
    const bool julia = p.isJulia != 0;
    std::complex<long double> z = julia ? std::complex<long double>(re, im) : 0.0L;
    const std::complex<long double> c =
        julia ? std::complex<long double>(p.juliaRe, p.juliaIm) : std::complex<long double>(re, im);
    std::complex<long double> d = julia ? 1.0L : 0.0L;
    ReferenceData out;
    for (uint32_t n = 0; n < maxIter; ++n) {
        const std::complex<long double> previous = z;
        d = (long double)(p.exponent) * Power(z, p.exponent - 1) * d + (julia ? 0.0L : 1.0L);
        z = Power(z, p.exponent) + c;
        if (std::norm(z) >= 4) {
            out.count = n;
            out.escaped = true;
            if (p.exponent == 1) {
                // The share of the last step at which |z|^2, linear in the step, reaches 4.
                const long double a = std::norm(previous), b = std::norm(z);
                const long double s = std::clamp((4 - a) / (b - a), 0.0L, 1.0L);
                out.arrived = true;
                out.nu = n + 1 + s;
                out.phase = std::arg(z);
                out.estimate = z / d * std::log(std::abs(z)) / (long double)pixel;
            } else {
                ContinueReference(out, z, d, c, p.exponent, julia, n + 1, pixel);
            }
            return out;
        }
    }
    out.count = maxIter;
    out.phase = std::arg(z);
    return out;
}
