/*
 * Tests how the program registers its file type with a freedesktop.org desktop: a MIME package and
 * a desktop entry go into the user's data folder, and unregistering takes them out again. Before
 * each test init() builds a temporary home and points the environment at it, so the functions
 * under test work on files there. Most checks take a snapshot of files, register or unregister,
 * and compare. The paths follow m_data, which a test must change together with XDG_DATA_HOME.
 * Checks of the desktop's caches run only where the tools that build them are found.
 */
#include "shell_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The tests show where each part ends up: .fra becomes the glob *.fra, Zelvan.Document the type
// application/x-zelvan-document, and Fractal the comment of that type.
const ShellFileType kFractal{".fra", "Zelvan.Document", "Fractal"};

// A missing or unreadable file gives the same empty array as an empty file, so tests that care
// about presence also ask QFile::exists.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way and replaces an existing file. The bytes are on disk once this
// returns, because the QFile closes at the end of the scope. A failed QVERIFY leaves only this
// helper, though the test still counts as failed.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Searches the PATH of the moment, so the answer changes when a test replaces PATH.
bool HasTool(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Every file under a folder with its contents, to see that nothing else changed.
QMap<QString, QByteArray> Tree(const QString& root) {
    QMap<QString, QByteArray> tree;
    // Looks only at the files directly in root, not in its subfolders, and gives an empty map when
    // root doesn't exist.
    const QStringList files = QDir(root).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : files)
        tree[name] = Contents(root + "/" + name);
    return tree;
}

// Every folder and file under root, with the files' contents.
QMap<QString, QByteArray> WholeTree(const QString& root) {
    QMap<QString, QByteArray> tree;
    // Hidden is needed to see .local and .config, which hold part of what the tests compare.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders get an entry of their own, so an empty folder left behind shows up as a
        // difference. A link to a file is read through and looks like the file itself; whether it
        // is a link has to be checked apart.
        tree[QDir(root).relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<folder>") : Contents(path);
    }
    return tree;
}

// What the desktop learns from a shared-mime-info package: the namespace, each type and its
// comment, globs and magic.
QStringList MimeFacts(const QByteArray& package) {
    // Comparing these facts instead of the bytes ignores indentation and XML comments. The facts
    // stay in document order, so a changed order counts as a difference.
    QXmlStreamReader xml(package);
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
        else if (xml.name() == u"magic")
            seen << "magic priority=" + xml.attributes().value("priority").toString();
        else if (xml.name() == u"match")
            seen << "match=" + QStringList{xml.attributes().value("type").toString(),
                                           xml.attributes().value("offset").toString(),
                                           xml.attributes().value("value").toString()}
                                   .join(' ');
    }
    // A package that doesn't parse gets an extra item, so it can't equal the expected list by
    // having the right elements before the error.
    if (xml.hasError())
        seen << "error=" + xml.errorString();
    return seen;
}

// The files an installation puts in the system's data folders.
const QString kInstalledEntry = ZELVAN_PACKAGING_DIR "/brannoc-zelvan.desktop";
// ZELVAN_PACKAGING_DIR must be a string literal, since the compiler joins it to the file name.
const QString kInstalledPackage = ZELVAN_PACKAGING_DIR "/brannoc-zelvan.xml";

// Waits for the tool to end, so that its caches are written before the caller takes a snapshot.
void Run(const QString& tool, const QString& folder) {
    QProcess process;
    process.start(tool, {folder});
    QVERIFY(process.waitForFinished());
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
    void cacheToolsRunOnlyForChangedFiles();
    void unregisterRemovesExactlyOurFiles();
    void unregisterKeepsFilesWithoutOurMark();
    void foreignFilesAreLeftAlone_data();
    void foreignFilesAreLeftAlone();
    void unregisterLeavesTheHomeAsBefore_data();
    void unregisterLeavesTheHomeAsBefore();
    void unregisterKeepsWhatTheUserAddedSince();
    void filesGoInPlaceWithoutTheTools();
    void unwritableFolderIsAFailure();
    void execLineQuotesThePath_data();
    void execLineQuotesThePath();
    void installedTypeIsTheUsersType();
    void systemWideInstallationSkipsIt_data();
    void systemWideInstallationSkipsIt();

  private:
    // Built from m_data on each call, so both paths follow when a test moves the data folder.
    QString mimePackage() const { return m_data + "/mime/packages/brannoc-zelvan.xml"; }
    QString desktopEntry() const { return m_data + "/applications/brannoc-zelvan.desktop"; }

    // Owns the temporary home; resetting it deletes the folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_data;
    // The values from before the test, which cleanup() puts back.
    QByteArray m_path;
    QByteArray m_dataDirs;
};

void ShellRegistrationTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // Only the name is set here. The folder isn't created, so a test starts without a data folder
    // unless it makes one.
    m_data = m_home->path() + "/data";
    m_path = qgetenv("PATH");
    m_dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data));
    // Without this variable the configuration folder is ~/.config, inside the temporary home,
    // where the tests look for mimeapps.list.
    qunsetenv("XDG_CONFIG_HOME");
    // Whatever this machine has installed stays out of the way.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home->path() + "/system"));
}

void ShellRegistrationTest::cleanup() {
    // The next init() saves whatever PATH it finds, so a PATH left over from a test would pass for
    // the real one from then on. HOME and XDG_DATA_HOME need no such care, as init() sets them
    // anew.
    qputenv("PATH", m_path);
    qputenv("XDG_DATA_DIRS", m_dataDirs);
    m_home.reset();
}

void ShellRegistrationTest::registerWritesBothFiles() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());

    QCOMPARE(MimeFacts(Contents(mimePackage())),
             QStringList({"namespace=http://www.freedesktop.org/standards/shared-mime-info",
                          "type=application/x-zelvan-document", "comment=Fractal", "glob=*.fra",
                          "magic priority=50", "match=string 0 VLEZ"}));

    // Split into lines so that each check matches a whole line and not a part of a longer one.
    const QStringList lines = QString::fromUtf8(Contents(desktopEntry())).split('\n');
    QVERIFY(lines.contains("[Desktop Entry]"));
    QVERIFY(lines.contains("Type=Application"));
    QVERIFY(lines.contains("Name=Zelvan"));
    // The entry names the running program, which in this test is the test binary itself.
    QVERIFY(lines.contains("Exec=" + QCoreApplication::applicationFilePath() + " %f"));
    QVERIFY(lines.contains("MimeType=application/x-zelvan-document;"));
    QVERIFY(lines.contains("Categories=Graphics;Education;"));

    // What the desktop reads: the rebuilt caches know our type and our entry.
    if (HasTool("update-mime-database")) {
        QVERIFY(QFile::exists(m_data + "/mime/application/x-zelvan-document.xml"));
        // A line in globs2 starts with a weight, as in 50:application/x-zelvan-document:*.fra; the
        // check leaves the weight out. In the magic file the priority stands before the type in
        // the section header.
        QVERIFY(Contents(m_data + "/mime/globs2").contains("application/x-zelvan-document:*.fra"));
        QVERIFY(Contents(m_data + "/mime/magic").contains("[50:application/x-zelvan-document]"));
    }
    if (HasTool("update-desktop-database")) {
        QVERIFY(Contents(m_data + "/applications/mimeinfo.cache")
                    .contains("application/x-zelvan-document=brannoc-zelvan.desktop;"));
    }
    // Registering offers the program for the type but must not write the user's choice of default
    // applications.
    QVERIFY(!QFile::exists(m_home->path() + "/.config/mimeapps.list"));
}

void ShellRegistrationTest::defaultDataFolderIsUnderHome() {
    qunsetenv("XDG_DATA_HOME");
    // The XDG rule for an unset XDG_DATA_HOME is ~/.local/share. m_data has to follow, or the path
    // helpers would look in the old place.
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
    // replace() changes the array it is called on, so it works on a copy and current stays as the
    // expected text.
    Write(desktopEntry(),
          QByteArray(current).replace(QFile::encodeName(QCoreApplication::applicationFilePath()),
                                      "/old/place/zelvan"));
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QCOMPARE(Contents(desktopEntry()), current);
    // The same names as before: the update leaves no temporary or backup file beside the entry.
    QCOMPARE(Tree(m_data + "/applications").keys(), applications.keys());
}

