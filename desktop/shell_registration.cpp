#include "shell_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "atomic_file.h"

namespace {

const QString kFileBase = QStringLiteral("brannoc-zelvan");
const QString kMimeMark =
    QStringLiteral("<!-- Written by Zelvan, which removes it when started with -u. -->");
const QString kDesktopMark =
    QStringLiteral("# Written by Zelvan, which removes it when started with -u.");

// Our files are a few hundred bytes; a longer one at our name is not ours.
constexpr size_t kMaxOwnFile = 64 * 1024;
// The cache tools take well under a second on a user's own folders; the bound keeps a hung
// one from stalling start-up.
constexpr int kToolTimeMs = 10000;

// $XDG_DATA_HOME, or ~/.local/share.
QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString MimeFolder() {
    return DataFolder() + "/mime";
}

QString ApplicationsFolder() {
    return DataFolder() + "/applications";
}

QString MimePackagePath() {
    return MimeFolder() + "/packages/" + kFileBase + ".xml";
}

QString DesktopEntryPath() {
    return ApplicationsFolder() + "/" + kFileBase + ".desktop";
}

std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Rebuilds one of the desktop's caches; silent, without a shell, and bounded in time.
void RunCacheTool(const QString& name, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {folder});
    if (!process.waitForFinished(kToolTimeMs)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

FileResult WriteUnlessSame(const QString& path, const QString& text, bool& changed) {
    changed = false;
    const std::string bytes = text.toStdString();
    std::string current;
    if (ReadFilePrefix(NativePath(path), bytes.size() + 1, current).ok() && current == bytes)
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    AtomicFileWriter writer(NativePath(path));
    FileResult result = writer.Open();
    if (result.ok())
        result = writer.Write(bytes.data(), bytes.size());
    if (result.ok())
        result = writer.Commit();
    changed = result.ok();
    return result;
}

FileResult RemoveIfOurs(const QString& path, const QString& mark, bool& removed) {
    removed = false;
    std::string text;
    if (!ReadFilePrefix(NativePath(path), kMaxOwnFile + 1, text).ok() || text.size() > kMaxOwnFile)
        return {};
    if (!QString::fromStdString(text).split('\n').contains(mark))
        return {};
    QFile file(path);
    if (!file.remove()) {
        return FileResult::Failure(FileErrorKind::Write,
                                   "Impossible de supprimer « " + path.toStdString() + " ».");
    }
    removed = true;
    return {};
}

// One argument of an Exec line: quoted when it holds a character that the desktop entry
// format reserves, and with '%' doubled, as a single one would start a field code.
QString ExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    static const QString escapedInQuotes = QStringLiteral("\"`$\\");
    bool quote = false;
    for (QChar c : argument)
        quote = quote || reserved.contains(c);
    QString result;
    for (QChar c : argument) {
        if (quote && escapedInQuotes.contains(c))
            result += '\\';
        result += c;
    }
    if (quote)
        result = '"' + result + '"';
    return result.replace('%', "%%");
}

// A value of a desktop entry: backslashes and control characters as escapes.
QString DesktopValue(QString value) {
    return value.replace('\\', "\\\\")
        .replace('\n', "\\n")
        .replace('\t', "\\t")
        .replace('\r', "\\r");
}

QString MimePackageText(const ShellFileType& type) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kMimeMark +
           "\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "    <mime-type type=\"" +
           type.MimeType().toHtmlEscaped() +
           "\">\n"
           "        <comment>" +
           type.typeName.toHtmlEscaped() +
           "</comment>\n"
           "        <glob pattern=\"*" +
           type.extension.toHtmlEscaped() +
           "\"/>\n"
           "    </mime-type>\n"
           "</mime-info>\n";
}

}  // namespace

QString ShellFileType::MimeType() const {
    return "application/x-" + typeId.toLower().replace('.', '-');
}

QString DesktopEntryText(const ShellFileType& type, const QString& program) {
    return kDesktopMark +
           "\n"
           "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zelvan\n"
           "Exec=" +
           DesktopValue(ExecArgument(program)) +
           " %f\n"
           "MimeType=" +
           type.MimeType() +
           ";\n"
           "Categories=Graphics;Education;\n";
}

FileResult RegisterShellFileTypes(const ShellFileType& type) {
    bool mimeChanged = false;
    bool entryChanged = false;
    FileResult result = WriteUnlessSame(MimePackagePath(), MimePackageText(type), mimeChanged);
    if (result.ok()) {
        result = WriteUnlessSame(DesktopEntryPath(),
                                 DesktopEntryText(type, QCoreApplication::applicationFilePath()),
                                 entryChanged);
    }
    if (mimeChanged)
        RunCacheTool("update-mime-database", MimeFolder());
    if (entryChanged)
        RunCacheTool("update-desktop-database", ApplicationsFolder());
    return result;
}

FileResult UnregisterShellFileTypes() {
    bool mimeRemoved = false;
    bool entryRemoved = false;
    FileResult result = RemoveIfOurs(MimePackagePath(), kMimeMark, mimeRemoved);
    FileResult entryResult = RemoveIfOurs(DesktopEntryPath(), kDesktopMark, entryRemoved);
    if (mimeRemoved)
        RunCacheTool("update-mime-database", MimeFolder());
    if (entryRemoved)
        RunCacheTool("update-desktop-database", ApplicationsFolder());
    return result.ok() ? entryResult : result;
}
