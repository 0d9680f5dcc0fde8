#include "deep_zoom.h"

namespace {

// centre + halfPixel x halfPixels, exactly: the product of a 53-bit half pixel and a whole
// number of half pixels below 2^40 fits in the working precision.
void MoveByHalfPixels(MpReal& centre, FloatExp halfPixel, double halfPixels, mpfr_prec_t bits) {
    centre.SetBits(std::max(centre.Bits(), bits));
    MpReal step(0.0, 53 + 64);
    step.Set(halfPixel);
    mpfr_mul_d(step.get(), step.get(), halfPixels, MPFR_RNDN);
    mpfr_add(centre.get(), centre.get(), step.get(), MPFR_RNDN);
}

}  // namespace

DeepView ZoomDeepRect(const DeepView& view, PixelRect rect, int32_t width, int32_t height) {
    const FloatExp half = HalfPixel(view);
    DeepView zoomed = view;
    zoomed.width = width;
    zoomed.height = height;
    zoomed.extent = half * FloatExp(2.0 * (double(rect.right) - double(rect.left)));
    const mpfr_prec_t bits = DeepPrecisionBits(zoomed.extent, width, height);
    // The middle of the edges' points, in half pixels from the centre: columns at their left
    // edges, which are their samples, and rows at their top edges, a row above their samples.
    MoveByHalfPixels(zoomed.centreRe, half, double(rect.left) + rect.right - view.width, bits);
    MoveByHalfPixels(zoomed.centreIm, half, double(view.height) - (double(rect.top) + rect.bottom),
                     bits);
    FitPrecision(zoomed);
    return zoomed;
}

DeepView ZoomDeepAround(const DeepView& view, int32_t x, int32_t y, double factor,
                        ZoomAnchor anchor) {
    const FloatExp half = HalfPixel(view);
    DeepView zoomed = view;
    zoomed.extent = view.extent / FloatExp(factor);
    const mpfr_prec_t bits = DeepPrecisionBits(zoomed.extent, view.width, view.height);
    // The fixed point is (1 - 1 / factor) of the way from the centre to the pixel.
    const double towards = 1.0 - 1.0 / factor;
    MoveByHalfPixels(zoomed.centreRe, half, HalfPixelsRe(view, x) * towards, bits);
    // A row's upper corners lie a row, two half pixels, above its sample.
    const double corner = anchor == ZoomAnchor::Corner ? 2.0 : 0.0;
    MoveByHalfPixels(zoomed.centreIm, half, (HalfPixelsIm(view, y) + corner) * towards, bits);
    FitPrecision(zoomed);
    return zoomed;
}

PixelPoint DeepComplexToPixel(const DeepView& view, const MpReal& re, const MpReal& im) {
    const FloatExp pixel = view.extent / FloatExp(double(view.width));
    auto pixelsFrom = [pixel](const MpReal& from, const MpReal& to) {
        MpReal d(0.0, std::max(from.Bits(), to.Bits()) + 1);
        mpfr_sub(d.get(), to.get(), from.get(), MPFR_RNDN);
        return (d.ToFloatExp() / pixel).ToDouble();
    };
    return {TruncateToInt32(pixelsFrom(view.centreRe, re) + 0.5 * view.width),
            TruncateToInt32(pixelsFrom(im, view.centreIm) + 0.5 * view.height)};
}
