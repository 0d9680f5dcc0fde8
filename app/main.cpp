/*
 * Answers a version request on the console, or else sets up Qt and runs the application object
 * until it ends.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "command_line.h"
#include "write_signals.h"
#include "zelvan_app.h"
#include "zelvan_doc.h"

int main(int argc, char** argv) {
    // Answered before QApplication, which needs a display.
    QStringList commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine << QString::fromLocal8Bit(argv[i]);
    if (ParseCommandLine(commandLine).shellCommand == ShellCommand::AppVersion) {
        std::puts("zelvan " ZELVAN_VERSION);
        return 0;
    }
    IgnoreFileWriteSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvan"));
    QApplication::setOrganizationName(QStringLiteral("Brannoc"));
    // Qt's own dialogs and buttons speak French like the rest of the program.
    QTranslator qtFrench;
    if (qtFrench.load(QStringLiteral("qtbase_fr"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Qt keeps only the pointer, so qtFrench has to outlive Run, as a local of main does.
        QApplication::installTranslator(&qtFrench);
    }
    InitNewDocParams();
    // Read anew because QApplication has by now removed the options meant for Qt itself; the first
    // entry is the program.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    CZelvanApp app(arguments);
    return app.Run();
}
