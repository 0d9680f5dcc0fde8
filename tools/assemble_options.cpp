/*
 * Turns the assemble command line into AssembleOptions and works out how many images the video
 * has. Parsing goes in two stages: a loop reads each option and reports bad values to the
 * OptionReader, then checks on the whole line look for what is absent or contradictory. The frame
 * count relies on those checks, since it needs either a duration or a zoom speed to be present.
 */
#include "assemble_options.h"

#include <charconv>
#include <cmath>

#include "frame_range.h"
#include "language.h"
#include "message_format.h"
#include "option_reader.h"

// The limits quoted in this text are plain words, repeated from the checks in ParseAssembleOptions
// and the names in colouring_options.cpp, so a change to one has to be made in the other. The text
// is translated only when it is printed.
const char* const kAssembleUsage = Messages::Mark(
    "Usage : zelvan-render assemble DOSSIER SORTIE --fps F (--duration S | --zoom-speed Z)\n"
    "        [options]\n"
    "\n"
    "Assemble en vidéo les images clés que « zelvan-render keyframes » a calculées\n"
    "dans DOSSIER : un zoom avant à vitesse constante de la plus large jusqu'à\n"
    "l'image clé 0, dont la fenêtre est celle de la dernière image. Chaque image est\n"
    "faite des deux images clés qui l'encadrent, la plus petite au milieu de la plus\n"
    "grande, fondues là où elles se rejoignent, suréchantillonnées depuis leur\n"
    "taille. SORTIE nomme la vidéo : .mp4 ou .mkv (par libavformat), .avi ; tout autre\n"
    "nom est un dossier d'images PNG numérotées (frame-00000042.png).\n"
    "\n"
    "Options :\n"
    "  --fps F         images par seconde, de 1 à 120\n"
    "  --duration S    durée en secondes (décimale, jusqu'à 1000000)\n"
    "  --zoom-speed Z  facteur de zoom par seconde (décimal, plus grand que 1)\n"
    "  --size LxH      taille des images (celle des images clés par défaut), aux\n"
    "                  proportions des images clés ; « 960x » ou « x540 » suffisent\n"
    "  --frames A-B    seulement les images A à B de la vidéo (pour la découper)\n"
    "  --codec NOM     compresseur : libx264 (par défaut en .mp4 et .mkv, sinon\n"
    "                  mpeg4 ou ffv1), ffv1, utvideo, mjpeg, mpeg4, ou raw en .avi\n"
    "                  (par défaut) ; voir « zelvan-render codecs »\n"
    "  --colouring METHODE\n"
    "                  coloration des images clés OpenEXR à la place de celle de la\n"
    "                  vue de fin : palette, continuous, histogram ou distance,\n"
    "                  suivie au besoin de « ,shading » et de « ,phase »\n"
    "  --gradient FICHIER\n"
    "                  dégradé d'un fichier (.zgr, .map ou .ggr de GIMP) ; sans\n"
    "                  --colouring, la coloration continue\n"
    "  --help          affiche cette aide\n"
    "\n"
    "La vidéo a durée × images par seconde + 1 images. Le programme rend 0 quand tout\n"
    "est fait, 2 pour une entrée ou des options invalides, 75 pour un échec passager\n"
    "(disque plein, mémoire, signal) : il suffit alors de relancer la même commande.\n");

