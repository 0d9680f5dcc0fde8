/*
 * Turns the arguments of the keyframes command into a KeyframeOptions, and holds its help text.
 * One loop over an OptionReader matches the options and stores their values; the reader keeps the
 * first problem and ends the loop there. The positional arguments concern the whole line, so they
 * are checked once the loop is done. No file is touched here: the names are stored as typed, and
 * the view they lead to is checked later by the command.
 */
#include "keyframe_options.h"

#include "frame_range.h"
#include "language.h"
#include "message_format.h"
#include "option_reader.h"

// Printed through Messages::tr by the command, so the text here is the French source. The limits
// in it are typed by hand while the parser takes kMaxKeyframes, so a change of limit must touch
// both.
const char* const kKeyframesUsage = Messages::Mark(
    "Usage : zelvan-render keyframes FIN.fra DOSSIER [options]\n"
    "\n"
    "Calcule les images clés d'un zoom arrière depuis la vue de FIN.fra : l'image\n"
    "clé 0 est cette vue, chacune des suivantes a le même centre et deux fois la\n"
    "largeur de la précédente, jusqu'à la première dont la fenêtre contient tout\n"
    "le carré -2 .. 2. Chacune est enregistrée dans DOSSIER sous son numéro\n"
    "(keyframe-00000042.exr), complète ou absente, et ne dépend que de FIN.fra, de\n"
    "son numéro et de la taille : des machines différentes calculent les mêmes\n"
    "fichiers. DOSSIER/keyframes.txt décrit la séquence, pour « zelvan-render\n"
    "assemble ». Une image clé déjà complète n'est pas recalculée.\n"
    "\n"
    "Options :\n"
    "  --count N       N images clés (0 à N - 1), de 1 à 110000\n"
    "  --frames A-B    seulement les images clés A à B de la séquence\n"
    "  --size LxH      taille des images clés (celle de FIN.fra par défaut) ;\n"
    "                  « 1920x » ou « x1080 » gardent les proportions de sa fenêtre\n"
    "  --format F      exr (les données de chaque pixel et ses couleurs, par\n"
    "                  défaut) ou png (les couleurs seules)\n"
    "  --force         recalcule aussi les images clés déjà complètes\n"
    "  --threads N     nombre de fils de calcul (par défaut, un par fil matériel)\n"
    "  --progress json une ligne JSON par étape sur la sortie d'erreur\n"
    "  --memory        affiche les octets qu'une image clé demande, sans calculer\n"
    "  --list          affiche les fichiers des images clés demandées, sans calculer\n"
    "  --help          affiche cette aide\n"
    "\n"
    "Le programme rend 0 quand tout est fait, 2 pour une entrée ou des options\n"
    "invalides, 75 pour un échec passager (disque plein, mémoire, signal) : il\n"
    "suffit alors de relancer la même commande.\n");

std::string ParseKeyframeOptions(const std::vector<std::string>& args, KeyframeOptions& options) {
    // Starts at 1 to step over the word "keyframes".
    OptionReader r(args, 1);
    std::string text;
    while (r.Next()) {
        if (r.Is("--help") || r.Is("-h")) {
            // Reading goes on after --help, so a bad option elsewhere on the line is still
            // reported, instead of the help.
            options.help = true;
        } else if (r.Is("--force")) {
            options.force = true;
        } else if (r.Is("--memory")) {
            options.memory = true;
        } else if (r.Is("--list")) {
            options.list = true;
        } else if (r.Is("--threads")) {
            r.Number(Messages::tr("un nombre de fils"), 1, 1024, options.threads);
        } else if (r.Is("--count")) {
            // emplace() makes the optional hold a 0 that Number then fills; when Number refuses,
            // the leftover does not matter, as the reader's problem is returned below.
            r.Number(Messages::tr("un nombre d'images clés"), 1, kMaxKeyframes,
                     options.count.emplace());
        } else if (r.Is("--frames")) {
            if (r.Value(Messages::tr("une plage A-B"), text))
                r.Report(ParseFrameRange(r.Arg(), text, options.frames.emplace()));
        } else if (r.Is("--size")) {
            if (r.Value(Messages::tr("une taille LARGEURxHAUTEUR"), text))
                r.Report(ParsePosterSize(text, options.size));
        } else if (r.Is("--format")) {
            if (r.Value(Messages::tr("exr ou png"), text) && text != "exr" && text != "png")
                r.Report(Messages::Format(Messages::tr("--format attend exr ou png, pas « %1 »."),
                                          {text}));
            // Reached even when the value was missing or refused; the problem then ends the parse,
            // so the format set here goes unused.
            options.format = text == "png" ? KeyframeFormat::kPng : KeyframeFormat::kExr;
        } else if (r.Is("--progress")) {
            if (r.Value("json", text) && text != "json")
                r.Report(
                    Messages::Format(Messages::tr("--progress attend json, pas « %1 »."), {text}));
            options.progressJson = true;
        } else {
            r.Other();
        }
    }
    if (!r.Problem().empty())
        return r.Problem();
    const std::vector<std::string>& positional = r.Positional();
    // Help needs no file names, so it leaves before they are counted.
    if (options.help)
        return "";
    if (positional.size() != 2)
        return Messages::tr("Il faut un fichier de fin .fra et un dossier pour les images clés.");
    options.input = positional[0];
    options.dir = positional[1];
    if (options.dir.empty())
        return Messages::tr("Le nom du dossier des images clés est vide.");
    return "";
}
