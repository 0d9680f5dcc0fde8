#include "render_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

#include "dib_image.h"
#include "fra_file.h"
#include "image_encoder.h"
#include "kernels.h"
#include "parse_number.h"
#include "poster.h"
#include "poster_size.h"
#include "render_worker.h"

namespace {

constexpr const char* kUsage =
    "Usage : zelvan-render [options] ENTREE.fra SORTIE\n"
    "\n"
    "Calcule l'image d'une description de fractal (.fra) exactement comme Zelvan\n"
    "et l'enregistre dans le format que nomme le suffixe de SORTIE : .png, .tif ou\n"
    ".tiff, .jpg ou .jpeg ; tout autre nom donne un bitmap 32 bits.\n"
    "\n"
    "Options :\n"
    "  --size LxH    calcule la fenêtre de la description à une autre taille, par\n"
    "                bandes écrites au fur et à mesure (poster) ; « 4000x » ou\n"
    "                « x3000 » gardent les proportions de la fenêtre\n"
    "  --supersample N\n"
    "                moyenne de N × N points par pixel (anticrénelage, N de 1 à 8)\n"
    "  --threads N   nombre de fils de calcul (par défaut, un par fil matériel)\n"
    "  --stats       affiche sur la sortie d'erreur la taille, la qualité, le nombre\n"
    "                d'itérations, la durée en microsecondes et les itérations par\n"
    "                seconde\n"
    "  --help        affiche cette aide\n"
    "\n"
    "En cas d'erreur, le programme écrit un message, ne crée aucun fichier et rend 1.\n";

struct Options {
    std::string input;
    std::string output;
    bool poster = false;  // --size or --supersample: computed in bands
    PosterSize size;
    int samples = 1;
    int threads = kAllThreads;
    bool stats = false;
    bool help = false;
};

// Returns an error message, or an empty text when args are usable.
std::string Parse(const std::vector<std::string>& args, Options& options) {
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--stats") {
            options.stats = true;
        } else if (a == "--threads") {
            if (i + 1 >= args.size())
                return "--threads attend un nombre.";
            if (!ParseWholeNumber(args[++i], options.threads) || options.threads < 1 ||
                options.threads > 1024) {
                return "--threads attend un nombre entre 1 et 1024, pas « " + args[i] + " ».";
            }
        } else if (a == "--size") {
            if (i + 1 >= args.size())
                return "--size attend une taille LARGEURxHAUTEUR.";
            if (std::string problem = ParsePosterSize(args[++i], options.size); !problem.empty())
                return problem;
            options.poster = true;
        } else if (a == "--supersample") {
            if (i + 1 >= args.size())
                return "--supersample attend un nombre.";
            if (!ParseWholeNumber(args[++i], options.samples) || options.samples < 1 ||
                options.samples > kMaxSupersample) {
                return "--supersample attend un nombre entre 1 et " +
                       std::to_string(kMaxSupersample) + ", pas « " + args[i] + " ».";
            }
            options.poster = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return "Option inconnue : " + a;
        } else {
            positional.push_back(a);
        }
    }
    if (options.help)
        return "";
    if (positional.size() != 2)
        return "Il faut un fichier d'entrée .fra et un fichier de sortie.";
    options.input = positional[0];
    options.output = positional[1];
    return "";
}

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

// The image at the description's size, in memory, written whole.
Rendered RenderWhole(const Options& options, const FractalParams& params, ProgressLine& progress) {
    Rendered done{{}, params.width, params.height, 0, 0};
    DibImage image;
    if (!image.Create(params.width, params.height)) {
        done.result = FileResult::Failure(FileErrorKind::Invalid, OutOfMemoryText(params));
        return done;
    }
    const auto start = std::chrono::steady_clock::now();
    RenderWorker worker;
    worker.Start(params, image, nullptr, options.threads);
    while (progress.shown() && worker.IsRunning()) {
        progress.Show(worker.m_nRowsDone.load(), params.height);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    worker.Wait();
    done.microseconds = MicrosecondsSince(start);
    progress.Show(params.height, params.height);
    done.iterations = worker.m_nIterations.load();
    done.result = WriteImageFile(options.output, ImageFormatOfName(options.output), image, params);
    return done;
}

// The poster, band by band, streamed to its file. The file carries the description as it
// was read: the view the poster shows, at the size that view had.
Rendered RenderBands(const Options& options, const FractalParams& params, ProgressLine& progress) {
    const auto start = std::chrono::steady_clock::now();
    Rendered done;
    PosterSize sides;
    PosterSize asked = options.size;
    if (asked.width == 0 && asked.height == 0)
        asked = {params.width, params.height};
    if (std::string problem = ResolvePosterSize(params, asked, sides); !problem.empty()) {
        done.result = FileResult::Failure(FileErrorKind::Invalid, problem);
        return done;
    }
    done.width = sides.width, done.height = sides.height;
    const PosterJob job{params, sides.width, sides.height, options.samples, options.threads};
    AtomicFileWriter writer(options.output);
    done.result = writer.Open();
    if (!done.result.ok())
        return done;
    AtomicFileSink sink(writer);
    auto encoder = MakeImageEncoder(ImageFormatOfName(options.output), sink, job.width, job.height,
                                    params, done.result);
    if (!encoder)
        return done;
    progress.Show(0, job.height);
    done.result = RenderPoster(
        job, *encoder, [&](int32_t rows) { progress.Show(rows, job.height); }, &done.iterations);
    if (done.result.ok())
        done.result = writer.Commit();
    done.microseconds = MicrosecondsSince(start);
    return done;
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool showProgress) {
    Options options;
    if (std::string problem = Parse(args, options); !problem.empty()) {
        err << "zelvan-render : " << problem << "\n"
            << "Essayez « zelvan-render --help ».\n";
        return 1;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }

    FractalParams params = DefaultParams();
    if (FileResult read = ReadFractalFile(options.input, params); !read.ok()) {
        err << read.message << "\n";
        return 1;
    }
    if (std::string problem = ParamsProblem(params); !problem.empty()) {
        err << options.input << " : " << problem << "\n";
        return 1;
    }
    SelectKernel(params);

    Rendered done;
    {
        ProgressLine progress(err, showProgress);
        done = options.poster ? RenderBands(options, params, progress)
                              : RenderWhole(options, params, progress);
    }
    const int64_t microseconds = done.microseconds;
    if (!done.result.ok()) {
        err << done.result.message << "\n";
        return 1;
    }
    if (options.stats) {
        char line[256];
        std::snprintf(
            line, sizeof line,
            "size %dx%d, quality %d, iterations %llu, microseconds %lld, "
            "iterations/s %.4g\n",
            done.width, done.height, params.quality,
            static_cast<unsigned long long>(done.iterations), static_cast<long long>(microseconds),
            microseconds > 0 ? double(done.iterations) * 1e6 / double(microseconds) : 0.0);
        err << line;
    }
    return 0;
}