void ShellRegistrationTest::cacheToolsRunOnlyForChangedFiles() {
    // Stand-ins for the two tools that only note that they ran.
    const QString bin = m_home->path() + "/bin";
    const QString log = m_home->path() + "/tools.log";
    for (const QString tool : {"update-mime-database", "update-desktop-database"}) {
        // Each script adds its own name as one line to the log, so the log gives both the number
        // and the order of the runs.
        Write(bin + "/" + tool,
              "#!/bin/sh\necho " + tool.toUtf8() + " >> '" + QFile::encodeName(log) + "'\n");
        QVERIFY(QFile::setPermissions(bin + "/" + tool, QFile::ReadOwner | QFile::ExeOwner));
    }
    // PATH holds only this folder, so the real tools can't be found. The scripts still work,
    // because /bin/sh is named in full and echo is built into the shell.
    qputenv("PATH", QFile::encodeName(bin));
    auto runs = [&log] { return QString::fromUtf8(Contents(log)).split('\n', Qt::SkipEmptyParts); };

    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QCOMPARE(runs(), QStringList({"update-mime-database", "update-desktop-database"}));
    // Two more registrations with nothing to change must leave the log at its two lines.
    for (int start = 0; start < 2; ++start)
        QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QCOMPARE(runs().size(), 2);

    // Started from another place: only the entry changes.
    Write(desktopEntry(),
          Contents(desktopEntry())
              .replace(QFile::encodeName(QCoreApplication::applicationFilePath()), "/old/zelvan"));
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    // mid(2) skips the two runs of the first registration. The package is unchanged, so only the
    // tool for the entries runs again.
    QCOMPARE(runs().mid(2), QStringList({"update-desktop-database"}));
}

void ShellRegistrationTest::unregisterRemovesExactlyOurFiles() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    const QString otherEntry = m_data + "/applications/other.desktop";
    const QString otherPackage = m_data + "/mime/packages/other.xml";
    const QString mimeApps = m_home->path() + "/.config/mimeapps.list";
    Write(otherEntry, "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
    Write(otherPackage, "<?xml version=\"1.0\"?>\n<mime-info/>\n");
    Write(mimeApps, "[Default Applications]\ntext/plain=other.desktop\n");

    // The second round finds our files already gone, which must count as success and still leave
    // the other files alone.
    for (int run = 0; run < 2; ++run) {
        QVERIFY(UnregisterShellFileTypes().ok());
        QVERIFY(!QFile::exists(mimePackage()));
        QVERIFY(!QFile::exists(desktopEntry()));
        QCOMPARE(Contents(otherEntry),
                 "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
        QCOMPARE(Contents(otherPackage), "<?xml version=\"1.0\"?>\n<mime-info/>\n");
        QCOMPARE(Contents(mimeApps), "[Default Applications]\ntext/plain=other.desktop\n");
    }
    // The type must also be gone from the caches, so unregistering has to run the tools after
    // removing the files.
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
        // indexOf gives -1 when the mark is absent; going on would damage the text at the wrong
        // place.
        QVERIFY(mark >= 0);
        // Cuts from the mark up to the end of its line and keeps the line break, so the rest of
        // the file stays as registration wrote it.
        text.remove(mark, text.indexOf('\n', mark) - mark);
        Write(path, text);
    }
    const QByteArray package = Contents(mimePackage());
    const QByteArray entry = Contents(desktopEntry());
    QVERIFY(UnregisterShellFileTypes().ok());
    QCOMPARE(Contents(mimePackage()), package);
    QCOMPARE(Contents(desktopEntry()), entry);
}

void ShellRegistrationTest::foreignFilesAreLeftAlone_data() {
    QTest::addColumn<bool>("link");
    QTest::newRow("files without our mark") << false;
    QTest::newRow("links to the user's files") << true;
}

void ShellRegistrationTest::foreignFilesAreLeftAlone() {
    QFETCH(bool, link);

    // The user's own files at our names, before Zelvan ever ran.
    const QString own = m_home->path() + "/own";
    QVERIFY(QDir().mkpath(own));
    const QMap<QString, QByteArray> files = {
        {mimePackage(), "<?xml version=\"1.0\"?>\n<mime-info/>\n"},
        {desktopEntry(), "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n"},
    };
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (link) {
            const QString target = own + "/" + QFileInfo(it.key()).fileName();
            Write(target, it.value());
            // QFile::link doesn't create folders, so the one that holds the link has to exist
            // first.
            QVERIFY(QDir().mkpath(QFileInfo(it.key()).path()));
            QVERIFY(QFile::link(target, it.key()));
        } else {
            Write(it.key(), it.value());
        }
    }
    const auto before = WholeTree(m_home->path());

    const FileResult result = RegisterShellFileTypes(kFractal);
    // Registering over a foreign file is reported as a failure, and the message, in French, says
    // that the file was left as it was. Unregistering succeeds, because having nothing of ours to
    // remove is no error.
    QCOMPARE(result.kind, FileErrorKind::Open);
    QVERIFY(QString::fromStdString(result.message).contains("laissé tel quel"));
    QVERIFY(UnregisterShellFileTypes().ok());
    for (auto it = files.begin(); it != files.end(); ++it) {
        // The snapshot reads through links, so it wouldn't notice a link replaced by a copy of its
        // target. This check does.
        QCOMPARE(QFileInfo(it.key()).isSymLink(), link);
        QCOMPARE(Contents(it.key()), it.value());
    }
    QCOMPARE(WholeTree(m_home->path()), before);
}

