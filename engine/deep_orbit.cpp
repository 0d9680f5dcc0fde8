/*
 * Turns points of the complex plane into pixel positions of a deep view, and iterates one pixel's
 * orbit in MPFR numbers. Each orbit point goes through the same mapping as a single coordinate, so
 * both land on the same pixel grid. Only the offset from the view's centre leaves full precision,
 * as a FloatExp counted in pixels.
 */
#include "deep_orbit.h"

#include <algorithm>
#include <cmath>

namespace {

// (value - centre) / pixel, with the difference in the bits of both.
FloatExp PixelsFrom(const MpReal& centre, const MpReal& value, FloatExp pixel) {
    // Nearby points share their leading digits, so the subtraction comes before any rounding to
    // FloatExp; rounding first could make them equal.
    MpReal difference(std::max(centre.Bits(), value.Bits()));
    mpfr_sub(difference.get(), value.get(), centre.get(), MPFR_RNDN);
    return difference.ToFloatExp() / pixel;
}

int32_t Truncated(FloatExp v) {
    // Beyond 2^31 the value saturates; below it the double is exact enough to truncate.
    if (v.Exponent() > 32)
        return TruncateToInt32(v.Mantissa() * 4294967296.0);
    return TruncateToInt32(v.ToDouble());
}

}  // namespace

// In a view 800 wide and 600 high the centre lands at (400, 299). The width alone sets the pixel
// size, and y is subtracted because im grows upwards.
DeepPixelPosition DeepPositionOf(const DeepView& view, const MpReal& re, const MpReal& im) {
    const FloatExp pixel = view.extent / FloatExp(double(view.width));
    // The centre is the sample of column width / 2 and row height / 2 - 1.
    return {PixelsFrom(view.centreRe, re, pixel) + FloatExp(0.5 * view.width),
            FloatExp(0.5 * view.height - 1.0) - PixelsFrom(view.centreIm, im, pixel)};
}

// 53 bits hold a double exactly.
PixelPoint DeepPixelOf(const DeepView& view, double re, double im) {
    const DeepPixelPosition position = DeepPositionOf(view, MpReal(re, 53), MpReal(im, 53));
    return {Truncated(position.x), Truncated(position.y)};
}

DeepOrbit ComputeDeepOrbit(const DeepView& view, int32_t j, int32_t r,
                           const std::atomic<bool>* giveUp) {
    const mpfr_prec_t bits = std::max(
        {view.centreRe.Bits(), view.centreIm.Bits(), view.juliaRe.Bits(), view.juliaIm.Bits()});
    MpReal sampleRe, sampleIm;
    SamplePoint(view, j, r, sampleRe, sampleIm);
    MpReal zRe(0.0, bits), zIm(0.0, bits), kRe(bits), kIm(bits);
    if (view.isJulia) {
        mpfr_set(zRe.get(), sampleRe.get(), MPFR_RNDN);
        mpfr_set(zIm.get(), sampleIm.get(), MPFR_RNDN);
        mpfr_set(kRe.get(), view.juliaRe.get(), MPFR_RNDN);
        mpfr_set(kIm.get(), view.juliaIm.get(), MPFR_RNDN);
    } else {
        mpfr_set(kRe.get(), sampleRe.get(), MPFR_RNDN);
        mpfr_set(kIm.get(), sampleIm.get(), MPFR_RNDN);
    }
    // A limit of 0 gives no points and a firstOutside of 0.
    const size_t n = std::min(view.maxIter, MaxIterations(2));
    DeepOrbit orbit{{}, n};
    MpReal wRe(bits), wIm(bits), a(bits), b(bits);
    for (size_t i = 0; i < n; ++i) {
        // Tested before the push, so points holds finite values only; after an early end it is
        // shorter than n.
        if (!mpfr_number_p(zRe.get()) || !mpfr_number_p(zIm.get()) ||
            (giveUp && giveUp->load(std::memory_order_relaxed))) {
            break;
        }
        orbit.points.push_back(DeepPositionOf(view, zRe, zIm));
        // w keeps the old z as the factor: exponent 3 multiplies by it twice.
        mpfr_set(wRe.get(), zRe.get(), MPFR_RNDN);
        mpfr_set(wIm.get(), zIm.get(), MPFR_RNDN);
        for (uint32_t m = 1; m < view.exponent; ++m) {
            // z = z w: (z.re w.re - z.im w.im) + (z.re w.im + z.im w.re) i
            mpfr_mul(a.get(), zRe.get(), wRe.get(), MPFR_RNDN);
            mpfr_mul(b.get(), zIm.get(), wIm.get(), MPFR_RNDN);
            // b already holds the product that needs the old zIm, while zRe must stay old until
            // the fma has used it.
            mpfr_mul(zIm.get(), zIm.get(), wRe.get(), MPFR_RNDN);
            mpfr_fma(zIm.get(), zRe.get(), wIm.get(), zIm.get(), MPFR_RNDN);
            mpfr_sub(zRe.get(), a.get(), b.get(), MPFR_RNDN);
        }
        mpfr_add(zRe.get(), zRe.get(), kRe.get(), MPFR_RNDN);
        mpfr_add(zIm.get(), zIm.get(), kIm.get(), MPFR_RNDN);
        // The value n means none so far, so only the first exit is kept. z is already z(i + 1)
        // here.
        if (orbit.firstOutside == n) {
            mpfr_sqr(a.get(), zRe.get(), MPFR_RNDN);
            mpfr_sqr(b.get(), zIm.get(), MPFR_RNDN);
            mpfr_add(a.get(), a.get(), b.get(), MPFR_RNDN);
            // Not below 4; mpfr_cmp_d gives 0 for NaN, which is outside too.
            if (!(mpfr_cmp_d(a.get(), 4.0) < 0))
                orbit.firstOutside = i + 1;
        }
    }
    return orbit;
}
