#include "shell_registration.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "atomic_file.h"
#include "fra_file.h"

namespace {

const QString kFileBase = QStringLiteral("brannoc-zelvan");
const QString kMark = QStringLiteral("Written by Zelvan, which removes it when started with -u.");
// What writing a file of ours first caused, kept in the file itself: the folders it created,
// and the entries of the desktop's cache folder that the cache tool then generated.
const QString kCreatedRecord = QStringLiteral("Zelvan created: ");
const QString kGeneratedRecord = QStringLiteral("Zelvan generated: ");

// Our files are a few hundred bytes; a longer one at our name is not ours.
constexpr size_t kMaxOwnFile = 64 * 1024;
// The cache tools take well under a second on a user's own folders; the bound keeps a hung
// one from stalling start-up.
constexpr int kToolTimeMs = 10000;

// $XDG_DATA_HOME, or ~/.local/share.
QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Whether an installation put our two files among the system's data folders
// ($XDG_DATA_DIRS), where the desktop finds them for every user.
bool InstalledSystemWide() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folders.removeAll(DataFolder());
    auto installed = [&folders](const QString& file) {
        return std::any_of(folders.begin(), folders.end(), [&file](const QString& folder) {
            return QFileInfo(folder + "/" + file).isFile();
        });
    };
    return installed("applications/" + kFileBase + ".desktop") &&
           installed("mime/packages/" + kFileBase + ".xml");
}

// One of our two files, and the cache that the desktop builds from the folder it lies in.
struct RegistrationFile {
    QString path;
    QString cacheFolder;  // where the tool runs and writes
    QString cacheFile;    // the tool's main output in it
    QString tool;
    QString commentStart;
    QString commentEnd;

    QString Comment(const QString& text) const { return commentStart + text + commentEnd; }
};

RegistrationFile MimePackage() {
    const QString mime = DataFolder() + "/mime";
    return {mime + "/packages/" + kFileBase + ".xml",
            mime,
            "mime.cache",
            "update-mime-database",
            "<!-- ",
            " -->"};
}

RegistrationFile DesktopEntry() {
    const QString applications = DataFolder() + "/applications";
    return {applications + "/" + kFileBase + ".desktop",
            applications,
            "mimeinfo.cache",
            "update-desktop-database",
            "# ",
            ""};
}

// The record of a file: absolute paths of created folders (shallowest first) and names
// relative to the cache folder, percent-encoded in the file so that any path fits on a line
// and in a comment.
struct Record {
    QStringList created;
    QStringList generated;
};

QString EncodeList(const QStringList& items) {
    QStringList encoded;
    for (const QString& item : items)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(item, "/", "-"));
    return encoded.join(' ');
}

QStringList DecodeList(const QString& line) {
    QStringList items;
    for (const QString& item : line.split(' ', Qt::SkipEmptyParts))
        items << QString::fromUtf8(QByteArray::fromPercentEncoding(item.toLatin1()));
    return items;
}

// Our content: the mark and the record after the first line (the XML declaration) or
// first, then the body.
QString FileText(const RegistrationFile& file, const QString& head, const QString& body,
                 const Record& record) {
    QString text = head + file.Comment(kMark) + "\n";
    if (!record.created.isEmpty())
        text += file.Comment(kCreatedRecord + EncodeList(record.created)) + "\n";
    if (!record.generated.isEmpty())
        text += file.Comment(kGeneratedRecord + EncodeList(record.generated)) + "\n";
    return text + body;
}

std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

enum class Owner { Absent, Ours, Foreign };

// Who wrote the file at file.path; for ours, its bytes and what its record says. Anything
// but a regular file of ours (a link, a folder, a FIFO, a file without our mark) is someone
// else's.
Owner ReadOwner(const RegistrationFile& file, Record& record, std::string& bytes) {
    const QFileInfo info(file.path);
    if (!info.exists() && !info.isSymLink())
        return Owner::Absent;
    if (info.isSymLink() || !info.isFile() ||
        !ReadFilePrefix(NativePath(file.path), kMaxOwnFile + 1, bytes).ok() ||
        bytes.size() > kMaxOwnFile) {
        return Owner::Foreign;
    }
    const QStringList lines = QString::fromStdString(bytes).split('\n');
    if (!lines.contains(file.Comment(kMark)))
        return Owner::Foreign;
    for (const QString& line : lines) {
        if (!line.startsWith(file.commentStart) || !line.endsWith(file.commentEnd))
            continue;
        const QString text =
            line.mid(file.commentStart.size(),
                     line.size() - file.commentStart.size() - file.commentEnd.size());
        if (text.startsWith(kCreatedRecord))
            record.created = DecodeList(text.mid(kCreatedRecord.size()));
        else if (text.startsWith(kGeneratedRecord))
            record.generated = DecodeList(text.mid(kGeneratedRecord.size()));
    }
    return Owner::Ours;
}