void ShellRegistrationTest::unregisterLeavesTheHomeAsBefore_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("no data folder") << "none";
    QTest::newRow("no data folder, no tools") << "no tools";
    QTest::newRow("no ~/.local") << "default";
    QTest::newRow("an empty data folder") << "empty";
    QTest::newRow("other programs' types") << "others";
}

void ShellRegistrationTest::unregisterLeavesTheHomeAsBefore() {
    QFETCH(QString, before);

    if (before == "no tools") {
        // The folder is never created, so neither tool is found and no cache is built.
        qputenv("PATH", QFile::encodeName(m_home->path() + "/no-tools"));
    } else if (before == "default") {
        qunsetenv("XDG_DATA_HOME");
        m_data = m_home->path() + "/.local/share";
    } else if (before == "empty") {
        QVERIFY(QDir().mkpath(m_data));
    } else if (before == "others") {
        // This case begins with caches built by the real tools, and both are needed for that.
        if (!HasTool("update-mime-database") || !HasTool("update-desktop-database"))
            QSKIP("needs the desktop's cache tools");
        Write(m_data + "/mime/packages/other.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"text/x-other\"><glob pattern=\"*.other\"/></mime-type>\n"
              "</mime-info>\n");
        // Building the caches before the snapshot makes them part of it, so unregistering must
        // bring them back to the same bytes without our type.
        Run("update-mime-database", m_data + "/mime");
        Write(m_data + "/applications/other.desktop",
              "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"
              "MimeType=text/x-other;\n");
        Run("update-desktop-database", m_data + "/applications");
    }
    const auto home = WholeTree(m_home->path());

    for (int start = 0; start < 2; ++start)  // a second start changes nothing
        QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QVERIFY(QFile::exists(mimePackage()));
    QVERIFY(QFile::exists(desktopEntry()));
    QVERIFY(UnregisterShellFileTypes().ok());
    // Covers folders as well as files: those that registration created, up to the data folder
    // itself, must be gone, while an empty data folder that was there before must stay.
    QCOMPARE(WholeTree(m_home->path()), home);
}

void ShellRegistrationTest::unregisterKeepsWhatTheUserAddedSince() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    // Into folders that our registration created.
    const QString mine = m_data + "/applications/mine.desktop";
    const QByteArray entry =
        "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine %f\n"
        "MimeType=text/x-mine;\n";
    Write(mine, entry);
    QVERIFY(UnregisterShellFileTypes().ok());

    QCOMPARE(Contents(mine), entry);
    QVERIFY(!QFile::exists(desktopEntry()));
    // Nothing of the user's is in the mime folder, so it goes completely, while applications stays
    // because of mine.desktop.
    QVERIFY(!QFileInfo::exists(m_data + "/mime"));
    if (HasTool("update-desktop-database")) {
        const QByteArray cache = Contents(m_data + "/applications/mimeinfo.cache");
        // The cache is rebuilt and not deleted, as the remaining entry still needs its line in it.
        QVERIFY(cache.contains("text/x-mine=mine.desktop;"));
        QVERIFY(!cache.contains("zelvan"));
    }
}

void ShellRegistrationTest::filesGoInPlaceWithoutTheTools() {
    QTemporaryDir emptyBin;
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QVERIFY(QFile::exists(mimePackage()));
    QVERIFY(QFile::exists(desktopEntry()));
    // update-mime-database would have written mime.cache, so its absence shows that no tool ran.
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
    // With no data folder there is nothing to remove, so unregistering still succeeds.
    QVERIFY(UnregisterShellFileTypes().ok());
}

void ShellRegistrationTest::execLineQuotesThePath_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");

    QTest::newRow("plain") << "/usr/bin/zelvan"
                           << "Exec=/usr/bin/zelvan %f";
    // A space needs quotes around the path. The field code %f stays outside them, or it wouldn't
    // be replaced by the file.
    QTest::newRow("space") << "/opt/my apps/zelvan"
                           << "Exec=\"/opt/my apps/zelvan\" %f";
    // Two rules apply in turn. Inside quotes, a quote or dollar gets a backslash before it; then
    // the desktop file's own string escaping doubles that backslash, so the line holds two before
    // each of them.
    QTest::newRow("quote and dollar") << "/opt/a\"b$c/zelvan"
                                      << "Exec=\"/opt/a\\\\\"b\\\\$c/zelvan\" %f";
    // The same two rules turn one backslash into two and then into four, written as eight in this
    // literal.
    QTest::newRow("backslash") << "/opt/a\\b/zelvan"
                               << "Exec=\"/opt/a\\\\\\\\b/zelvan\" %f";
    // A percent sign starts a field code, so a literal one is doubled. It needs no quotes.
    QTest::newRow("percent") << "/opt/100%/zelvan"
                             << "Exec=/opt/100%%/zelvan %f";
    QTest::newRow("accents") << "/home/andré/zelvan"
                             << "Exec=/home/andré/zelvan %f";
}

