/*
 * Builds the colour table of a deep view by filling in a default record and passing it to
 * MakePalette.
 */
#include "deep_palette.h"

#include "kernels.h"

DeepPalette::DeepPalette(const DeepView& view) : m_limit(view.maxIter), m_grey(view.grayscale) {
    FractalParams p = DefaultParams();
    p.quality = QualityOfLimit(view.maxIter).value_or(2);
    p.grayscale = view.grayscale;
    p.invert = view.invert;
    p.infiniteColor = view.infiniteColor;
    m_table = MakePalette(p);
    m_counted = MaxIterations(p.quality);
}
