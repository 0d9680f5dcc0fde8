#include "deep_readout.h"

#include <algorithm>
#include <clocale>
#include <cmath>

#include "deep_render.h"

namespace {

PointReadout Glance(const DeepView& view, int32_t x, int32_t y, std::optional<uint32_t> computed,
                    const MpReal& re, const MpReal& im) {
    return {{},
            {},
            computed,
            view.maxIter,
            re.ToDouble(),
            im.ToDouble(),
            DeepOffsetText(view, int64_t(HalfPixelsRe(view, x))),
            DeepOffsetText(view, int64_t(HalfPixelsIm(view, y)))};
}

}  // namespace

PointReadout DeepPointGlance(const DeepView& view, int32_t x, int32_t y,
                             std::optional<uint32_t> computed) {
    MpReal re, im;
    SamplePoint(view, x, y, re, im);
    return Glance(view, x, y, computed, re, im);
}

PointReadout DeepPointAt(const DeepView& view, int32_t x, int32_t y,
                         std::optional<uint32_t> computed, const std::atomic<bool>* giveUp) {
    MpReal re, im;
    SamplePoint(view, x, y, re, im);
    PointReadout point = Glance(view, x, y, computed, re, im);
    const FloatExp pixel = HalfPixel(view) * FloatExp(2.0);
    point.re = DeepCoordinateText(re, pixel);
    point.im = DeepCoordinateText(im, pixel);
    if (computed || view.maxIter > kReadOutOrbitLimit)
        return point;
    // A one-pixel view of the same pixel size whose reference orbit starts at its sample:
    // the count is that of a plain orbit in full precision.
    DeepView one = view;
    one.width = one.height = 1;
    one.extent = view.extent / FloatExp(double(view.width));
    const FloatExp half = HalfPixel(one);
    MpReal offset(0.0, 64);
    offset.Set(half);
    one.centreRe = re;
    one.centreIm = im;
    mpfr_add(one.centreRe.get(), one.centreRe.get(), offset.get(), MPFR_RNDN);
    mpfr_add(one.centreIm.get(), one.centreIm.get(), offset.get(), MPFR_RNDN);
    FitPrecision(one);
    DeepRenderOptions options;
    options.approximation = false;
    options.referenceRe = -1;
    options.referenceIm = -1;
    const std::vector<uint32_t> counts = DeepCounts(one, 1, options, giveUp);
    if (!giveUp || !giveUp->load())
        point.count = counts.empty() ? 0 : counts[0];
    return point;
}

std::string DeepOffsetText(const DeepView& view, int64_t halfPixels) {
    if (halfPixels == 0)
        return "0";
    // The half pixel's 53 bits times a count below 2^32, exactly.
    MpReal offset(0.0, 53 + 32);
    offset.Set(HalfPixel(view));
    mpfr_mul_si(offset.get(), offset.get(), long(halfPixels), MPFR_RNDN);
    // The fewest digits, at least two, that stay within half a pixel (two half pixels) of
    // the offset.
    const std::string sign = halfPixels > 0 ? "+" : "";
    for (int digits = 2;; ++digits) {
        const std::string text = offset.ToString(digits);
        MpReal back(0.0, 53 + 32);
        if (digits >= 12 || !back.Parse(text))
            return sign + text;
        mpfr_sub(back.get(), back.get(), offset.get(), MPFR_RNDN);
        mpfr_abs(back.get(), back.get(), MPFR_RNDN);
        if ((back.ToFloatExp() / HalfPixel(view)).ToDouble() < 1.0)
            return sign + text;
    }
}

std::string DeepZoomText(FloatExp extent) {
    MpReal zoom(0.0, 64);
    zoom.Set(FloatExp(4.0) / extent);
    return zoom.ToString(2);
}

std::string DeepCoordinateText(const MpReal& value, FloatExp pixel) {
    const int decimals = std::max(4, int(std::ceil(-pixel.Log2() * std::log10(2.0))) + 1);
    char* raw = nullptr;
    if (mpfr_asprintf(&raw, "%.*Rf", decimals, value.get()) < 0)
        return "?";
    std::string text(raw);
    mpfr_free_str(raw);
    // MPFR writes the decimal point of the C library's locale; the read-out is in the C
    // locale whatever the user's.
    // The text holds digits, a sign and that point alone.
    const char point = *std::localeconv()->decimal_point;
    std::replace(text.begin(), text.end(), point, '.');
    return text;
}

std::string DeepNumberText(const MpReal& value) {
    auto text = [&value](int digits) {
        char* raw = nullptr;
        if (mpfr_asprintf(&raw, "%.*Rg", digits, value.get()) < 0)
            return std::string("?");
        std::string written(raw);
        mpfr_free_str(raw);
        const char point = *std::localeconv()->decimal_point;
        std::replace(written.begin(), written.end(), point, '.');
        return written;
    };
    auto readsBack = [&value](const std::string& written) {
        MpReal back(0.0, value.Bits());
        return back.Parse(written) && back == value;
    };
    // Digits that read back stay enough with one more: the fewest are found by halving.
    int low = 1, high = int(std::ceil(double(value.Bits()) * std::log10(2.0))) + 2;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (readsBack(text(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return text(low);
}

std::string DeepExtentText(FloatExp extent) {
    MpReal value(0.0, 53);
    value.Set(extent);
    for (int digits = 1;; ++digits) {
        const std::string text = value.ToString(digits);
        MpReal back(0.0, 53);
        if (digits >= 17 || (back.Parse(text) && back == value))
            return text;
    }
}
