/*
 * Renders a view in one pass, or in two when its colouring needs per-pixel data, and picks the
 * message for a render that ran out of memory.
 */
#include "coloured_render.h"

#include "deep_rows.h"
#include "recolour.h"

std::optional<uint64_t> RenderColoured(const FractalView& view, DibImage& image, int threads,
                                       std::atomic<int32_t>* rowsDone, PixelData* data) {
    const bool recolour = NeedsPixelData(view.Colouring());
    if (!recolour && !data)
        return RenderImage(view, image, threads, rowsDone);
    PixelData own;
    PixelData& kept = data ? *data : own;
    // Allocated before any row is computed, so a failure here leaves the image untouched.
    if (!kept.Allocate(image.Width(), image.Height()))
        return std::nullopt;
    const std::optional<uint64_t> steps = RenderImage(view, image, threads, rowsDone, &kept);
    // Data requested for a plain palette view is kept without recolouring.
    if (steps && recolour)
        Recolour(view, kept, image, threads);
    return steps;
}

std::string RenderMemoryText(const FractalView& view, const std::string& otherwise) {
    if (view.IsDeep() && ReferenceBytesAtMost(view.Deep()) > ReferenceMemoryBudget())
        return ReferenceMemoryText(view.Deep());
    return otherwise;
}
