/*
 * Turns the argument list into a RenderOptions, and holds the help text shown for --help. One pass
 * over the arguments lets OptionReader gather values, problems and positional names. The checks
 * that involve several options come after that pass, since options may stand in any order. A
 * problem is returned as text and nothing is printed here; RunRenderCommand does the printing and
 * picks the exit status.
 */
#include "render_options.h"

#include "image_encoder.h"
#include "language.h"
#include "message_format.h"
#include "option_reader.h"
#include "parse_number.h"
#include "poster_limits.h"

// Marked here and translated only where it is printed, by Messages::tr(kRenderUsage). The bounds
// in it are plain text, so a change to kThumbnailMaxSize or kMaxSupersample has to be carried into
// it by hand, and into its translations.
const char* const kRenderUsage = Messages::Mark(
    "Usage : zelvan-render [options] ENTREE.fra SORTIE\n"
    "        zelvan-render [options] --counts COMPTES ENTREE.fra [SORTIE]\n"
    "        zelvan-render --thumbnail TAILLE ENTREE SORTIE.png\n"
    "        zelvan-render locate ENTREE.fra [--centre RE IM] [--width L]\n"
    "                      [--period-limit N] [--misiurewicz K N]\n"
    "\n"
    "Calcule l'image d'une description de fractal (.fra) exactement comme Zelvan\n"
    "et l'enregistre dans le format que nomme le suffixe de SORTIE : .png, .tif ou\n"
    ".tiff, .jpg ou .jpeg, .exr (OpenEXR : l'image et les données brutes de chaque\n"
    "pixel) ; tout autre nom donne un bitmap 32 bits. Une vue profonde\n"
    "(fichier .fra de version 2, ou l'une des options --centre, --width, --iterations)\n"
    "est calculée en précision étendue.\n"
    "\n"
    "Options :\n"
    "  --centre RE IM\n"
    "                centre de la fenêtre, en décimal, avec autant de chiffres que\n"
    "                voulu (120414 au plus, ce qu'un fichier .fra tient)\n"
    "  --width L     largeur réelle de la fenêtre, de 1e-30000 à 1e4 ; la hauteur\n"
    "                suit les proportions de l'image\n"
    "  --iterations N\n"
    "                nombre maximal d'itérations, de 1 à 1000000000\n"
    "  --colouring METHODE\n"
    "                coloration à la place de celle du fichier : palette,\n"
    "                continuous, histogram ou distance, suivie au besoin de\n"
    "                « ,shading » (ombrage) et de « ,phase » (intérieur selon la phase)\n"
    "  --gradient FICHIER\n"
    "                dégradé d'un fichier (.zgr, .map ou .ggr de GIMP) ; sans\n"
    "                --colouring, la coloration continue\n"
    "  --counts COMPTES\n"
    "                écrit le nombre d'itérations de chaque pixel en entiers de\n"
    "                32 bits petit-boutistes, ligne par ligne depuis le haut\n"
    "  --size LxH    calcule la fenêtre de la description à une autre taille, par\n"
    "                bandes écrites au fur et à mesure (poster) ; « 4000x » ou\n"
    "                « x3000 » gardent les proportions de la fenêtre\n"
    "  --supersample N\n"
    "                moyenne de N × N points par pixel (anticrénelage, N de 1 à 8)\n"
    "  --threads N   nombre de fils de calcul (par défaut, un par fil matériel)\n"
    "  --stats       affiche sur la sortie d'erreur la taille, la qualité (la limite\n"
    "                d'une vue profonde), le nombre d'itérations, la durée en\n"
    "                microsecondes et les itérations par seconde\n"
    "  --thumbnail TAILLE ENTREE SORTIE.png\n"
    "                vignette PNG de la vue d'un fichier .fra ou d'une image PNG\n"
    "                de Zelvan, TAILLE pixels (1 à 2048) sur son plus grand côté,\n"
    "                calculée sur un fil en moins de 2 secondes, à une limite\n"
    "                d'itérations réduite s'il le faut\n"
    "  --help        affiche cette aide\n"
    "\n"
    "locate écrit le mini-ensemble le plus proche du centre de la vue (ou de --centre),\n"
    "à moins de la moitié de sa largeur (ou de --width) : son noyau (re, im, avec les\n"
    "chiffres que demande une vue de lui), sa période et sa taille, une ligne\n"
    "« clé: valeur » chacun. Ensemble de Mandelbrot de degré 2 à 10 seulement.\n"
    "  --period-limit N\n"
    "                période la plus longue cherchée, de 1 à 1000000000 (par défaut,\n"
    "                la limite d'itérations de la vue)\n"
    "  --misiurewicz K N\n"
    "                le point de Misiurewicz de prépériode K et de période N (de 1\n"
    "                à 100000) que la méthode de Newton trouve depuis le centre, dans\n"
    "                le même rayon, à la place d'un mini-ensemble : c dont la K-ième\n"
    "                image tombe sur un cycle de N pas (c = i : K = 1, N = 2)\n"
    "\n"
    "En cas d'erreur, le programme écrit un message, ne crée aucun fichier et rend 1.\n");