void ShellRegistrationTest::execLineQuotesThePath() {
    QFETCH(QString, program);
    QFETCH(QString, exec);

    // The text is made from the path alone, so the program doesn't have to exist.
    const QString text = DesktopEntryText(kFractal, program);
    QVERIFY2(text.split('\n').contains(exec), qPrintable(text));
    if (HasTool("desktop-file-validate")) {
        // The validator expects the .desktop ending in the file's name.
        const QString path = m_home->path() + "/zelvan.desktop";
        Write(path, text.toUtf8());
        QProcess validate;
        validate.start("desktop-file-validate", {path});
        QVERIFY(validate.waitForFinished());
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    }
}

void ShellRegistrationTest::installedTypeIsTheUsersType() {
    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    // The packaged type and the one written for a user are kept in two places. Comparing their
    // facts catches a change made to only one of them.
    QCOMPARE(MimeFacts(Contents(kInstalledPackage)), MimeFacts(Contents(mimePackage())));
    const QString mimeTypeLine = "MimeType=" + kFractal.MimeType() + ";";
    QVERIFY(QString::fromUtf8(Contents(desktopEntry())).split('\n').contains(mimeTypeLine));
    QVERIFY(QString::fromUtf8(Contents(kInstalledEntry)).split('\n').contains(mimeTypeLine));
}

void ShellRegistrationTest::systemWideInstallationSkipsIt_data() {
    QTest::addColumn<QStringList>("systemFolders");  // data folders, with what each holds
    QTest::addColumn<bool>("skipped");

    // The word before the colon names a folder below the temporary home, and the words after it
    // say which of the two installed files to put there. Thus usr: entry package fills usr/share
    // with both.
    QTest::newRow("both in /usr/share") << QStringList{"usr: entry package"} << true;
    QTest::newRow("in two folders") << QStringList{"local: entry", "usr: package"} << true;
    QTest::newRow("only the entry") << QStringList{"usr: entry"} << false;
    // The folder usr is listed in XDG_DATA_DIRS but doesn't exist, which must not count as an
    // installation.
    QTest::newRow("only the package") << QStringList{"local: package", "usr:"} << false;
    // The user's own data folder may be listed among the system's, but our files in it don't make
    // the installation system-wide.
    QTest::newRow("the user's own data folder") << QStringList{"data: entry package"} << false;
}

void ShellRegistrationTest::systemWideInstallationSkipsIt() {
    QFETCH(QStringList, systemFolders);
    QFETCH(bool, skipped);

    QStringList dataDirs;
    for (const QString& folder : systemFolders) {
        const QString name = folder.section(':', 0, 0);
        const QString path = name == "data" ? m_data : m_home->path() + "/" + name + "/share";
        dataDirs << path;
        if (name == "data") {
            QVERIFY(RegisterShellFileTypes(kFractal).ok());  // our files from an earlier start
            // With the entry removed, finding it again at the end proves that the second
            // registration wrote it and didn't skip.
            QFile::remove(desktopEntry());
            continue;
        }
        if (folder.contains("entry"))
            Write(path + "/applications/brannoc-zelvan.desktop", Contents(kInstalledEntry));
        if (folder.contains("package"))
            Write(path + "/mime/packages/brannoc-zelvan.xml", Contents(kInstalledPackage));
    }
    // Set only after the loop, so the registration inside it still ran with the empty system
    // folder from init().
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dataDirs.join(':')));

    QVERIFY(RegisterShellFileTypes(kFractal).ok());
    QCOMPARE(QFile::exists(desktopEntry()), !skipped);
    QCOMPARE(QFile::exists(mimePackage()), !skipped);
    // Skipping is a success that leaves no trace, not even an empty data folder.
    QCOMPARE(QFileInfo::exists(m_data), !skipped);
}

// No window or display is needed, but applicationFilePath() needs the QCoreApplication that this
// main creates.
QTEST_GUILESS_MAIN(ShellRegistrationTest)
#include "shell_registration_test.moc"
