#pragma once

#include <QString>
#include <cstddef>
#include <memory>

#include "atomic_file.h"
#include "file_result.h"

// The stream a document is loaded from or saved to: reading a file, or writing one that
// replaces its target only once everything was written.
class CArchive : public ByteSink {
  public:
    enum Mode { load, store };

    CArchive(Mode mode, const QString& path);
    ~CArchive() override;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    FileResult Open();

    // Loading: reads up to size bytes and returns how many were read (fewer at the end of
    // the file); a system error is kept for Close.
    size_t Read(void* data, size_t size);
    // Storing: appends bytes.
    FileResult Write(const void* data, size_t size) override;
    // Ends the transfer: a stored file takes its place now. Without Close nothing is kept.
    FileResult Close();

    const QString& path() const { return m_path; }

  private:
    Mode m_mode;
    QString m_path;
    int m_fd = -1;
    int m_readError = 0;
    std::unique_ptr<AtomicFileWriter> m_writer;
};
