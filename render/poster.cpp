#include "poster.h"

#include <algorithm>
#include <vector>

#include "coloured_render.h"
#include "dib_image.h"
#include "language.h"
#include "message_format.h"
#include "render_worker.h"

namespace {

// The samples a band may hold: 32 MiB of pixels.
constexpr int64_t kBandSamples = int64_t(8) << 20;

// The edge n sample rows above the bottom of the whole image of `rows` sample rows.
double RowEdge(const FractalParams& view, int64_t n, int64_t rows) {
    if (n == 0)
        return view.y1;
    if (n == rows)
        return view.y2;
    return view.y1 + double(n) * (view.y2 - view.y1) / double(rows);
}

// One row of the poster from the points of its pixels, samples x samples each: top is the
// first point of the row's top sample row, and the sample rows lie step points apart.
void AverageRow(const uint32_t* top, ptrdiff_t step, int32_t samples, std::vector<uint32_t>& out) {
    const uint32_t count = uint32_t(samples * samples);
    for (size_t j = 0; j < out.size(); ++j) {
        uint32_t r = 0, g = 0, b = 0;
        for (int32_t t = 0; t < samples; ++t) {
            const uint32_t* row = top + t * step + ptrdiff_t(j) * samples;
            for (int32_t s = 0; s < samples; ++s) {
                r += (row[s] >> 16) & 0xFF;
                g += (row[s] >> 8) & 0xFF;
                b += row[s] & 0xFF;
            }
        }
        r = (r + count / 2) / count, g = (g + count / 2) / count, b = (b + count / 2) / count;
        out[j] = (r << 16) | (g << 8) | b;
    }
}

}  // namespace

FractalView BandView(const PosterJob& job, int32_t first, int32_t count) {
    if (!job.view.IsDeep())
        return FractalView(BandParams(job, first, count)).WithColouring(job.view.Colouring());
    const DeepView band =
        DeepBandView(DeepPosterSamples(job), job.samples * first, job.samples * count);
    return FractalView::AlwaysDeep(band, job.view.Record()).WithColouring(job.view.Colouring());
}

FractalParams BandParams(const PosterJob& job, int32_t first, int32_t count) {
    const int64_t n = job.samples;
    const int64_t rows = n * job.height;
    const FractalParams& view = job.view.Record();
    FractalParams band = view;
    band.width = int32_t(n * job.width);
    band.height = int32_t(n * count);
    band.y1 = RowEdge(view, n * (job.height - first - count), rows);
    band.y2 = RowEdge(view, n * (job.height - first), rows);
    return band;
}

DeepView DeepPosterSamples(const PosterJob& job) {
    DeepView whole = job.view.Deep();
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

int32_t BandRows(int32_t width, int32_t samples) {
    const int64_t perRow = int64_t(width) * samples * samples;
    return int32_t(std::clamp<int64_t>(kBandSamples / perRow, 1, kMaxPosterSide));
}

FileResult WriteBand(const uint32_t* points, int32_t width, int32_t rows, int32_t samples,
                     ImageEncoder& encoder) {
    const ptrdiff_t step = ptrdiff_t(width) * samples;
    auto row = std::vector<uint32_t>(size_t(width));
    for (int32_t k = 0; k < rows; ++k) {
        const uint32_t* pixels = points + k * step;
        if (samples > 1) {
            AverageRow(points + k * samples * step, step, samples, row);
            pixels = row.data();
        }
        if (FileResult written = encoder.WriteRow(pixels); !written.ok())
            return written;
    }
    return {};
}

namespace {

// The band loop of every poster: each band computed and coloured, then handed to write with
// the data of its pixels (only when keepData) and its rows.
using BandWrite =
    std::function<FileResult(const DibImage& band, const PixelData& data, int32_t rows)>;

FileResult RenderBands(const PosterJob& job, bool keepData, const BandWrite& write,
                       const std::function<void(int32_t rowsDone)>& progress,
                       uint64_t* iterations) {
    const int32_t bandRows = BandRows(job.width, job.samples);
    DibImage band;
    PixelData data;
    *iterations = 0;
    for (int32_t first = 0; first < job.height; first += bandRows) {
        const int32_t count = std::min(bandRows, job.height - first);
        const FractalView view = BandView(job, first, count);
        if (band.Width() != view.Width() || band.Height() != view.Height()) {
            band.Release();
            if (!band.Create(view.Width(), view.Height())) {
                return FileResult::Failure(
                    FileErrorKind::Invalid,
                    Messages::Format(
                        Messages::tr("Mémoire insuffisante pour une bande de %1 × %2 points."),
                        {std::to_string(view.Width()), std::to_string(view.Height())}));
            }
        }
        const std::optional<uint64_t> steps =
            RenderColoured(view, band, job.threads, nullptr, keepData ? &data : nullptr);
        if (!steps) {
            return FileResult::Failure(
                FileErrorKind::Invalid,
                RenderMemoryText(
                    view,
                    Messages::Format(
                        Messages::tr(
                            "Mémoire insuffisante pour les données d'une bande de %1 × %2 points."),
                        {std::to_string(view.Width()), std::to_string(view.Height())})));
        }
        *iterations += *steps;
        if (FileResult written = write(band, data, count); !written.ok())
            return written;
        if (progress)
            progress(first + count);
    }
    return {};
}

}  // namespace

FileResult RenderPoster(const PosterJob& job, ImageEncoder& encoder,
                        const std::function<void(int32_t rowsDone)>& progress,
                        uint64_t* iterations) {
    const BandWrite write = [&](const DibImage& band, const PixelData&, int32_t rows) {
        return WriteBand(band.Row(0), job.width, rows, job.samples, encoder);
    };
    if (FileResult result = RenderBands(job, false, write, progress, iterations); !result.ok())
        return result;
    return encoder.Finish();
}

FileResult RenderExrPoster(const PosterJob& job, ExrFileWriter& writer,
                           const std::function<void(int32_t rowsDone)>& progress,
                           uint64_t* iterations) {
    if (job.samples != 1) {
        return FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::tr("Les données brutes d'un fichier OpenEXR ne se moyennent "
                         "pas : un point par pixel seulement."));
    }
    if (FileResult result = writer.Open(job.width, job.height); !result.ok())
        return result;
    const BandWrite write = [&](const DibImage& band, const PixelData& data, int32_t) {
        return writer.WriteBand(data, band);
    };
    return RenderBands(job, true, write, progress, iterations);
}
