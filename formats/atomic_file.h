#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_result.h"

// Somewhere bytes can be written to, one block after the other.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual FileResult Write(const void* data, size_t size) = 0;
};

// Writes a file so that it is either complete or absent: the bytes go to a temporary file
// beside the target, which replaces the target only on Commit. A writer destroyed without
// a successful Commit removes its temporary file, and the target is left as it was.
class AtomicFileWriter : public ByteSink {
  public:
    explicit AtomicFileWriter(std::string path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    FileResult Open();
    // Appends at the end.
    FileResult Write(const void* data, size_t size) override;
    // Overwrites bytes already written (a header whose sizes are known only at the end);
    // the next Write still appends.
    FileResult WriteAt(uint64_t offset, const void* data, size_t size);
    FileResult Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    const std::string& path() const { return m_path; }

  private:
    FileResult Fail(FileErrorKind kind, int error);
    // Appends, or writes at *offset (advanced past the bytes) when offset is given.
    FileResult WriteBytes(const void* data, size_t size, uint64_t* offset);

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
};

// Reads at most limit bytes of a file into out. A file longer than limit is not an error.
FileResult ReadFilePrefix(const std::string& path, size_t limit, std::string& out);