namespace {

// Accepts a text only if the whole of it is one finite number. "1.5s" fails because reading stops
// before the end, and "inf" and "nan", which from_chars does read, fail at isfinite. The decimal
// separator is a point whatever the locale. After a failure value may still have changed, so
// callers must go by the result.
bool ParseDecimal(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

std::string ParseAssembleOptions(const std::vector<std::string>& args, AssembleOptions& options) {
    OptionReader r(args, 1);
    std::string text;
    double number = 0;
    while (r.Next()) {
        if (r.Is("--help") || r.Is("-h")) {
            options.help = true;
        } else if (r.Is("--fps")) {
            r.Number(Messages::tr("un nombre d'images par seconde"), 1, 120,
                     options.framesPerSecond);
        } else if (r.Is("--duration")) {
            // Both bounds are allowed; a duration of 0 gives a video of a single image.
            if (r.Value(Messages::tr("une durée en secondes"), text) &&
                (!ParseDecimal(text, number) || number < 0 || number > 1e6))
                r.Report(Messages::Format(
                    Messages::tr(
                        "--duration attend une durée de 0 à 1000000 secondes, pas « %1 »."),
                    {text}));
            // Stored even when the value was refused: the problem reported makes the function
            // return an error after the loop, before the duration is put to use.
            options.duration = number;
        } else if (r.Is("--zoom-speed")) {
            // The factor must exceed 1 because AssembledFrameCount divides by its base-2
            // logarithm, which is zero at 1 and negative below.
            if (r.Value(Messages::tr("un facteur de zoom par seconde"), text) &&
                (!ParseDecimal(text, number) || !(number > 1)))
                r.Report(Messages::Format(Messages::tr("--zoom-speed attend un facteur de zoom par "
                                                       "seconde plus grand que 1, pas « %1 »."),
                                          {text}));
            options.zoomSpeed = number;
        } else if (r.Is("--size")) {
            if (r.Value(Messages::tr("une taille LARGEURxHAUTEUR"), text))
                r.Report(ParsePosterSize(text, options.size));
        } else if (r.Is("--frames")) {
            // emplace() gives the optional a range for ParseFrameRange to fill. Without --frames
            // it stays empty, and the plan takes the whole video.
            if (r.Value(Messages::tr("une plage A-B"), text))
                r.Report(ParseFrameRange(r.Arg(), text, options.frames.emplace()));
        } else if (r.Is("--codec")) {
            r.Value(Messages::tr("le nom d'un compresseur"), options.codec);
        } else if (!TakeColouringOption(r, options.colouring)) {
            r.Other();
        }
    }
    // The order matters: a bad option is reported even next to --help, but --help comes before the
    // checks for required arguments, so it works without a folder or an output.
    if (!r.Problem().empty())
        return r.Problem();
    const std::vector<std::string>& positional = r.Positional();
    if (options.help)
        return "";
    if (positional.size() != 2)
        return Messages::tr("Il faut le dossier des images clés et une sortie.");
    // Zero can only mean that --fps was not given, since accepted rates start at 1.
    if (options.framesPerSecond == 0)
        return Messages::tr("Il faut --fps.");
    // Equal answers mean both or neither were given. Past this point exactly one is set, so
    // AssembledFrameCount may read zoomSpeed whenever duration is empty.
    if (options.duration.has_value() == options.zoomSpeed.has_value())
        return Messages::tr("Il faut --duration ou --zoom-speed, l'une des deux.");
    options.dir = positional[0];
    options.output = positional[1];
    if (options.output.empty())
        return Messages::tr("Le nom de la sortie est vide.");
    return "";
}

int32_t AssembledFrameCount(const AssembleOptions& options, int32_t keyframes) {
    // The zoom crosses one octave between neighbouring keyframes, and log2 of the speed is the
    // octaves crossed per second. With 11 keyframes and a speed of 4, that is 10 octaves at 2 a
    // second, or 5 seconds.
    const double seconds = options.duration ? *options.duration
                                            : double(keyframes - 1) / std::log2(*options.zoomSpeed);
    // Rounds halves up, then adds one so that both the first and the last instant have an image: 5
    // seconds at 30 images per second give 151, and 2.5 seconds at 3 give 7.5, rounded to 8, hence
    // 9.
    const double frames = std::floor(seconds * options.framesPerSecond + 0.5) + 1;
    // The cap is applied while the count is still a double, because a zoom speed barely above 1
    // can give a count that no int32_t holds.
    return int32_t(std::min(frames, double(kMaxAssembledFrames) + 1));
}
