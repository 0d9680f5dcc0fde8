#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "write_signals.h"
#include "zelvan_app.h"
#include "zelvan_doc.h"

int main(int argc, char** argv) {
    IgnoreFileWriteSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvan"));
    QApplication::setOrganizationName(QStringLiteral("Brannoc"));
    // Qt's own dialogs and buttons speak French like the rest of the program.
    QTranslator qtFrench;
    if (qtFrench.load(QStringLiteral("qtbase_fr"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtFrench);
    }
    InitNewDocParams();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    CZelvanApp app(arguments);
    return app.Run();
}
