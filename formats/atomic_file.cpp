#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "le disque est plein";
        case EACCES:
        case EPERM:
            return "accès refusé";
        case ENOENT:
            return "fichier ou dossier introuvable";
        case ENOTDIR:
            return "un élément du chemin n'est pas un dossier";
        case EISDIR:
            return "c'est un dossier";
        case EROFS:
            return "le support est en lecture seule";
        case ENAMETOOLONG:
            return "nom trop long";
        case EFBIG:
            return "fichier trop grand";
        case EIO:
            return "erreur d'entrée-sortie";
        default:
            return std::strerror(error);
    }
}

AtomicFileWriter::AtomicFileWriter(std::string path) : m_path(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

void AtomicFileWriter::Discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

FileResult AtomicFileWriter::Fail(FileErrorKind kind, int error) {
    Discard();
    std::string verb = kind == FileErrorKind::Open ? "Impossible de créer" : "Impossible d'écrire";
    return FileResult::Failure(kind,
                               verb + " « " + m_path + " » : " + SystemErrorText(error) + ".");
}

FileResult AtomicFileWriter::Open() {
    Discard();
    std::filesystem::path target(m_path);
    std::filesystem::path dir = target.parent_path();
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(FileErrorKind::Open, errno);
    m_fd = fd;
    m_tempPath = temp;
    // mkstemp makes the file private; give it the mode a plain creation would have.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
    return {};
}

FileResult AtomicFileWriter::Write(const void* data, size_t size) {
    return WriteBytes(data, size, nullptr);
}

FileResult AtomicFileWriter::WriteAt(uint64_t offset, const void* data, size_t size) {
    return WriteBytes(data, size, &offset);
}

FileResult AtomicFileWriter::WriteBytes(const void* data, size_t size, uint64_t* offset) {
    if (m_fd < 0)
        return FileResult::Failure(FileErrorKind::Write, "Fichier non ouvert.");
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
        if (offset)
            *offset += uint64_t(n);
    }
    return {};
}

FileResult AtomicFileWriter::Commit() {
    if (m_fd < 0)
        return FileResult::Failure(FileErrorKind::Write, "Fichier non ouvert.");
    // A full disc may only show when the data reaches it.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        return Fail(FileErrorKind::Write, errno);
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail(FileErrorKind::Write, errno);
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        return Fail(FileErrorKind::Write, errno);
    m_tempPath.clear();
    return {};
}

FileResult ReadFilePrefix(const std::string& path, size_t limit, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return FileResult::Failure(FileErrorKind::Open, "Impossible d'ouvrir « " + path +
                                                            " » : " + SystemErrorText(errno) + ".");
    }
    out.resize(limit);
    size_t got = 0;
    while (got < limit) {
        ssize_t n = ::read(fd, out.data() + got, limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            out.clear();
            return FileResult::Failure(
                FileErrorKind::Read,
                "Impossible de lire « " + path + " » : " + SystemErrorText(error) + ".");
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    out.resize(got);
    return {};
}
