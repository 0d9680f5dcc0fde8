#pragma once

// Slow, plain arbitrary-precision iterations to check the deep renderer against, and the
// Newton searches that find the scenes' points on the boundary.

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "deep_complex.h"
#include "deep_view.h"
#include "mp_real.h"

struct MpComplex {
    explicit MpComplex(mpfr_prec_t bits) : re(bits), im(bits) {}
    MpReal re, im;
};

// a = a * b (b may be a).
inline void MulInPlace(MpComplex& a, const MpComplex& b, MpComplex& scratch) {
    mpfr_mul(scratch.re.get(), a.re.get(), b.re.get(), MPFR_RNDN);
    mpfr_mul(scratch.im.get(), a.im.get(), b.im.get(), MPFR_RNDN);
    mpfr_sub(scratch.re.get(), scratch.re.get(), scratch.im.get(), MPFR_RNDN);
    mpfr_mul(scratch.im.get(), a.re.get(), b.im.get(), MPFR_RNDN);
    mpfr_fma(a.im.get(), a.im.get(), b.re.get(), scratch.im.get(), MPFR_RNDN);
    mpfr_swap(a.re.get(), scratch.re.get());
}

// The count of z(0) = start, z -> z^p + c, as the kernels count, in `bits` bits.
inline uint32_t MpfrCount(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                          const MpReal& cIm, uint32_t p, uint32_t maxIter, mpfr_prec_t bits) {
    MpComplex z(bits), w(bits), s(bits);
    mpfr_set(z.re.get(), startRe.get(), MPFR_RNDN);
    mpfr_set(z.im.get(), startIm.get(), MPFR_RNDN);
    MpReal r2(bits), i2(bits);
    for (uint32_t n = 0; n < maxIter; ++n) {
        w = z;
        for (uint32_t k = 1; k < p; ++k)
            MulInPlace(w, z, s);
        mpfr_add(z.re.get(), w.re.get(), cRe.get(), MPFR_RNDN);
        mpfr_add(z.im.get(), w.im.get(), cIm.get(), MPFR_RNDN);
        mpfr_sqr(r2.get(), z.re.get(), MPFR_RNDN);
        mpfr_sqr(i2.get(), z.im.get(), MPFR_RNDN);
        mpfr_add(r2.get(), r2.get(), i2.get(), MPFR_RNDN);
        if (mpfr_cmp_ui(r2.get(), 4) >= 0)
            return n;
    }
    return maxIter;
}

// A square view side x side, 10^log10Width wide, centred at 0 (the caller sets the centre).
inline DeepView SquareView(int32_t side, uint32_t exponent, bool julia, double log10Width,
                           uint32_t maxIter) {
    DeepView view;
    view.width = view.height = side;
    view.exponent = exponent;
    view.isJulia = julia;
    view.extent = FloatExp::Exp2(log10Width * std::log2(10.0));
    view.maxIter = maxIter;
    return view;
}

// Enough bits for the reference: those of the view's depth and a wide margin.
inline mpfr_prec_t ReferenceBits(const DeepView& view) {
    return DeepPrecisionBits(view.extent, view.width, view.height) + 96;
}

inline uint32_t MpfrPixelCount(const DeepView& view, int32_t j, int32_t r, mpfr_prec_t bits = 0) {
    if (bits == 0)
        bits = ReferenceBits(view);
    MpReal re(bits), im(bits);
    SamplePoint(view, j, r, re, im);
    re.SetBits(bits);
    im.SetBits(bits);
    const MpReal zero(0.0, 64);
    return view.isJulia
               ? MpfrCount(re, im, view.juliaRe, view.juliaIm, view.exponent, view.maxIter, bits)
               : MpfrCount(zero, zero, re, im, view.exponent, view.maxIter, bits);
}

