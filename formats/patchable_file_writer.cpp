/*
 * Bytes collect in a hidden temporary file beside the target, and a rename at the end puts them in
 * place in one step. The descriptor and the temporary path are the state: both are set while a
 * file is open, and both are empty before Open and after Commit or Discard. The order is Open,
 * then appends and patches, then Commit. A system call that fails for good leads through Fail to
 * Discard, so later writes are refused until Open is called again.
 */
#include "patchable_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

PatchableFileWriter::PatchableFileWriter(std::string path) : m_path(std::move(path)) {}

PatchableFileWriter::~PatchableFileWriter() {
    Discard();
}

void PatchableFileWriter::Discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

// Callers pass errno as an argument, so its value is fixed before the close and unlink in Discard
// can change it.
FileResult PatchableFileWriter::Fail(FileErrorKind kind, int error) {
    Discard();
    std::string verb = kind == FileErrorKind::Open ? "Impossible de créer" : "Impossible d'écrire";
    return FileResult::Failure(kind,
                               verb + " « " + m_path + " » : " + SystemErrorText(error) + ".");
}

FileResult PatchableFileWriter::Open() {
    Discard();
    std::filesystem::path target(m_path);
    // A rename cannot cross file systems, hence the target's own directory: "out/a.avi" gives
    // "out/.a.avi.XXXXXX", whose last six characters mkostemp replaces in place.
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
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

FileResult PatchableFileWriter::Write(const void* data, size_t size) {
    if (m_fd < 0)
        return FileResult::Failure(FileErrorKind::Write, "Fichier non ouvert.");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // The system may take fewer bytes than asked; the loop then goes on from the first byte
        // not yet written.
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(FileErrorKind::Write, errno);
        }
        p += n;
        size -= size_t(n);
    }
    return {};
}

FileResult PatchableFileWriter::WriteAt(uint64_t offset, const void* data, size_t size) {
    if (m_fd < 0)
        return FileResult::Failure(FileErrorKind::Write, "Fichier non ouvert.");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // pwrite leaves the file position alone, so patching a header at offset 0 does not move
        // the place where the next Write lands.
        ssize_t n = ::pwrite(m_fd, p, size, off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(FileErrorKind::Write, errno);
        }
        p += n;
        size -= size_t(n);
        offset += uint64_t(n);
    }
    return {};
}

FileResult PatchableFileWriter::Commit() {
    if (m_fd < 0)
        return FileResult::Failure(FileErrorKind::Write, "Fichier non ouvert.");
    // A full disc may only show when the data reaches it.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        return Fail(FileErrorKind::Write, errno);
    int fd = m_fd;
    // Forgotten before the close, so that Discard cannot close the descriptor a second time.
    // m_tempPath stays set, so a failure from here on still removes the file.
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail(FileErrorKind::Write, errno);
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        return Fail(FileErrorKind::Write, errno);
    m_tempPath.clear();
    return {};
}