// The branches are tried in order and the first that recognises the argument takes it. When an
// error text is returned, options may already be partly filled, so the caller must not use it
// then.
std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options) {
    OptionReader r(args, 0);
    std::string text;
    while (r.Next()) {
        if (r.Is("--help") || r.Is("-h")) {
            // Only sets a flag: the rest of the line is still read, and a problem found there is
            // returned ahead of the help.
            options.help = true;
        } else if (r.Is("--stats")) {
            options.stats = true;
        } else if (r.Is("--threads")) {
            // The text is parsed only when Value has delivered one. ParseWholeNumber writes
            // straight into options.threads, so a number such as 2000 is stored there before the
            // range test refuses it.
            if (r.Value(Messages::tr("un nombre"), text) &&
                (!ParseWholeNumber(text, options.threads) || options.threads < 1 ||
                 options.threads > 1024))
                r.Report(Messages::Format(
                    Messages::tr("--threads attend un nombre entre 1 et 1024, pas « %1 »."),
                    {text}));
        } else if (std::string problem; TakeDeepOption(args, r.Index(), options.deep, problem)) {
            // TakeDeepOption returning true means that the option was one of its own, not that its
            // value was good; what was wrong comes back in problem. It is handed r.Index() by
            // itself, so it can move past the values it reads.
            r.Report(problem);
        } else if (r.Is("--counts")) {
            // An empty name is refused because an empty options.counts means further on that no
            // counts were asked for.
            if (r.Value(Messages::tr("un nom de fichier"), options.counts) &&
                options.counts.empty())
                r.Report(Messages::tr("--counts attend un nom de fichier."));
        } else if (r.Is("--size")) {
            // ParsePosterSize hands its outcome directly to Report, with no test for an empty text
            // in between.
            if (r.Value(Messages::tr("une taille LARGEURxHAUTEUR"), text))
                r.Report(ParsePosterSize(text, options.size));
            // Either --size or --supersample selects the render in bands. With --supersample
            // alone, options.size stays 0 by 0, which RenderBands replaces with the view's own
            // size.
            options.poster = true;
        } else if (r.Is("--supersample")) {
            // The bound comes from kMaxSupersample in both the test and the message, so these two
            // cannot drift apart.
            if (r.Value(Messages::tr("un nombre"), text) &&
                (!ParseWholeNumber(text, options.samples) || options.samples < 1 ||
                 options.samples > kMaxSupersample))
                r.Report(Messages::Format(
                    Messages::tr("--supersample attend un nombre entre 1 et %1, pas « %2 »."),
                    {std::to_string(kMaxSupersample), text}));
            options.poster = true;
        } else if (!TakeColouringOption(r, options.colouring)) {
            // Reached only when no option above and no colouring option matched, so a new option
            // needs its branch before this one.
            r.Other();
        }
    }
    // Tested before help and before the positional names: a command line with both --help and a
    // bad value gets the error, while --help on its own needs no file names.
    if (!r.Problem().empty())
        return r.Problem();
    // A copy rather than a reference, because an empty output name may be appended below.
    std::vector<std::string> positional = r.Positional();
    if (options.help)
        return "";
    // Counts are written by the whole-image render only; the render in bands never keeps the
    // counts of the image, so the pair is refused rather than dropping one silently.
    if (!options.counts.empty() && options.poster)
        return Messages::tr("--counts ne s'emploie pas avec --size ni --supersample.");
    // With counts the image is optional. For "--counts c.bin in.fra" the names become {"in.fra",
    // ""}, which passes the test for two names and leaves output empty, the sign for counts only.
    if (!options.counts.empty() && positional.size() == 1)
        positional.emplace_back();
    if (positional.size() != 2)
        return Messages::tr("Il faut un fichier d'entrée .fra et un fichier de sortie.");
    // An empty output is let through only with --counts, whether it was appended above or typed as
    // an empty argument; otherwise there would be nothing to write.
    if (positional[1].empty() && options.counts.empty())
        return Messages::tr("Le nom du fichier de sortie est vide.");
    options.input = positional[0];
    options.output = positional[1];
    // Has to follow the assignment of output, whose suffix it tests. "--supersample 1" passes with
    // an .exr name, since one point per pixel averages nothing.
    if (options.samples > 1 && IsExrName(options.output))
        return Messages::tr(
            "--supersample ne s'emploie pas avec un fichier .exr : ses données brutes ne se "
            "moyennent pas.");
    return "";
}