// Newton's method on g(x) = F^(k+n)(x) - F^k(x): for the Mandelbrot set (x = c, z(0) = 0) a
// Misiurewicz point of preperiod k and period n, whose neighbourhood shows the same
// pattern at every depth; for a Julia set (x = z(0), constant c) a preperiodic point, which
// lies on the Julia set when its cycle repels. From guess, in `bits` bits.
inline MpComplex NewtonPreperiodic(uint32_t p, bool julia, const MpComplex& c, MpComplex guess,
                                   uint32_t k, uint32_t n, mpfr_prec_t bits) {
    MpComplex x(bits), z(bits), d(bits), zk(bits), dk(bits), pw(bits), s(bits), t(bits);
    mpfr_set(x.re.get(), guess.re.get(), MPFR_RNDN);
    mpfr_set(x.im.get(), guess.im.get(), MPFR_RNDN);
    for (int iteration = 0; iteration < 200; ++iteration) {
        // z and its derivative dz/dx along the orbit.
        if (julia) {
            z = x;
        } else {
            mpfr_set_ui(z.re.get(), 0, MPFR_RNDN);
            mpfr_set_ui(z.im.get(), 0, MPFR_RNDN);
        }
        mpfr_set_ui(d.re.get(), julia ? 1 : 0, MPFR_RNDN);
        mpfr_set_ui(d.im.get(), 0, MPFR_RNDN);
        for (uint32_t i = 0; i < k + n; ++i) {
            if (i == k) {
                zk = z;
                dk = d;
            }
            // d = p z^(p-1) d (+ 1 for the Mandelbrot set); z = z^p + c (or + x).
            mpfr_set_ui(pw.re.get(), 1, MPFR_RNDN);
            mpfr_set_ui(pw.im.get(), 0, MPFR_RNDN);
            for (uint32_t e = 1; e < p; ++e)
                MulInPlace(pw, z, s);
            MulInPlace(d, pw, s);
            mpfr_mul_ui(d.re.get(), d.re.get(), p, MPFR_RNDN);
            mpfr_mul_ui(d.im.get(), d.im.get(), p, MPFR_RNDN);
            if (!julia)
                mpfr_add_ui(d.re.get(), d.re.get(), 1, MPFR_RNDN);
            MulInPlace(pw, z, s);
            const MpComplex& add = julia ? c : x;
            mpfr_add(z.re.get(), pw.re.get(), add.re.get(), MPFR_RNDN);
            mpfr_add(z.im.get(), pw.im.get(), add.im.get(), MPFR_RNDN);
        }
        // step = (z - zk) / (d - dk)
        mpfr_sub(z.re.get(), z.re.get(), zk.re.get(), MPFR_RNDN);
        mpfr_sub(z.im.get(), z.im.get(), zk.im.get(), MPFR_RNDN);
        mpfr_sub(d.re.get(), d.re.get(), dk.re.get(), MPFR_RNDN);
        mpfr_sub(d.im.get(), d.im.get(), dk.im.get(), MPFR_RNDN);
        MpReal den(bits);
        mpfr_sqr(den.get(), d.re.get(), MPFR_RNDN);
        mpfr_fma(den.get(), d.im.get(), d.im.get(), den.get(), MPFR_RNDN);
        mpfr_neg(d.im.get(), d.im.get(), MPFR_RNDN);  // conjugate
        MulInPlace(z, d, s);
        mpfr_div(z.re.get(), z.re.get(), den.get(), MPFR_RNDN);
        mpfr_div(z.im.get(), z.im.get(), den.get(), MPFR_RNDN);
        mpfr_sub(x.re.get(), x.re.get(), z.re.get(), MPFR_RNDN);
        mpfr_sub(x.im.get(), x.im.get(), z.im.get(), MPFR_RNDN);
        // Converged when the step is below the precision.
        const long scale = std::max(mpfr_get_exp(x.re.get()), mpfr_get_exp(x.im.get()));
        const bool small =
            (mpfr_zero_p(z.re.get()) || mpfr_get_exp(z.re.get()) < scale - long(bits) + 8) &&
            (mpfr_zero_p(z.im.get()) || mpfr_get_exp(z.im.get()) < scale - long(bits) + 8);
        if (small && iteration > 2)
            break;
    }
    return x;
}

// The period of the lowest-period minibrot (Mandelbrot sets) whose nucleus lies within
// `radius` of c: the first n at which the disc of that radius around c, carried along the
// orbit to first order (|z(n)| < |dz(n)/dc| radius), contains 0.
inline uint32_t BallPeriod(uint32_t p, const MpComplex& c, FloatExp radius, uint32_t maxPeriod,
                           mpfr_prec_t bits) {
    MpComplex z(bits), w(bits), s(bits);
    Cx<FloatExp> d{};
    for (uint32_t n = 1; n <= maxPeriod; ++n) {
        // d = p z^(p-1) d + 1, z = z^p + c
        const CxD zd = {z.re.ToDouble(), z.im.ToDouble()};
        CxD power{1.0, 0.0};
        for (uint32_t k = 1; k < p; ++k)
            power = power * zd;
        d = d * Widen<FloatExp>(power * double(p)) + Cx<FloatExp>{FloatExp(1.0), FloatExp()};
        w = z;
        for (uint32_t k = 1; k < p; ++k)
            MulInPlace(w, z, s);
        mpfr_add(z.re.get(), w.re.get(), c.re.get(), MPFR_RNDN);
        mpfr_add(z.im.get(), w.im.get(), c.im.get(), MPFR_RNDN);
        const Cx<FloatExp> zf{z.re.ToFloatExp(), z.im.ToFloatExp()};
        if (Norm(zf) < Norm(d) * radius * radius)
            return n;
    }
    return 0;
}
