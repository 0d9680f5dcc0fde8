/*
 * Carries a document's bytes from or to a file, in the direction fixed at construction. Open
 * prepares either a descriptor for Read or an AtomicFileWriter for Write, and Close gives the
 * final result. Read returns a mere count, so a loader must call Close to learn whether a short
 * count was an error.
 */
#include "archive.h"
#include "translation.h"

#include <unistd.h>

#include <cerrno>

CArchive::CArchive(Mode mode, const QString& path) : m_mode(mode), m_path(path) {}

CArchive::~CArchive() {
    if (m_fd >= 0)
        ::close(m_fd);
}

FileResult CArchive::Open() {
    const std::string native = m_path.toStdString();
    if (m_mode == store) {
        m_writer = std::make_unique<AtomicFileWriter>(native);
        return m_writer->Open();
    }
    // A pipe or a folder is refused here, before a read could hang or find nothing.
    return OpenFileForReading(native, m_fd);
}

// Repeats until size bytes came, since one system call may give fewer: a request for 100 may
// arrive as 60 and 40. Without an open file it returns 0.
size_t CArchive::Read(void* data, size_t size) {
    size_t got = 0;
    auto* p = static_cast<char*>(data);
    while (m_fd >= 0 && got < size) {
        ssize_t n = ::read(m_fd, p + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        // Kept until Close; later reads do not clear it. Bytes read before the error still count
        // in the result.
        if (n < 0)
            m_readError = errno;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    return got;
}

// Only Open in store mode creates m_writer, so writing to an archive that loads fails here.
FileResult CArchive::Write(const void* data, size_t size) {
    if (!m_writer)
        return FileResult::Failure(FileErrorKind::Write,
                                   Zelvan::tr("Fichier non ouvert.").toStdString());
    return m_writer->Write(data, size);
}

FileResult CArchive::Close() {
    if (m_mode == store) {
        if (!m_writer)
            return FileResult::Failure(FileErrorKind::Write,
                                       Zelvan::tr("Fichier non ouvert.").toStdString());
        return m_writer->Commit();
    }
    if (m_readError != 0) {
        return FileResult::Failure(
            FileErrorKind::Read,
            Zelvan::tr("Impossible de lire « %1 » : %2.")
                .arg(m_path, QString::fromStdString(SystemErrorText(m_readError)))
                .toStdString());
    }
    return {};
}
