#pragma once

#include <mpfr.h>

#include <complex>
#include <cstdint>

#include "data_reference.h"
#include "deep_reference.h"

// The data of a deep view's pixel the slow way: z in arbitrary precision (the bits
// ReferenceBits gives), its derivative in long double complex arithmetic from z's values
// (long doubles hold it at every depth the tests use), on to kDataEscapeRadius. Exponents 2
// and more.
inline ReferenceData MpfrPixelData(const DeepView& view, int32_t j, int32_t r) {
    const mpfr_prec_t bits = ReferenceBits(view);
    MpComplex point(bits);
    SamplePoint(view, j, r, point.re, point.im);
    point.re.SetBits(bits);
    point.im.SetBits(bits);
    MpComplex z(bits), c(bits), w(bits), s(bits);
    if (view.isJulia) {
        z = point;
        mpfr_set(c.re.get(), view.juliaRe.get(), MPFR_RNDN);
        mpfr_set(c.im.get(), view.juliaIm.get(), MPFR_RNDN);
    } else {
        mpfr_set_ui(z.re.get(), 0, MPFR_RNDN);
        mpfr_set_ui(z.im.get(), 0, MPFR_RNDN);
        c = point;
    }
    auto value = [](const MpComplex& x) {
        return std::complex<long double>(mpfr_get_ld(x.re.get(), MPFR_RNDN),
                                         mpfr_get_ld(x.im.get(), MPFR_RNDN));
    };
    const uint32_t p = view.exponent;
    std::complex<long double> d = view.isJulia ? 1.0L : 0.0L;
    auto step = [&] {
        d = (long double)(p)*Power(value(z), p - 1) * d + (view.isJulia ? 0.0L : 1.0L);
        w = z;
        for (uint32_t k = 1; k < p; ++k)
            MulInPlace(w, z, s);
        mpfr_add(z.re.get(), w.re.get(), c.re.get(), MPFR_RNDN);
        mpfr_add(z.im.get(), w.im.get(), c.im.get(), MPFR_RNDN);
    };
    const long double pixel = (long double)view.extent.ToDouble() / view.width;
    ReferenceData out;
    for (uint32_t n = 0; n < view.maxIter; ++n) {
        step();
        if (std::norm(value(z)) >= 4) {
            out.count = n;
            out.escaped = true;
            ContinueReference(out, value(z), d, value(c), p, view.isJulia, n + 1, pixel);
            return out;
        }
    }
    out.count = view.maxIter;
    out.phase = std::arg(value(z));
    return out;
}
