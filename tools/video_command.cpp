#include "video_command.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <optional>

#include "animation_path.h"
#include "deep_fra_file.h"
#include "deep_options.h"
#include "deep_render.h"
#include "dib_image.h"
#include "fra_file.h"
#include "kernels.h"
#include "parse_number.h"
#include "render_worker.h"
#include "video_compressor.h"
#include "video_file_writer.h"

namespace {

constexpr const char* kUsage =
    "Usage : zelvan-render video DEPART.fra ARRIVEE.fra SORTIE.avi [options]\n"
    "        zelvan-render codecs\n"
    "\n"
    "« video » calcule le zoom de la fenêtre de DEPART.fra à celle de ARRIVEE.fra\n"
    "image par image, exactement comme l'export d'animation de Zelvan, à la taille\n"
    "d'image de DEPART.fra, et l'enregistre en vidéo AVI. Si l'un des deux est une\n"
    "vue profonde (fichier .fra de version 2), le zoom va d'un centre à l'autre en\n"
    "précision étendue et chaque image est calculée en vue profonde.\n"
    "« codecs » liste les compresseurs de cette machine.\n"
    "\n"
    "Options de « video » :\n"
    "  --duration S   durée totale en secondes, de 0 à 100 (5 par défaut)\n"
    "  --fps F        images par seconde, de 1 à 60 (1 par défaut)\n"
    "  --reverse      ordre inverse (dézoomer au lieu de zoomer)\n"
    "  --codec NOM    compresseur : raw (non compressé, par défaut) ou un nom\n"
    "                 de la liste « zelvan-render codecs »\n"
    "  --help         affiche cette aide\n"
    "\n"
    "La vidéo a durée × images par seconde + 1 images. En cas d'erreur, le programme\n"
    "écrit un message, ne crée aucun fichier et rend 1.\n";

struct Options {
    std::string start, end, output;
    int duration = kDefaultAnimationDuration;
    int fps = kDefaultFramesPerSecond;
    bool reverse = false;
    std::string codec = kUncompressedName;
    bool help = false;
};

// Returns an error message, or an empty text when args are usable.
std::string Parse(const std::vector<std::string>& args, Options& options) {
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto number = [&](int& value, int low, int high, const char* what) -> std::string {
            if (i + 1 >= args.size())
                return a + " attend " + what + ".";
            if (!ParseWholeNumber(args[++i], value) || value < low || value > high) {
                return a + " attend " + what + " de " + std::to_string(low) + " à " +
                       std::to_string(high) + ", pas « " + args[i] + " ».";
            }
            return "";
        };
        std::string problem;
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--reverse") {
            options.reverse = true;
        } else if (a == "--duration") {
            problem = number(options.duration, kMinAnimationDuration, kMaxAnimationDuration,
                             "une durée en secondes");
        } else if (a == "--fps") {
            problem = number(options.fps, kMinFramesPerSecond, kMaxFramesPerSecond,
                             "un nombre d'images par seconde");
        } else if (a == "--codec") {
            if (i + 1 >= args.size())
                return "--codec attend le nom d'un compresseur.";
            options.codec = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return "Option inconnue : " + a;
        } else {
            positional.push_back(a);
        }
        if (!problem.empty())
            return problem;
    }
    if (options.help)
        return "";
    if (positional.size() != 3) {
        return "Il faut un fichier de départ .fra, un fichier d'arrivée .fra et un fichier de "
               "sortie .avi.";
    }
    options.start = positional[0];
    options.end = positional[1];
    options.output = positional[2];
    return "";
}

// Reads a description, deep or not, and checks that it can be computed, as a still render
// does. Its window is then taken the way Zelvan takes the window of a file it opens, whose
// export the video repeats: reversed edges swapped, equal ones the general view's.
std::string ReadDescription(const std::string& path, FractalParams& params,
                            std::optional<DeepView>& deep) {
    params = DefaultParams();
    if (FileResult read = ReadAnyFractalFile(path, params, deep); !read.ok())
        return read.message;
    std::string problem = ParamsProblem(params);
    if (problem.empty() && deep) {
        problem = DeepViewProblem(*deep);
        if (problem.empty())
            problem = DeepLimitProblem(*deep);
    }
    if (!problem.empty())
        return path + " : " + problem;
    NormalizeWindow(params);
    return "";
}

// Where frame i of lastFrame is on the way from the start (0) to the end (1), as
// AnimationFrame places it.
double FrameFraction(int32_t i, int32_t lastFrame, bool reverse) {
    if (lastFrame == 0)
        return 1.0;
    const double u = double(i) / double(lastFrame);
    return reverse ? 1.0 - u : u;
}

// The frames of a zoom with a deep end: the geometric path of InterpolateViews, each frame
// computed by the deep renderer at the start's size.
FileResult WriteDeepFrames(const DeepView& start, const DeepView& end, int32_t lastFrame,
                           bool reverse, DibImage& image, VideoFileWriter& writer) {
    FileResult result;
    for (int32_t i = 0; result.ok() && i <= lastFrame; ++i) {
        const DeepView frame = InterpolateViews(start, end, FrameFraction(i, lastFrame, reverse));
        std::atomic<int32_t> rowsDone{0};
        const std::atomic<bool> stop{false};
        DeepRender(frame, image, rowsDone, stop);
        result = writer.WriteFrame(image);
    }
    return result;
}

int ListCompressors(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 1) {
        err << "zelvan-render : « codecs » ne prend pas d'argument.\n";
        return 1;
    }
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        std::string name = info.name;
        name.resize(std::max<size_t>(name.size() + 2, 10), ' ');
        out << name << info.label << "\n";
    }
    return 0;
}

int WriteVideo(const Options& options, std::ostream& err) {
    FractalParams start, end;
    std::optional<DeepView> deepStart, deepEnd;
    std::string problem = ReadDescription(options.start, start, deepStart);
    if (problem.empty())
        problem = ReadDescription(options.end, end, deepEnd);
    if (!problem.empty()) {
        err << problem << "\n";
        return 1;
    }
    SelectKernel(start);
    const AnimationPath path = MakeAnimationPath(start, {end.x1, end.y1, end.x2, end.y2},
                                                 options.duration, options.fps, options.reverse);
    // A deep end makes the whole zoom deep, so that it runs without a seam.
    const bool deep = deepStart || deepEnd;
    if (deep && !deepStart)
        deepStart = DeepViewFromParams(start);
    if (deep && !deepEnd)
        deepEnd = DeepViewFromParams(end);

    DibImage image;
    if (!image.Create(start.width, start.height)) {
        err << OutOfMemoryText(start) << "\n";
        return 1;
    }
    VideoCompressorSettings settings;
    settings.name = options.codec;
    VideoFileWriter writer(options.output);
    FileResult result =
        writer.Open(settings, start.width, start.height, options.fps, path.lastFrame + 1);
    if (result.ok() && deep) {
        result =
            WriteDeepFrames(*deepStart, *deepEnd, path.lastFrame, options.reverse, image, writer);
    }
    for (int32_t i = 0; result.ok() && !deep && i <= path.lastFrame; ++i) {
        RenderImage(AnimationFrame(path, i), image);
        result = writer.WriteFrame(image);
    }
    if (result.ok())
        result = writer.Finish();
    if (!result.ok()) {
        err << result.message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunVideoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "codecs")
        return ListCompressors(args, out, err);
    Options options;
    if (std::string problem = Parse(args, options); !problem.empty()) {
        err << "zelvan-render : " << problem << "\n"
            << "Essayez « zelvan-render video --help ».\n";
        return 1;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    return WriteVideo(options, err);
}
