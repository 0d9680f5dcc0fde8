/*
 * Turns the arguments into one CommandLine, first searching the whole list for the options that
 * only print, then sorting switches from file names in a single loop.
 */
#include "command_line.h"
#include "language.h"

const char* const kCommandLineUsage = Messages::Mark(
    "Usage : zelvan [options] [FICHIER]\n"
    "\n"
    "Explorateur de fractals : ensembles de Mandelbrot et de Julia. Sans FICHIER,\n"
    "la première fenêtre montre l'ensemble de Mandelbrot ; avec FICHIER (une\n"
    "description .fra, ou une image PNG exportée par Zelvan), elle montre sa vue.\n"
    "Si Zelvan est déjà lancé, le fichier est ouvert dans la fenêtre déjà ouverte.\n"
    "\n"
    "Options :\n"
    "  -u, /u        retire l'enregistrement du type de fichier .fra fait pour\n"
    "                l'utilisateur, puis termine sans ouvrir de fenêtre\n"
    "  --help, -h    affiche cette aide, puis termine\n"
    "  --version     affiche le nom et la version du programme, puis termine\n"
    "\n"
    "Qt prend ses propres options, comme -platform NOM, -style NOM, -reverse\n"
    "et, sous X11, -display ÉCRAN et -geometry. Toute autre option est refusée et\n"
    "le programme rend 2.\n");

namespace {

// "/u" is a switch, while "/home/a.fra" fails at its second slash; a lone "-" is a switch, a lone
// "/" is not.
bool IsSwitch(const QString& argument) {
    if (argument.startsWith('-'))
        return true;
    if (!argument.startsWith('/') || argument.size() < 2)
        return false;
    for (QChar c : argument.mid(1)) {
        if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z'))
            return false;
    }
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    // These searches match exact case and come before the loop, so "-x --version" gives the
    // version rather than a refusal of "-x".
    if (arguments.contains("--version"))
        return {ShellCommand::AppVersion, QString(), QString()};
    if (arguments.contains("--help") || arguments.contains("-h"))
        return {ShellCommand::AppHelp, QString(), QString()};
    CommandLine line;
    for (const QString& argument : arguments) {
        if (IsSwitch(argument)) {
            // Dropping one character lets "-u" and "/U" match, but "--u" leaves "-u" and is
            // refused.
            if (argument.mid(1).compare("u", Qt::CaseInsensitive) != 0)
                return {ShellCommand::AppUnknownSwitch, QString(), argument};
            // No return here, as a later unknown switch must still be refused.
            line.shellCommand = ShellCommand::AppUnregisterTypes;
        } else if (!argument.isEmpty() && line.fileName.isEmpty()) {
            line.fileName = argument;
            // The test keeps "-u a.fra" from turning into an open.
            if (line.shellCommand == ShellCommand::FileNew)
                line.shellCommand = ShellCommand::FileOpen;
        }
    }
    // The loop stores a name even beside "u", in either order.
    if (line.shellCommand == ShellCommand::AppUnregisterTypes)
        line.fileName.clear();
    return line;
}
