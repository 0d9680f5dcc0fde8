/*
 * Derives the keyframes of a zoom out from its end view: each keyframe's window, the count needed
 * and the file names.
 */
#include "keyframe_sequence.h"

#include <cmath>
#include <cstdio>

FractalView KeyframeView(const FractalView& end, int32_t width, int32_t height, int32_t k) {
    DeepView view = end.AsDeep();
    view.width = width;
    view.height = height;
    // Doubling is exact in a FloatExp.
    view.extent = view.extent * FloatExp::Make(0.5, int64_t(k) + 1);
    // Comes after the new size and extent, which together set the pixel size the centre's
    // precision has to suit.
    FitPrecision(view);
    return FractalView::OfDeep(view, end.Record());
}

int32_t KeyframesToWholeWindow(const FractalView& end, int32_t width, int32_t height) {
    const DeepView view = end.AsDeep();
    // How far the window's half extents must reach from the centre.
    const double reachRe = std::fabs(view.centreRe.ToDouble()) + 2.0;
    const double reachIm = std::fabs(view.centreIm.ToDouble()) + 2.0;
    const double shape = double(height) / double(width);
    for (int32_t k = 0; k < kMaxKeyframes; ++k) {
        // Make(0.5, k + 1) is 2^k. Centre -0.5 and extent 4 at a square shape: k = 0 reaches 2,
        // short of 2.5; k = 1 reaches 4, so the count is 2.
        const double extent = (view.extent * FloatExp::Make(0.5, int64_t(k) + 1)).ToDouble();
        if (extent / 2 >= reachRe && extent * shape / 2 >= reachIm)
            return k + 1;
    }
    return kMaxKeyframes;
}

std::string KeyframeFileName(int32_t k, KeyframeFormat format) {
    char name[64];
    std::snprintf(name, sizeof name, "keyframe-%08d.%s", int(k),
                  format == KeyframeFormat::kExr ? "exr" : "png");
    return name;
}
