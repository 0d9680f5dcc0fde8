/*
 * Opens regular files for reading and loads their first bytes into memory, turning system failures
 * into French messages. The path is examined before the open and the descriptor after it, with the
 * same regular-file test both times; a path of another kind is refused with that kind named. The
 * prefix reader opens through the same function, then owns the descriptor and closes it on each
 * way out.
 */
#include "file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include "language.h"
#include "message_format.h"

namespace {

FileResult CannotOpen(const std::string& path, const std::string& reason) {
    return FileResult::Failure(
        FileErrorKind::Open,
        Messages::Format(Messages::tr("Impossible d'ouvrir « %1 » : %2."), {path, reason}));
}

// What a path that is not a regular file names.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return Messages::tr("c'est un dossier");
    if (S_ISFIFO(mode))
        return Messages::tr("c'est un tube, pas un fichier ordinaire");
    if (S_ISSOCK(mode))
        return Messages::tr("c'est une prise de communication, pas un fichier ordinaire");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Messages::tr("c'est un périphérique, pas un fichier ordinaire");
    return Messages::tr("ce n'est pas un fichier ordinaire");
}

}  // namespace

FileResult OpenFileForReading(const std::string& path, int& fd) {
    fd = -1;
    // Looking first keeps devices from being opened at all (opening some has effects);
    // the descriptor is checked again in case the path changed in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return CannotOpen(path, SystemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return CannotOpen(path, KindOf(info.st_mode));
    // Without O_NONBLOCK, a pipe put there meanwhile would wait for a writer.
    int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (opened < 0)
        return CannotOpen(path, SystemErrorText(errno));
    // If fstat fails, info still holds the regular file found by stat, so the message gives errno;
    // if it succeeds on something else, the message names that kind. errno is saved first because
    // close may change it.
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(opened);
        return CannotOpen(path,
                          S_ISREG(info.st_mode) ? SystemErrorText(error) : KindOf(info.st_mode));
    }
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    // Set only here, so fd stays -1 on failure; the caller must close it.
    fd = opened;
    return {};
}

FileResult ReadFilePrefix(const std::string& path, size_t limit, std::string& out) {
    out.clear();
    int fd = -1;
    if (FileResult opened = OpenFileForReading(path, fd); !opened.ok())
        return opened;
    out.resize(limit);
    size_t got = 0;
    // One read may return fewer bytes than asked, so reading goes on until limit or the end of the
    // file.
    while (got < limit) {
        ssize_t n = ::read(fd, out.data() + got, limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            out.clear();
            return FileResult::Failure(
                FileErrorKind::Read,
                Messages::Format(Messages::tr("Impossible de lire « %1 » : %2."),
                                 {path, SystemErrorText(error)}));
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    // Drops the unread tail: a 50-byte file read with limit 88 leaves 50 bytes.
    out.resize(got);
    return {};
}
