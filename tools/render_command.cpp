#include "render_command.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "coloured_render.h"
#include "deep_fra_file.h"
#include "deep_options.h"
#include "deep_render.h"
#include "dib_image.h"
#include "exr_file.h"
#include "image_encoder.h"
#include "language.h"
#include "locate_command.h"
#include "message_format.h"
#include "pixel_counts.h"
#include "pixel_data.h"
#include "poster.h"
#include "poster_size.h"
#include "render_options.h"
#include "render_worker.h"
#include "thumbnail.h"
#include "view_counts.h"

namespace {

// The share of the rows done, on one line that each update rewrites.
class ProgressLine {
  public:
    ProgressLine(std::ostream& err, bool shown) : m_err(err), m_bShown(shown) {}
    bool shown() const { return m_bShown; }
    void Show(int64_t done, int64_t total) {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (!m_bShown || percent == m_nPercent)
            return;
        m_nPercent = percent;
        m_err << "\r"
              << Messages::Format(Messages::tr("zelvan-render : %1 %"), {std::to_string(percent)})
              << std::flush;
    }
    // Ends the line, whatever became of the render.
    ~ProgressLine() {
        if (m_bShown && m_nPercent >= 0)
            m_err << "\n";
    }

  private:
    std::ostream& m_err;
    const bool m_bShown;
    int m_nPercent = -1;
};

struct Rendered {
    FileResult result;
    int32_t width = 0, height = 0;
    uint64_t iterations = 0;
    int64_t microseconds = 0;  // computing, and for a poster writing too
};

int64_t MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// The counts (when asked for) and then the image (when asked for), each whole or not at all;
// the counts take their place last, so that an image that cannot be written leaves neither.
FileResult WriteOutputs(const RenderOptions& options, const DibImage& image, const PixelData& data,
                        const std::string& description, const std::vector<uint32_t>& counts) {
    AtomicFileWriter countsFile(options.counts);
    if (!options.counts.empty()) {
        if (FileResult result = countsFile.Open(); !result.ok())
            return result;
        if (FileResult result = WriteCounts(countsFile, counts); !result.ok())
            return result;
    }
    if (!options.output.empty()) {
        if (FileResult result =
                IsExrName(options.output)
                    ? WriteExrFile(options.output, data, image)
                    : WriteImageFile(options.output, ImageFormatOfName(options.output), image,
                                     description);
            !result.ok())
            return result;
    }
    return options.counts.empty() ? FileResult{} : countsFile.Commit();
}

// The image at the view's size, in memory, written whole; the counts apart, by the row
// kernels the image was coloured by (a deep view's by the deep renderer). description is
// the .fra file the image carries.
Rendered RenderWhole(const RenderOptions& options, const FractalView& view,
                     const std::string& description, ProgressLine& progress) {
    const int32_t width = view.Width(), height = view.Height();
    Rendered done{{}, width, height, 0, 0};
    DibImage image;
    PixelData data;
    if ((!options.output.empty() && !image.Create(width, height)) ||
        (!options.counts.empty() && !CountsFit(width, height))) {
        done.result = FileResult::Failure(FileErrorKind::Invalid, OutOfMemoryText(view.Record()));
        return done;
    }
    const auto start = std::chrono::steady_clock::now();
    if (!options.output.empty()) {
        std::atomic<int32_t> rowsDone{0};
        std::atomic<bool> finished{false};
        std::optional<uint64_t> steps;
        std::thread render([&] {
            // An OpenEXR file holds the data of the pixels too.
            steps = RenderColoured(view, image, options.threads, &rowsDone,
                                   IsExrName(options.output) ? &data : nullptr);
            finished = true;
        });
        while (progress.shown() && !finished.load()) {
            progress.Show(rowsDone.load(), height);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        render.join();
        if (!steps) {
            done.result = FileResult::Failure(
                FileErrorKind::Invalid, RenderMemoryText(view, OutOfMemoryText(view.Record())));
            return done;
        }
        done.iterations = *steps;
    }
    std::vector<uint32_t> counts;
    if (!options.counts.empty()) {
        counts = ViewCounts(view, options.threads);
        if (counts.empty()) {
            done.result = FileResult::Failure(
                FileErrorKind::Invalid, RenderMemoryText(view, OutOfMemoryText(view.Record())));
            return done;
        }
        done.iterations = PlainSteps(counts, view.Limit());
    }
    done.microseconds = MicrosecondsSince(start);
    progress.Show(height, height);
    done.result = WriteOutputs(options, image, data, description, counts);
    return done;
}

// The poster, band by band, streamed to its file. The file carries the description as it
// was read: the .fra file of the view the poster shows, at the size that view had. A record's
// poster keeps its window's shape, a deep view's its image's (its imaginary extent follows the
// poster's shape).
Rendered RenderBands(const RenderOptions& options, const FractalView& view,
                     const std::string& description, ProgressLine& progress) {
    const auto start = std::chrono::steady_clock::now();
    Rendered done;
    PosterSize sides;
    PosterSize asked = options.size;
    if (asked.width == 0 && asked.height == 0)
        asked = {view.Width(), view.Height()};
    if (std::string problem = ResolvePosterSize(view.HeightOverWidth(), asked, sides);
        !problem.empty()) {
        done.result = FileResult::Failure(FileErrorKind::Invalid, problem);
        return done;
    }
    done.width = sides.width, done.height = sides.height;
    const PosterJob job{view, sides.width, sides.height, options.samples, options.threads};
    const auto shown = [&](int32_t rows) { progress.Show(rows, sides.height); };
    progress.Show(0, sides.height);
    if (IsExrName(options.output)) {
        ExrFileWriter exr(options.output);
        done.result = RenderExrPoster(job, exr, shown, &done.iterations);
        if (done.result.ok())
            done.result = exr.Commit();
        done.microseconds = MicrosecondsSince(start);
        return done;
    }
    const ImageFormat format = ImageFormatOfName(options.output);
    AtomicFileWriter writer(options.output);
    done.result = writer.Open(EncoderAccess(format));
    if (!done.result.ok())
        return done;
    AtomicFileSink sink(writer);
    auto encoder =
        MakeImageEncoder(format, sink, sides.width, sides.height, description, done.result);
    if (!encoder)
        return done;
    done.result = RenderPoster(job, *encoder, shown, &done.iterations);
    if (done.result.ok())
        done.result = writer.Commit();
    done.microseconds = MicrosecondsSince(start);
    return done;
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool showProgress) {
    if (!args.empty() && args[0] == "--thumbnail")
        return RunThumbnailCommand({args.begin() + 1, args.end()}, err);
    if (!args.empty() && args[0] == "locate")
        return RunLocateCommand({args.begin() + 1, args.end()}, out, err);
    RenderOptions options;
    if (std::string problem = ParseRenderOptions(args, options); !problem.empty()) {
        err << Messages::tr("zelvan-render : ") << problem << "\n"
            << Messages::tr("Essayez « zelvan-render --help ».\n");
        return 1;
    }
    if (options.help) {
        out << Messages::tr(kRenderUsage);
        return 0;
    }

    FractalView view;
    if (FileResult read = ReadViewFile(options.input, view); !read.ok()) {
        err << read.message << "\n";
        return 1;
    }
    // The options make any view a deep one: the deep renderer samples the centre and width
    // given to the last digit, where a record would round them to doubles.
    if (options.deep.Any() && view.Problem().empty()) {
        DeepView overridden = view.AsDeep();
        ApplyOverrides(options.deep, overridden);
        view = FractalView::AlwaysDeep(overridden, view.Record()).WithColouring(view.Colouring());
    }
    if (const std::string problem = view.Problem(); !problem.empty()) {
        err << Messages::Format(Messages::tr("%1 : %2"), {options.input, problem}) << "\n";
        return 1;
    }
    if (options.colouring.Any()) {
        std::string unreadable;
        const Colouring colouring =
            ApplyColouringOverrides(options.colouring, view.Colouring(), unreadable);
        if (!unreadable.empty()) {
            err << unreadable << "\n";
            return 1;
        }
        view = view.WithColouring(colouring);
    }
    // The description the image carries is the file's view as it was read, overrides
    // applied.
    const std::string description = EncodeViewFile(view);
    // What a deep view's reference may take, before it is computed: a long limit may not fit.
    if (options.stats && view.IsDeep())
        err << Messages::Format(
            Messages::tr("orbite de référence : %1 Mo au plus, %2 Mo disponibles\n"),
            {std::to_string(Megabytes(ReferenceBytesAtMost(view.Deep()))),
             std::to_string(Megabytes(ReferenceMemoryBudget()))});
    Rendered done;
    {
        ProgressLine progress(err, showProgress);
        done = options.poster ? RenderBands(options, view, description, progress)
                              : RenderWhole(options, view, description, progress);
    }
    const int64_t microseconds = done.microseconds;
    if (!done.result.ok()) {
        err << done.result.message << "\n";
        return 1;
    }
    if (options.stats) {
        // A deep view has a limit of its own rather than a quality.
        const std::string depth =
            view.IsDeep()
                ? Messages::Format(Messages::tr("limite %1"), {std::to_string(view.Limit())})
                : Messages::Format(Messages::tr("qualité %1"),
                                   {std::to_string(view.Record().quality)});
        char rate[32];
        std::snprintf(
            rate, sizeof rate, "%.4g",
            microseconds > 0 ? double(done.iterations) * 1e6 / double(microseconds) : 0.0);
        err << Messages::Format(
            Messages::tr("taille %1x%2, %3, itérations %4, microsecondes %5, itérations/s %6\n"),
            {std::to_string(done.width), std::to_string(done.height), depth,
             std::to_string(done.iterations), std::to_string(microseconds), rate});
    }
    return 0;
}
