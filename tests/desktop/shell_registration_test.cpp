#include "shell_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const ShellFileType kFractal{".fra", "Zelvan.Document", "Fractal"};

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool HasTool(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Every file under a folder with its contents, to see that nothing else changed.
QMap<QString, QByteArray> Tree(const QString& root) {
    QMap<QString, QByteArray> tree;
    const QStringList files = QDir(root).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : files)
        tree[name] = Contents(root + "/" + name);
    return tree;
}

}  // namespace

class ShellRegistrationTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void registerWritesBothFiles();
    void defaultDataFolderIsUnderHome();
    void registerAgainRewritesTheSameContent();
    void unregisterRemovesExactlyOurFiles();
    void unregisterKeepsFilesWithoutOurMark();
    void filesGoInPlaceWithoutTheTools();
    void unwritableFolderIsAFailure();
    void execLineQuotesThePath_data();
    void execLineQuotesThePath();

  private:
    QString mimePackage() const { return m_data + "/mime/packages/brannoc-zelvan.xml"; }
    QString desktopEntry() const { return m_data + "/applications/brannoc-zelvan.desktop"; }

    std::unique_ptr<QTemporaryDir> m_home;
    QString m_data;
    QByteArray m_path;
};

void ShellRegistrationTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    m_data = m_home->path() + "/data";
    m_path = qgetenv("PATH");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data));
    qunsetenv("XDG_CONFIG_HOME");
}

void ShellRegistrationTest::cleanup() {
    qputenv("PATH", m_path);
    m_home.reset();
}

void ShellRegistrationTest::registerWritesBothFiles() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());

    QXmlStreamReader xml(Contents(mimePackage()));
    QStringList seen;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-info")
            seen << "namespace=" + xml.namespaceUri().toString();
        else if (xml.name() == u"mime-type")
            seen << "type=" + xml.attributes().value("type").toString();
        else if (xml.name() == u"comment")
            seen << "comment=" + xml.readElementText();
        else if (xml.name() == u"glob")
            seen << "glob=" + xml.attributes().value("pattern").toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(seen,
             QStringList({"namespace=http://www.freedesktop.org/standards/shared-mime-info",
                          "type=application/x-zelvan-document", "comment=Fractal", "glob=*.fra"}));

    const QStringList lines = QString::fromUtf8(Contents(desktopEntry())).split('\n');
    QVERIFY(lines.contains("[Desktop Entry]"));
    QVERIFY(lines.contains("Type=Application"));
    QVERIFY(lines.contains("Name=Zelvan"));
    QVERIFY(lines.contains("Exec=" + QCoreApplication::applicationFilePath() + " %f"));
    QVERIFY(lines.contains("MimeType=application/x-zelvan-document;"));
    QVERIFY(lines.contains("Categories=Graphics;Education;"));

    // What the desktop reads: the rebuilt caches know our type and our entry.
    if (HasTool("update-mime-database")) {
        QVERIFY(QFile::exists(m_data + "/mime/application/x-zelvan-document.xml"));
        QVERIFY(Contents(m_data + "/mime/globs2").contains("application/x-zelvan-document:*.fra"));
    }
    if (HasTool("update-desktop-database")) {
        QVERIFY(Contents(m_data + "/applications/mimeinfo.cache")
                    .contains("application/x-zelvan-document=brannoc-zelvan.desktop;"));
    }
    QVERIFY(!QFile::exists(m_home->path() + "/.config/mimeapps.list"));
}

void ShellRegistrationTest::defaultDataFolderIsUnderHome() {
    qunsetenv("XDG_DATA_HOME");
    m_data = m_home->path() + "/.local/share";
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QVERIFY(QFile::exists(mimePackage()));
    QVERIFY(QFile::exists(desktopEntry()));
    QVERIFY(UnregisterShellFileTypes().ok());
    QVERIFY(!QFile::exists(mimePackage()));
    QVERIFY(!QFile::exists(desktopEntry()));
}

void ShellRegistrationTest::registerAgainRewritesTheSameContent() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    const auto packages = Tree(m_data + "/mime/packages");
    const auto applications = Tree(m_data + "/applications");
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QCOMPARE(Tree(m_data + "/mime/packages"), packages);
    QCOMPARE(Tree(m_data + "/applications"), applications);

    // An entry from a copy of the program elsewhere is brought up to date.
    const QByteArray current = Contents(desktopEntry());
    Write(desktopEntry(),
          QByteArray(current).replace(QFile::encodeName(QCoreApplication::applicationFilePath()),
                                      "/old/place/zelvan"));
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QCOMPARE(Contents(desktopEntry()), current);
    QCOMPARE(Tree(m_data + "/applications").keys(), applications.keys());
}

