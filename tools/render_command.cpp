#include "render_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "bitmap_file.h"
#include "dib_image.h"
#include "fra_file.h"
#include "kernels.h"
#include "parse_number.h"
#include "render_worker.h"

namespace {

constexpr const char* kUsage =
    "Usage : zelvan-render [options] ENTREE.fra SORTIE.bmp\n"
    "\n"
    "Calcule l'image d'une description de fractal (.fra) exactement comme Zelvan\n"
    "et l'enregistre en bitmap 32 bits.\n"
    "\n"
    "Options :\n"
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
        } else if (a.size() > 1 && a[0] == '-') {
            return "Option inconnue : " + a;
        } else {
            positional.push_back(a);
        }
    }
    if (options.help)
        return "";
    if (positional.size() != 2)
        return "Il faut un fichier d'entrée .fra et un fichier de sortie .bmp.";
    options.input = positional[0];
    options.output = positional[1];
    return "";
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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

    DibImage image;
    if (!image.Create(params.width, params.height)) {
        err << OutOfMemoryText(params) << "\n";
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const uint64_t iterations = RenderImage(params, image, options.threads);
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count();

    if (FileResult written = WriteBitmapFile(options.output, image); !written.ok()) {
        err << written.message << "\n";
        return 1;
    }
    if (options.stats) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "size %dx%d, quality %d, iterations %llu, microseconds %lld, "
                      "iterations/s %.4g\n",
                      params.width, params.height, params.quality,
                      static_cast<unsigned long long>(iterations),
                      static_cast<long long>(microseconds),
                      microseconds > 0 ? double(iterations) * 1e6 / double(microseconds) : 0.0);
        err << line;
    }
    return 0;
}
