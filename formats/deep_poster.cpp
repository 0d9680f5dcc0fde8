#include "deep_poster.h"

#include <algorithm>
#include <vector>

#include "deep_palette.h"
#include "deep_render.h"
#include "poster.h"

DeepView DeepPosterSamples(const DeepPosterJob& job) {
    DeepView whole = job.view;
    whole.width = job.samples * job.width;
    whole.height = job.samples * job.height;
    FitPrecision(whole);
    return whole;
}

DeepView DeepBandView(const DeepView& whole, int32_t first, int32_t count) {
    DeepView band = whole;
    band.height = count;
    // Row r of the band is row first + r of the whole, sampled at centre + h (H - 2 - 2 row)
    // in half pixels h: the band's centre is H - count - 2 first half pixels above the
    // whole's. The centre has 64 bits below the pixel, so the sum is exact.
    MpReal offset(96);
    offset.Set(HalfPixel(whole));
    mpfr_mul_si(offset.get(), offset.get(), long(whole.height) - count - 2L * first, MPFR_RNDN);
    mpfr_add(band.centreIm.get(), band.centreIm.get(), offset.get(), MPFR_RNDN);
    return band;
}

FileResult RenderDeepPoster(const DeepPosterJob& job, ImageEncoder& encoder,
                            const std::function<void(int32_t rowsDone)>& progress,
                            uint64_t* iterations) {
    const DeepView whole = DeepPosterSamples(job);
    const DeepPalette palette(whole);
    const int32_t bandRows = BandRows(job.width, job.samples);
    std::vector<uint32_t> colours;
    *iterations = 0;
    for (int32_t first = 0; first < job.height; first += bandRows) {
        const int32_t count = std::min(bandRows, job.height - first);
        const DeepView band = DeepBandView(whole, job.samples * first, job.samples * count);
        colours = DeepCounts(band, job.threads);
        *iterations += PlainSteps(colours, whole.maxIter);
        for (uint32_t& c : colours)
            c = palette(c);
        if (FileResult written = WriteBand(colours.data(), job.width, count, job.samples, encoder);
            !written.ok())
            return written;
        if (progress)
            progress(first + count);
    }
    return encoder.Finish();
}
