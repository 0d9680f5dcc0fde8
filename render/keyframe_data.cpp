#include "keyframe_data.h"

#include "recolour.h"
#include "render_worker.h"

namespace {

// A deep view's reference orbit and its tables, for each iteration of its limit.
constexpr uint64_t kDeepBytesPerIteration = 128;
// The planes of PixelData, the image, the counts the renderer gives, and the half
// colours the OpenEXR writer makes of the image.
constexpr uint64_t kBytesPerPixel =
    sizeof(uint32_t) + 4 * sizeof(float) + sizeof(uint32_t) + sizeof(uint32_t) + 3 * 2;

}  // namespace

bool RenderKeyframeData(const FractalView& view, PixelData& data, DibImage& image, int threads,
                        std::atomic<int32_t>* rowsDone, uint64_t* iterations, KeptOrbits* kept) {
    if (!data.Allocate(view.Width(), view.Height()) || !image.Create(view.Width(), view.Height())) {
        data = PixelData();
        image.Release();
        return false;
    }
    const std::optional<uint64_t> steps = RenderImage(view, image, threads, rowsDone, &data, kept);
    if (!steps)
        return false;
    if (iterations)
        *iterations = *steps;
    return ColourKeyframe(view, data, image);
}

bool ColourKeyframe(const FractalView& view, const PixelData& data, DibImage& image) {
    if ((image.Width() != data.width || image.Height() != data.height) &&
        !image.Create(data.width, data.height))
        return false;
    return Recolour(view, data, image);
}

uint64_t KeyframeBytes(const FractalView& view) {
    const uint64_t pixels = uint64_t(view.Width()) * uint64_t(view.Height());
    const uint64_t orbit = view.IsDeep() ? uint64_t(view.Limit()) * kDeepBytesPerIteration : 0;
    return pixels * kBytesPerPixel + orbit;
}