// The folders that do not exist yet on the way to folder, shallowest first.
QStringList MissingFolders(const QString& folder) {
    QStringList missing;
    for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return missing;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Rebuilds one of the desktop's caches; silent, without a shell, and bounded in time.
// Started with posix_spawn, which the sanitizers know of: QProcess starts its child with a
// raw clone that shares the process's memory, and what the child writes on that shared
// stack before it runs the program looks like races of this process's own threads.
void RunCacheTool(const QString& name, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(program), argument = QFile::encodeName(folder);
    char* const argv[] = {const_cast<char*>(path.constData()),
                          const_cast<char*>(argument.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const pid_t ended = waitpid(pid, nullptr, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR))
            return;
        if (waited.elapsed() > kToolTimeMs) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        QThread::msleep(5);
    }
}

FileResult WriteText(const QString& path, const QString& text) {
    const std::string bytes = text.toStdString();
    AtomicFileWriter writer(NativePath(path));
    FileResult result = writer.Open();
    if (result.ok())
        result = writer.Write(bytes.data(), bytes.size());
    if (result.ok())
        result = writer.Commit();
    return result;
}

// Writes our file unless it already holds this content, then rebuilds the cache; a file of
// that name that is not ours stays as it is. The first time, the record notes the folders
// created for the file and what the tool generated beside it.
FileResult Register(const RegistrationFile& file, const QString& head, const QString& body) {
    Record record;
    std::string current;
    const Owner owner = ReadOwner(file, record, current);
    if (owner == Owner::Foreign) {
        return FileResult::Failure(
            FileErrorKind::Open,
            QCoreApplication::translate(
                "Zelvan", "« %1 » n'a pas été écrit par Zelvan ; il est laissé tel quel.")
                .arg(file.path)
                .toStdString());
    }
    if (owner == Owner::Absent)
        record.created = MissingFolders(QFileInfo(file.path).path());
    const QString text = FileText(file, head, body, record);
    if (owner == Owner::Ours && current == text.toStdString())
        return {};
    QDir().mkpath(QFileInfo(file.path).path());
    FileResult result = WriteText(file.path, text);
    if (!result.ok())
        return result;
    const QStringList before = Entries(file.cacheFolder);
    RunCacheTool(file.tool, file.cacheFolder);
    bool generatedMore = false;
    for (const QString& entry : Entries(file.cacheFolder)) {
        if (!before.contains(entry) && !record.generated.contains(entry)) {
            record.generated << entry;
            generatedMore = true;
        }
    }
    return generatedMore ? WriteText(file.path, FileText(file, head, body, record)) : result;
}

// Removes our file and what it caused: the cache goes too when the tool made it for us
// alone and nothing else is left for it to index; otherwise the tool rebuilds it. The
// created folders are added to folders, to be removed once empty.
FileResult Unregister(const RegistrationFile& file, QStringList& folders) {
    Record record;
    std::string bytes;
    if (ReadOwner(file, record, bytes) != Owner::Ours)
        return {};
    if (!QFile::remove(file.path)) {
        return FileResult::Failure(
            FileErrorKind::Write,
            QCoreApplication::translate("Zelvan", "Impossible de supprimer « %1 ».")
                .arg(file.path)
                .toStdString());
    }
    folders += record.created;
    const QDir cache(file.cacheFolder);
    bool othersLeft = false;
    for (const QString& entry : Entries(QFileInfo(file.path).path())) {
        const QString name = cache.relativeFilePath(QFileInfo(file.path).path() + "/" + entry);
        othersLeft = othersLeft || !record.generated.contains(name);
    }
    if (record.generated.contains(file.cacheFile) && !othersLeft) {
        for (const QString& entry : record.generated) {
            const QString path = cache.filePath(entry);
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
        return {};
    }
    RunCacheTool(file.tool, file.cacheFolder);
    for (const QString& entry : record.generated)
        cache.rmdir(entry);  // a media-type folder the tool emptied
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

// The four bytes every .fra file starts with: its magic number, little-endian.
QString FileSignature() {
    QString bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += QChar(char((FRACTAL_FILE_MAGIC >> shift) & 0xFF));
    return bytes;
}

QString MimePackageBody(const ShellFileType& type) {
    return "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "    <mime-type type=\"" +
           type.MimeType().toHtmlEscaped() +
           "\">\n"
           "        <comment>" +
           type.typeName.toHtmlEscaped() +
           "</comment>\n"
           "        <glob pattern=\"*" +
           type.extension.toHtmlEscaped() +
           "\"/>\n"
           "        <magic priority=\"50\">\n"
           "            <match type=\"string\" offset=\"0\" value=\"" +
           FileSignature().toHtmlEscaped() +
           "\"/>\n"
           "        </magic>\n"
           "    </mime-type>\n"
           "</mime-info>\n";
}

QString DesktopEntryBody(const ShellFileType& type, const QString& program) {
    return "[Desktop Entry]\n"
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

const QString kXmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

}  // namespace

QString ShellFileType::MimeType() const {
    return "application/x-" + typeId.toLower().replace('.', '-');
}

QString DesktopEntryText(const ShellFileType& type, const QString& program) {
    return FileText(DesktopEntry(), QString(), DesktopEntryBody(type, program), Record());
}

FileResult RegisterShellFileTypes(const ShellFileType& type) {
    if (InstalledSystemWide())
        return {};
    FileResult result = Register(MimePackage(), kXmlDeclaration, MimePackageBody(type));
    const FileResult entryResult = Register(
        DesktopEntry(), QString(), DesktopEntryBody(type, QCoreApplication::applicationFilePath()));
    return result.ok() ? entryResult : result;
}

FileResult UnregisterShellFileTypes() {
    QStringList folders;
    FileResult result = Unregister(MimePackage(), folders);
    const FileResult entryResult = Unregister(DesktopEntry(), folders);
    // Deepest first, and only those left empty: what the user put there since stays.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : folders)
        QDir().rmdir(folder);
    return result.ok() ? entryResult : result;
}
