#include <QApplication>
#include <QSettings>
#include <cstdio>

#include "command_line.h"
#include "language.h"
#include "language_choice.h"
#include "write_signals.h"
#include "zelvan_app.h"
#include "zelvan_doc.h"

int main(int argc, char** argv) {
    // Answered before QApplication, which needs a display; they win over any other
    // argument, Qt's options included.
    QStringList commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine << QString::fromLocal8Bit(argv[i]);
    const ShellCommand early = ParseCommandLine(commandLine).shellCommand;
    if (early == ShellCommand::AppVersion) {
        std::puts("zelvan " ZELVAN_VERSION);
        return 0;
    }
    if (early == ShellCommand::AppHelp) {
        std::fputs(Messages::tr(kCommandLineUsage), stdout);
        return 0;
    }
    IgnoreFileWriteSignals();
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Qt has taken out its own options: a switch left is one nobody knows, refused before
    // anything starts.
    const CommandLine line = ParseCommandLine(arguments);
    if (line.shellCommand == ShellCommand::AppUnknownSwitch) {
        std::fprintf(stderr,
                     Messages::tr("zelvan : option inconnue « %s ».\nEssayez « zelvan --help ».\n"),
                     qPrintable(line.unknownSwitch));
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Zelvan"));
    QApplication::setOrganizationName(QStringLiteral("Brannoc"));
    InstallLanguage(ChosenLanguage(QSettings()));
    CZelvanApp app(arguments);
    return app.Run();
}
