#include "render_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "deep_fra_file.h"
#include "deep_options.h"
#include "deep_palette.h"
#include "deep_poster.h"
#include "deep_render.h"
#include "dib_image.h"
#include "fra_file.h"
#include "image_encoder.h"
#include "kernels.h"
#include "pixel_counts.h"
#include "poster.h"
#include "poster_size.h"
#include "render_options.h"
#include "render_worker.h"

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
        m_err << "\rzelvan-render : " << percent << " %" << std::flush;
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
FileResult WriteOutputs(const RenderOptions& options, const DibImage& image,
                        const std::string& description, const std::vector<uint32_t>& counts) {
    AtomicFileWriter countsFile(options.counts);
    if (!options.counts.empty()) {
        if (FileResult result = countsFile.Open(); !result.ok())
            return result;
        if (FileResult result = WriteCounts(countsFile, counts); !result.ok())
            return result;
    }
    if (!options.output.empty()) {
        if (FileResult result = WriteImageFile(options.output, ImageFormatOfName(options.output),
                                               image, description);
            !result.ok())
            return result;
    }
    return options.counts.empty() ? FileResult{} : countsFile.Commit();
}

// The image at the description's size, in memory, written whole; the counts apart, by the
// row kernels the image was coloured by.
Rendered RenderWhole(const RenderOptions& options, const FractalParams& params,
                     ProgressLine& progress) {
    Rendered done{{}, params.width, params.height, 0, 0};
    DibImage image;
    if ((!options.output.empty() && !image.Create(params.width, params.height)) ||
        (!options.counts.empty() && !CountsFit(params.width, params.height))) {
        done.result = FileResult::Failure(FileErrorKind::Invalid, OutOfMemoryText(params));
        return done;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint32_t> counts;
    if (!options.output.empty()) {
        RenderWorker worker;
        worker.Start(params, image, nullptr, options.threads);
        while (progress.shown() && worker.IsRunning()) {
            progress.Show(worker.m_nRowsDone.load(), params.height);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        worker.Wait();
        done.iterations = worker.m_nIterations.load();
    }
    if (!options.counts.empty()) {
        counts = RecordCounts(params, options.threads);
        done.iterations = PlainSteps(counts, MaxIterations(params.quality));
    }
    done.microseconds = MicrosecondsSince(start);
    progress.Show(params.height, params.height);
    done.result = WriteOutputs(options, image, EncodeAnyFractalFile(params), counts);
    return done;
}

// A deep view's image by the deep renderer. The counts, when they are asked for or the
// statistics need them, come first and the image is their palette's; otherwise the rows
// are coloured as they are computed, which shows the progress.
Rendered RenderDeep(const RenderOptions& options, const DeepView& view, const FractalParams& record,
                    ProgressLine& progress) {
    Rendered done{{}, view.width, view.height, 0, 0};
    DibImage image;
    if ((!options.output.empty() && !image.Create(view.width, view.height)) ||
        ((!options.counts.empty() || options.stats) && !CountsFit(view.width, view.height))) {
        done.result = FileResult::Failure(FileErrorKind::Invalid, OutOfMemoryText(record));
        return done;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint32_t> counts;
    if (!options.counts.empty() || options.stats) {
        progress.Show(0, view.height);
        counts = DeepCounts(view, options.threads);
        done.iterations = PlainSteps(counts, view.maxIter);
        if (!options.output.empty()) {
            // The counts and the image both run row by row from the top.
            const DeepPalette palette(view);
            std::transform(counts.begin(), counts.end(), image.bits.get(), palette);
        }
    } else {
        std::atomic<int32_t> rowsDone{0};
        std::atomic<bool> finished{false};
        const std::atomic<bool> stop{false};
        std::thread render([&] {
            DeepRender(view, image, rowsDone, stop, options.threads);
            finished = true;
        });
        while (progress.shown() && !finished.load()) {
            progress.Show(rowsDone.load(), view.height);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        render.join();
    }
    done.microseconds = MicrosecondsSince(start);
    progress.Show(view.height, view.height);
    done.result = WriteOutputs(options, image, EncodeDeepFractalFile(record, view), counts);
    return done;
}

// Computes a poster of these sides into the encoder; progress is told the rows done, and
// *iterations receives the steps.
using PosterRender =
    std::function<FileResult(PosterSize sides, ImageEncoder& encoder,
                             const std::function<void(int32_t)>& progress, uint64_t* iterations)>;

// The poster, band by band, streamed to its file. The file carries the description as it
// was read: the .fra file of the view the poster shows, at the size that view had, which is
// record's. aspect is the height of the view's window over its width.
Rendered RenderBands(const RenderOptions& options, const FractalParams& record,
                     const std::string& description, double aspect, ProgressLine& progress,
                     const PosterRender& render) {
    const auto start = std::chrono::steady_clock::now();
    Rendered done;
    PosterSize sides;
    PosterSize asked = options.size;
    if (asked.width == 0 && asked.height == 0)
        asked = {record.width, record.height};
    if (std::string problem = ResolvePosterSize(aspect, asked, sides); !problem.empty()) {
        done.result = FileResult::Failure(FileErrorKind::Invalid, problem);
        return done;
    }
    done.width = sides.width, done.height = sides.height;
    AtomicFileWriter writer(options.output);
    done.result = writer.Open();
    if (!done.result.ok())
        return done;
    AtomicFileSink sink(writer);
    auto encoder = MakeImageEncoder(ImageFormatOfName(options.output), sink, sides.width,
                                    sides.height, description, done.result);
    if (!encoder)
        return done;
    progress.Show(0, sides.height);
    done.result = render(
        sides, *encoder, [&](int32_t rows) { progress.Show(rows, sides.height); },
        &done.iterations);
    if (done.result.ok())
        done.result = writer.Commit();
    done.microseconds = MicrosecondsSince(start);
    return done;
}

Rendered RenderRecordBands(const RenderOptions& options, const FractalParams& params,
                           ProgressLine& progress) {
    return RenderBands(options, params, EncodeAnyFractalFile(params), WindowAspect(params),
                       progress,
                       [&](PosterSize sides, ImageEncoder& encoder,
                           const std::function<void(int32_t)>& rows, uint64_t* iterations) {
                           const PosterJob job{params, sides.width, sides.height, options.samples,
                                               options.threads};
                           return RenderPoster(job, encoder, rows, iterations);
                       });
}

// A deep view's image keeps its real extent: its imaginary one follows the image's shape.
Rendered RenderDeepBands(const RenderOptions& options, const DeepView& view,
                         const FractalParams& record, ProgressLine& progress) {
    return RenderBands(options, record, EncodeDeepFractalFile(record, view),
                       double(view.height) / double(view.width), progress,
                       [&](PosterSize sides, ImageEncoder& encoder,
                           const std::function<void(int32_t)>& rows, uint64_t* iterations) {
                           const DeepPosterJob job{view, sides.width, sides.height, options.samples,
                                                   options.threads};
                           return RenderDeepPoster(job, encoder, rows, iterations);
                       });
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool showProgress) {
    RenderOptions options;
    if (std::string problem = ParseRenderOptions(args, options); !problem.empty()) {
        err << "zelvan-render : " << problem << "\n"
            << "Essayez « zelvan-render --help ».\n";
        return 1;
    }
    if (options.help) {
        out << kRenderUsage;
        return 0;
    }

    FractalParams params = DefaultParams();
    std::optional<DeepView> deep;
    if (FileResult read = ReadAnyFractalFile(options.input, params, deep); !read.ok()) {
        err << read.message << "\n";
        return 1;
    }
    if (std::string problem = ParamsProblem(params); !problem.empty()) {
        err << options.input << " : " << problem << "\n";
        return 1;
    }
    SelectKernel(params);
    // The options make any view a deep one: the deep renderer samples the centre and width
    // given to the last digit, where a record would round them to doubles.
    if (!deep && options.deep.Any())
        deep = DeepViewFromParams(params);
    if (deep) {
        ApplyOverrides(options.deep, *deep);
        std::string problem = DeepViewProblem(*deep);
        if (problem.empty())
            problem = DeepLimitProblem(*deep);
        if (!problem.empty()) {
            err << options.input << " : " << problem << "\n";
            return 1;
        }
    }

    Rendered done;
    {
        ProgressLine progress(err, showProgress);
        if (deep && options.poster)
            done = RenderDeepBands(options, *deep, RecordOfDeepView(*deep, params), progress);
        else if (deep)
            done = RenderDeep(options, *deep, RecordOfDeepView(*deep, params), progress);
        else if (options.poster)
            done = RenderRecordBands(options, params, progress);
        else
            done = RenderWhole(options, params, progress);
    }
    const int64_t microseconds = done.microseconds;
    if (!done.result.ok()) {
        err << done.result.message << "\n";
        return 1;
    }
    if (options.stats) {
        // A deep view has a limit of its own rather than a quality.
        const std::string depth = deep ? "limite " + std::to_string(deep->maxIter)
                                       : "qualité " + std::to_string(params.quality);
        char line[256];
        std::snprintf(
            line, sizeof line,
            "taille %dx%d, %s, itérations %llu, microsecondes %lld, itérations/s %.4g\n",
            done.width, done.height, depth.c_str(),
            static_cast<unsigned long long>(done.iterations), static_cast<long long>(microseconds),
            microseconds > 0 ? double(done.iterations) * 1e6 / double(microseconds) : 0.0);
        err << line;
    }
    return 0;
}
