#include "coloured_render.h"

#include "recolour.h"

std::optional<uint64_t> RenderColoured(const FractalView& view, DibImage& image, int threads,
                                       std::atomic<int32_t>* rowsDone, PixelData* data) {
    const bool recolour = NeedsPixelData(view.Colouring());
    if (!recolour && !data)
        return RenderImage(view, image, threads, rowsDone);
    PixelData own;
    PixelData& kept = data ? *data : own;
    if (!kept.Allocate(image.Width(), image.Height()))
        return std::nullopt;
    const uint64_t steps = RenderImage(view, image, threads, rowsDone, &kept);
    if (recolour)
        Recolour(view, kept, image, threads);
    return steps;
}
