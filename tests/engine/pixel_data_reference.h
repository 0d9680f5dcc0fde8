/*
 * Builds a PixelData to compare other computations with: the kernel supplies each count, and a
 * second orbit in long double supplies phase, fraction and distance estimate. The count decides
 * how long that orbit may run and whether more than the phase is written. The sample points use
 * the same double expressions as ForEachSample, so the data and ReferenceImage describe the same
 * points.
 */
#pragma once

#include <cmath>
#include <complex>

#include "fractal_params.h"
#include "kernels.h"
#include "pixel_data.h"

// The data a computation keeps of p's pixels, the slow way: each count from p's plain kernel
// at the worker's sample points, the rest from the orbit carried on in long double to
// kDataEscapeRadius, with its derivative with respect to the pixel's point.
inline PixelData ReferencePixelData(const FractalParams& p) {
    PixelData data;
    data.Allocate(p.width, p.height);
    const uint32_t limit = MaxIterations(p.quality);
    const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
    const long double pixel = (long double)dx / p.width;
    using Complex = std::complex<long double>;
    // Stepped down by dy per row, not recomputed, so that its rounding matches the worker's;
    // another last bit in im could change a count.
    double t = double(p.height - 1) * dy;
    for (int32_t r = 0; r < p.height; ++r, t -= dy) {
        const double im = (1.0 / double(p.height)) * t + p.y1;
        for (int32_t j = 0; j < p.width; ++j) {
            const double re = (double(j) * (1.0 / double(p.width))) * dx + p.x1;
            const size_t i = data.Index(j, r);
            data.count[i] = KernelOf(p)(p, re, im, limit);
            const Complex point(re, im);
            const Complex c = p.isJulia ? Complex(p.juliaRe, p.juliaIm) : point;
            Complex z = p.isJulia ? point : Complex(0);
            Complex dz = p.isJulia ? Complex(1) : Complex(0);
            uint32_t m = 0;
            // An escaped pixel gets up to 100 steps past the limit to reach the larger radius; an
            // interior one stops at the limit.
            const uint32_t end = data.count[i] < limit ? limit + 100 : limit;
            while (m < end && std::abs(z) < kDataEscapeRadius) {
                // Ends with derivative = p * z^(p-1) and power = z^(p-1): for exponent 2, 2z and
                // z. dz is updated first because it needs the old z.
                Complex power(1), derivative(p.exponent);
                for (uint32_t k = 1; k < p.exponent; ++k)
                    derivative *= z, power *= z;
                dz = derivative * dz + (p.isJulia ? Complex(0) : Complex(1));
                z = power * z + c;
                ++m;
            }
            data.phase[i] = float(std::arg(z));
            // Interior pixels keep their phase; the other fields stay as Allocate left them.
            if (data.count[i] >= limit)
                continue;
            const long double r2 = std::abs(z);
            // With R the radius, |z| = R gives m + 1 and |z| = R^p gives m, so nu runs on smoothly
            // where the step count jumps.
            const long double nu =
                m + 1 -
                std::log(std::log(r2) / std::log((long double)kDataEscapeRadius)) /
                    std::log((long double)p.exponent);
            data.fraction[i] = float(nu - data.count[i]);
            const Complex direction = z / dz;
            const long double estimate = r2 * std::log(r2) / std::abs(dz) / pixel;
            const Complex de = direction / std::abs(direction) * estimate;
            data.deRe[i] = float(de.real());
            data.deIm[i] = float(de.imag());
        }
    }
    return data;
}
