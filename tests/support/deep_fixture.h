#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "deep_render.h"
#include "deep_view.h"
#include "dib_image.h"
#include "kernels.h"

// The pixels of image, row by row from the top.
inline std::vector<uint32_t> Pixels(const DibImage& image) {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < image.Height(); ++y)
        pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
    return pixels;
}

// What DeepRender makes of view, computed apart from the document.
inline std::vector<uint32_t> Rendered(const DeepView& view) {
    DibImage image;
    if (!image.Create(view.width, view.height))
        return {};
    std::atomic<int32_t> rows{0};
    std::atomic<bool> stop{false};
    DeepRender(view, image, rows, stop, 2);
    return Pixels(image);
}

// The default record's deep view at side x side pixels and the medium quality's limit, made
// extent wide; the tests set its centre.
inline DeepView MediumDeepView(int32_t side, double extent) {
    FractalParams p = DefaultParams();
    p.width = p.height = side;
    p.quality = 1;
    DeepView view = DeepViewFromParams(p);
    view.extent = FloatExp(extent);
    FitPrecision(view);
    return view;
}
