#include "atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>

#include "language.h"
#include "message_format.h"
#include "temporary_files.h"

namespace {

constexpr const char kTemporaryTag[] = ".zelvan-tmp-";
constexpr size_t kRandomLength = 6;
// The kernel's own limit on the links it follows in one path.
constexpr int kMaxSymlinks = 40;

// The file the path finally names: each symbolic link in the last component is replaced
// by its target (relative targets are relative to the link's folder). A dangling link
// gives the path it points to, which is then created. Returns 0 or an errno value.
int FollowSymlinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        if (hops == kMaxSymlinks)
            return ELOOP;
        // Not st_size: the kernel's own links (/proc/self/fd/1) report none that fits.
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link);
        if (n < 0)
            return errno;
        if (size_t(n) >= sizeof link)
            return ENAMETOOLONG;
        std::filesystem::path next(std::string(link, size_t(n)));
        if (next.is_relative())
            next = std::filesystem::path(target).parent_path() / next;
        target = next.string();
    }
}

std::string FolderOf(const std::string& file) {
    std::string folder = std::filesystem::path(file).parent_path().string();
    return folder.empty() ? "." : folder;
}

// ".NAME.zelvan-tmp-": the name of what it stands for, shortened (at a character
// boundary) where the folder's name limit would not leave room for the rest.
std::string TemporaryPrefix(const std::string& folder, const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    const size_t room = size_t(limit) > 1 + sizeof kTemporaryTag - 1 + kRandomLength
                            ? size_t(limit) - 1 - (sizeof kTemporaryTag - 1) - kRandomLength
                            : 0;
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (uint8_t(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    std::string prefix;
    prefix.reserve(1 + name.size() + sizeof kTemporaryTag);
    prefix.push_back('.');
    prefix.append(name);
    prefix.append(kTemporaryTag);
    return prefix;
}

std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string suffix(kRandomLength, 'x');
    for (char& c : suffix)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

// A writer holds an exclusive lock on its temporary file until it renames or removes it,
// so a temporary of ours that can be locked belongs to a writer that was killed.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix))
            continue;
        const std::string path = folder + "/" + name;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// A rename is durable only once the folder that records it is.
int SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;  // a folder we may not read can still be written to; nothing to sync with
    int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// The sticky bit (as on /tmp) lets only the file's or the folder's owner replace a file.
bool StickyFolderKeepsUsFromReplacing(const std::string& folder, const struct stat& file) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !(info.st_mode & S_ISVTX))
        return false;
    const uid_t me = ::geteuid();
    return me != 0 && file.st_uid != me && info.st_uid != me;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path) : m_path(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

void AtomicFileWriter::Discard() {
    // Removing the temporary before closing keeps the lock until the name is gone. A file
    // written in place or a device keeps what it was given: there is nothing to go back to.
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    UnregisterTemporaryFile(m_tempSlot);
    m_tempSlot = -1;
    m_tempPath.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileResult AtomicFileWriter::Fail(FileErrorKind kind, int error) {
    Discard();
    const char* pattern = kind == FileErrorKind::Open
                              ? Messages::tr("Impossible de créer « %1 » : %2.")
                              : Messages::tr("Impossible d'écrire « %1 » : %2.");
    return FileResult::Failure(kind, Messages::Format(pattern, {m_path, SystemErrorText(error)}),
                               error);
}

FileResult AtomicFileWriter::Refuse(const std::string& reason, int error) {
    Discard();
    return FileResult::Failure(
        FileErrorKind::Open,
        Messages::Format(Messages::tr("Impossible d'écrire « %1 » : %2."), {m_path, reason}),
        error);
}

FileResult AtomicFileWriter::Refuse(int error) {
    return Refuse(SystemErrorText(error), error);
}

int AtomicFileWriter::CreateTemporary() {
    const std::string folder = FolderOf(m_target);
    const std::string prefix = TemporaryPrefix(folder, m_target);
    RemoveStaleTemporaries(folder, prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = folder + "/" + prefix + RandomSuffix();
        // The mode a plain creation would give: 0666 less the umask (and the folder's
        // default permissions).
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return errno;
        ::flock(fd, LOCK_EX | LOCK_NB);
        m_fd = fd;
        m_tempPath = std::move(path);
        m_tempSlot = RegisterTemporaryFile(m_tempPath.c_str());
        return 0;
    }
    return EEXIST;
}

FileResult AtomicFileWriter::Open(Access access) {
    Discard();
    m_nEnd = 0;
    m_bReplacesFile = false;
    struct stat existing {};
    if (::stat(m_path.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            return Fail(FileErrorKind::Open, errno);
        if (int error = FollowSymlinks(m_path, m_target); error != 0)
            return Fail(FileErrorKind::Open, error);
        m_mode = Mode::Replace;
        if (int error = CreateTemporary(); error != 0)
            return Fail(FileErrorKind::Open, error);
        return {};
    }
    if (S_ISDIR(existing.st_mode))
        return Refuse(EISDIR);
    if ((S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) && access == Access::kSeeking) {
        return Refuse(
            Messages::tr("ce format revient en arrière dans le fichier, ce qu'un tube ou un "
                         "périphérique ne permet pas"));
    }
    if (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) {
        // Opened by the path given, so that the kernel's own links (/dev/stdout to a
        // pipe) lead where they should. Without O_NONBLOCK a pipe nobody reads would
        // wait for ever; it is refused instead.
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return Refuse(errno);
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
        m_mode = Mode::Direct;
        return {};
    }
    if (!S_ISREG(existing.st_mode))
        return Refuse(Messages::tr("ce n'est pas un fichier ordinaire, il n'est pas remplacé"));

    // Whether we may write the file is what opening it for writing says (permissions,
    // a read-only mount, a running program's file); nothing else stands in for that.
    int fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return Refuse(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The file to replace must be the one just opened; where the links cannot be followed
    // by name (a descriptor's link in /proc), it is written where it is.
    struct stat named {};
    const bool followed = FollowSymlinks(m_path, m_target) == 0 &&
                          ::stat(m_target.c_str(), &named) == 0 &&
                          named.st_dev == existing.st_dev && named.st_ino == existing.st_ino;
    int error = !followed || StickyFolderKeepsUsFromReplacing(FolderOf(m_target), existing)
                    ? EACCES
                    : CreateTemporary();
    if (error == EACCES || error == EPERM) {
        m_fd = fd;
        m_mode = Mode::InPlace;
        return {};
    }
    ::close(fd);
    if (error != 0)
        return Fail(FileErrorKind::Open, error);
    // A file with other hard links is replaced too: the other names keep the old
    // contents. Writing through the links would give up the complete-or-absent file,
    // which matters more than links that a save by most programs breaks as well.
    m_replaced = existing;
    m_bReplacesFile = true;
    m_mode = Mode::Replace;
    return {};
}

void AtomicFileWriter::TakeOverOwnerAndMode() {
    // After the last write, which clears the set-id bits of a file written by a user
    // other than root; the owner before the mode, for the same reason.
    if (::fchown(m_fd, m_replaced.st_uid, m_replaced.st_gid) != 0) {
        [[maybe_unused]] int groupOnly = ::fchown(m_fd, uid_t(-1), m_replaced.st_gid);
    }
    ::fchmod(m_fd, m_replaced.st_mode & 07777);
}

FileResult AtomicFileWriter::Write(const void* data, size_t size) {
    uint64_t end = m_nEnd;
    return WriteBytes(data, size, m_mode == Mode::Direct ? nullptr : &end);
}

FileResult AtomicFileWriter::WriteAt(uint64_t offset, const void* data, size_t size) {
    return WriteBytes(data, size, &offset);
}

FileResult AtomicFileWriter::WriteBytes(const void* data, size_t size, uint64_t* offset) {
    if (m_fd < 0)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = offset ? ::pwrite(m_fd, p, size, off_t(*offset)) : ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(FileErrorKind::Write, errno);
        }
        p += n;
        size -= size_t(n);
        if (offset) {
            *offset += uint64_t(n);
            m_nEnd = std::max(m_nEnd, *offset);
        } else {
            m_nEnd += uint64_t(n);
        }
    }
    return {};
}

FileResult AtomicFileWriter::Commit() {
    if (m_fd < 0)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    if (m_mode == Mode::InPlace && ::ftruncate(m_fd, off_t(m_nEnd)) != 0)
        return Fail(FileErrorKind::Write, errno);
    if (m_bReplacesFile)
        TakeOverOwnerAndMode();
    // A full disc may only show when the data reaches it. Devices and pipes cannot sync.
    if (m_mode != Mode::Direct && ::fsync(m_fd) != 0 && errno != EINVAL)
        return Fail(FileErrorKind::Write, errno);
    if (m_mode == Mode::Replace) {
        // Renamed while still open and locked, so that no other writer takes it for stale.
        if (::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
            return Fail(FileErrorKind::Write, errno);
        UnregisterTemporaryFile(m_tempSlot);
        m_tempSlot = -1;
        m_tempPath.clear();
    }
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && m_mode != Mode::Replace)
        return Fail(FileErrorKind::Write, errno);
    if (m_mode == Mode::Replace) {
        if (int error = SyncFolder(FolderOf(m_target)); error != 0)
            return Fail(FileErrorKind::Write, error);
    }
    return {};
}

FileResult MakeFolder(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!error && !std::filesystem::is_directory(dir))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error)
        return {};
    return FileResult::Failure(
        FileErrorKind::Open,
        Messages::Format(Messages::tr("Impossible de créer le dossier « %1 » : %2."),
                         {dir, SystemErrorText(error.value())}),
        error.value());
}

FileResult WriteWholeFile(const std::string& path, const void* data, size_t size) {
    AtomicFileWriter writer(path);
    FileResult result = writer.Open();
    if (result.ok())
        result = writer.Write(data, size);
    if (result.ok())
        result = writer.Commit();
    return result;
}