void ShellRegistrationTest::unregisterRemovesExactlyOurFiles() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    const QString otherEntry = m_data + "/applications/other.desktop";
    const QString otherPackage = m_data + "/mime/packages/other.xml";
    const QString mimeApps = m_home->path() + "/.config/mimeapps.list";
    Write(otherEntry, "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
    Write(otherPackage, "<?xml version=\"1.0\"?>\n<mime-info/>\n");
    Write(mimeApps, "[Default Applications]\ntext/plain=other.desktop\n");

    for (int run = 0; run < 2; ++run) {
        QVERIFY(UnregisterShellFileTypes().ok());
        QVERIFY(!QFile::exists(mimePackage()));
        QVERIFY(!QFile::exists(desktopEntry()));
        QCOMPARE(Contents(otherEntry),
                 "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
        QCOMPARE(Contents(otherPackage), "<?xml version=\"1.0\"?>\n<mime-info/>\n");
        QCOMPARE(Contents(mimeApps), "[Default Applications]\ntext/plain=other.desktop\n");
    }
    if (HasTool("update-mime-database"))
        QVERIFY(!QFile::exists(m_data + "/mime/application/x-zelvan-document.xml"));
    if (HasTool("update-desktop-database")) {
        QVERIFY(!Contents(m_data + "/applications/mimeinfo.cache")
                     .contains("application/x-zelvan-document"));
    }
}

void ShellRegistrationTest::unregisterKeepsFilesWithoutOurMark() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    // The same names, written by someone else: our content without the first comment line.
    for (const QString& path : {mimePackage(), desktopEntry()}) {
        QByteArray text = Contents(path);
        const qsizetype mark = text.indexOf("Written by Zelvan");
        QVERIFY(mark >= 0);
        text.remove(mark, text.indexOf('\n', mark) - mark);
        Write(path, text);
    }
    const QByteArray package = Contents(mimePackage());
    const QByteArray entry = Contents(desktopEntry());
    QVERIFY(UnregisterShellFileTypes().ok());
    QCOMPARE(Contents(mimePackage()), package);
    QCOMPARE(Contents(desktopEntry()), entry);
}

void ShellRegistrationTest::filesGoInPlaceWithoutTheTools() {
    QTemporaryDir emptyBin;
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QVERIFY(QFile::exists(mimePackage()));
    QVERIFY(QFile::exists(desktopEntry()));
    QVERIFY(!QFile::exists(m_data + "/mime/mime.cache"));
    QVERIFY(UnregisterShellFileTypes().ok());
    QVERIFY(!QFile::exists(mimePackage()));
    QVERIFY(!QFile::exists(desktopEntry()));
}

void ShellRegistrationTest::unwritableFolderIsAFailure() {
    // A plain file where the data folder should be.
    Write(m_data, "not a folder");
    const FileResult result = RegisterShellFileTypes(kFractal);
    QCOMPARE(result.kind, FileErrorKind::Open);
    QVERIFY(QString::fromStdString(result.message).startsWith("Impossible de créer"));
    QCOMPARE(Contents(m_data), "not a folder");
    QVERIFY(UnregisterShellFileTypes().ok());
}

void ShellRegistrationTest::execLineQuotesThePath_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");

    QTest::newRow("plain") << "/usr/bin/zelvan"
                           << "Exec=/usr/bin/zelvan %f";
    QTest::newRow("space") << "/opt/my apps/zelvan"
                           << "Exec=\"/opt/my apps/zelvan\" %f";
    QTest::newRow("quote and dollar") << "/opt/a\"b$c/zelvan"
                                      << "Exec=\"/opt/a\\\\\"b\\\\$c/zelvan\" %f";
    QTest::newRow("backslash") << "/opt/a\\b/zelvan"
                               << "Exec=\"/opt/a\\\\\\\\b/zelvan\" %f";
    QTest::newRow("percent") << "/opt/100%/zelvan"
                             << "Exec=/opt/100%%/zelvan %f";
    QTest::newRow("accents") << "/home/andré/zelvan"
                             << "Exec=/home/andré/zelvan %f";
}

void ShellRegistrationTest::execLineQuotesThePath() {
    QFETCH(QString, program);
    QFETCH(QString, exec);

    const QString text = DesktopEntryText(kFractal, program);
    QVERIFY2(text.split('\n').contains(exec), qPrintable(text));
    if (HasTool("desktop-file-validate")) {
        const QString path = m_home->path() + "/zelvan.desktop";
        Write(path, text.toUtf8());
        QProcess validate;
        validate.start("desktop-file-validate", {path});
        QVERIFY(validate.waitForFinished());
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    }
}

QTEST_GUILESS_MAIN(ShellRegistrationTest)
#include "shell_registration_test.moc"
