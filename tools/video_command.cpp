/*
 * Implements two subcommands: one lists the machine's video compressors, the other renders the
 * zoom between two views to an AVI file. For a video, Parse fills Options, ReadDescription loads
 * and normalises both ends, and WriteVideo builds a ZoomPath from them and streams its frames
 * through a VideoFileWriter. The views, the frame memory and the writer's opening are checked in
 * that order before any frame is computed. Failures end as a message on err and status 1.
 */
#include "video_command.h"

#include <algorithm>
#include <atomic>

#include "animation_path.h"
#include "deep_fra_file.h"
#include "dib_image.h"
#include "language.h"
#include "message_format.h"
#include "option_reader.h"
#include "video_compressor.h"
#include "video_file_writer.h"
#include "zoom_video.h"

namespace {

// Marked for translation here and translated when printed. The ranges and defaults are written out
// as text, so they must follow the kMin, kMax and kDefault constants used below.
constexpr const char* kUsage = Messages::Mark(
    "Usage : zelvan-render video DEPART.fra ARRIVEE.fra SORTIE.avi [options]\n"
    "        zelvan-render codecs\n"
    "\n"
    "« video » calcule le zoom de la fenêtre de DEPART.fra à celle de ARRIVEE.fra\n"
    "image par image, exactement comme l'export d'animation de Zelvan, à la taille\n"
    "d'image de DEPART.fra, et l'enregistre en vidéo AVI. Si l'un des deux est une\n"
    "vue profonde (fichier .fra de version 2), le zoom va d'un centre à l'autre en\n"
    "précision étendue : chaque image est calculée en vue profonde là où les\n"
    "doubles ne suffisent plus, comme une vue ordinaire ailleurs.\n"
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
    "écrit un message, ne crée aucun fichier et rend 1.\n");

// The initial values are the defaults for options that are not given; the three names stay empty
// until Parse has accepted the whole line.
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
    // Starts at 1 because args[0] is the subcommand's own word, where the plain render starts at
    // 0.
    OptionReader r(args, 1);
    while (r.Next()) {
        if (r.Is("--help") || r.Is("-h")) {
            options.help = true;
        } else if (r.Is("--reverse")) {
            options.reverse = true;
        } else if (r.Is("--duration")) {
            // Number is given the bounds and the destination, so no range test follows here as it
            // does for the options of the plain render.
            r.Number(Messages::tr("une durée en secondes"), kMinAnimationDuration,
                     kMaxAnimationDuration, options.duration);
        } else if (r.Is("--fps")) {
            r.Number(Messages::tr("un nombre d'images par seconde"), kMinFramesPerSecond,
                     kMaxFramesPerSecond, options.fps);
        } else if (r.Is("--codec")) {
            // The name is not checked against the list of compressors here; it reaches writer.Open
            // through the settings, and a failure there is reported by WriteVideo.
            r.Value(Messages::tr("le nom d'un compresseur"), options.codec);
        } else {
            r.Other();
        }
    }
    // Problems come before help, and help before the count of names, so "video --help" works
    // without files.
    if (!r.Problem().empty())
        return r.Problem();
    const std::vector<std::string>& positional = r.Positional();
    if (options.help)
        return "";
    if (positional.size() != 3) {
        return Messages::tr(
            "Il faut un fichier de départ .fra, un fichier d'arrivée .fra et un fichier de sortie "
            ".avi.");
    }
    options.start = positional[0];
    options.end = positional[1];
    options.output = positional[2];
    return "";
}

// Reads a description, deep or not, and checks that it can be computed, as a still render
// does. It is then taken the way Zelvan takes a file it opens, whose export the video
// repeats: a deep view that doubles hold as its record, reversed edges swapped, equal ones
// the general view's.
std::string ReadDescription(const std::string& path, FractalView& view) {
    if (FileResult read = ReadViewFile(path, view); !read.ok())
        return read.message;
    // Problem describes the view and is given no path, so the path is added here; with two input
    // files the user needs it to know which one is at fault.
    if (const std::string problem = view.Problem(); !problem.empty())
        return Messages::Format(Messages::tr("%1 : %2"), {path, problem});
    // Comes after the check, so that the view is judged as the file gave it and only then changed.
    view = view.Settled().WithNormalizedWindow();
    return "";
}

int ListCompressors(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // args still holds the word "codecs" itself, so a size of 1 means no argument.
    if (args.size() > 1) {
        err << Messages::tr("zelvan-render : « codecs » ne prend pas d'argument.\n");
        return 1;
    }
    for (const VideoCompressorInfo& info : AvailableVideoCompressors()) {
        std::string name = info.name;
        // Pads the name to a column of 10, or to two spaces past a longer name: "raw" becomes 10
        // characters wide, a name of 12 becomes 14. Labels line up for names of up to 8 bytes.
        name.resize(std::max<size_t>(name.size() + 2, 10), ' ');
        out << name << info.label << "\n";
    }
    return 0;
}

int WriteVideo(const Options& options, std::ostream& err) {
    FractalView start, end;
    std::string problem = ReadDescription(options.start, start);
    // The second file is read only if the first was good, so a single message comes out, about the
    // first failure.
    if (problem.empty())
        problem = ReadDescription(options.end, end);
    if (!problem.empty()) {
        err << problem << "\n";
        return 1;
    }
    const ZoomPath path({start, end, options.duration, options.fps, options.reverse});
    // The first frame gives the size the file is opened with, and so the size expected of the
    // frames that follow.
    const FractalView first = path.Frame(0);
    DibImage image;
    // Only a trial allocation: it finds out that a frame does not fit in memory before the output
    // is opened. The bitmap is released at once, as nothing here draws into it.
    if (!image.Create(first.Width(), first.Height())) {
        err << OutOfMemoryText(first.Record()) << "\n";
        return 1;
    }
    image.Release();
    VideoCompressorSettings settings;
    settings.name = options.codec;
    VideoFileWriter writer(options.output);
    // LastFrame is an index counted from 0, hence the + 1. With the defaults given in the help, 5
    // seconds at 1 image per second make 6 frames.
    FileResult result =
        writer.Open(settings, first.Width(), first.Height(), options.fps, path.LastFrame() + 1);
    // WriteZoomVideo takes a flag to stop it early; the command line offers no way to cancel, so
    // this one is constant and stays false.
    const std::atomic<bool> cancel{false};
    // The same result serves for opening and for writing, so the single test below reports a
    // failure of either.
    if (result.ok())
        WriteZoomVideo(path, writer, cancel, {}, result);
    if (!result.ok()) {
        err << result.message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunVideoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Handled before Parse, which would take the arguments for those of a video and ask for three
    // file names.
    if (!args.empty() && args[0] == "codecs")
        return ListCompressors(args, out, err);
    Options options;
    if (std::string problem = Parse(args, options); !problem.empty()) {
        err << Messages::tr("zelvan-render : ") << problem << "\n"
            << Messages::tr("Essayez « zelvan-render video --help ».\n");
        return 1;
    }
    if (options.help) {
        out << Messages::tr(kUsage);
        return 0;
    }
    return WriteVideo(options, err);
}
