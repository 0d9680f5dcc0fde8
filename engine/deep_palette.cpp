#include "deep_palette.h"

#include "kernels.h"

DeepPalette::DeepPalette(const DeepView& view) : m_limit(view.maxIter), m_grey(view.grayscale) {
    FractalParams p = DefaultParams();
    p.quality = 2;
    for (int32_t q = 0; q < 3; ++q) {
        if (MaxIterations(q) == view.maxIter)
            p.quality = q;
    }
    p.grayscale = view.grayscale;
    p.invert = view.invert;
    p.infiniteColor = view.infiniteColor;
    m_table = MakePalette(p);
    m_counted = MaxIterations(p.quality);
}
