#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_result.h"

// Writes a file so that it is either complete or absent, like AtomicFileWriter, and can also
// overwrite bytes it has already written (headers whose sizes are known only at the end).
// The bytes go to a temporary file beside the target, which replaces the target only on
// Commit; a writer destroyed or failed before that removes its temporary file.
class PatchableFileWriter {
  public:
    explicit PatchableFileWriter(std::string path);
    PatchableFileWriter(const PatchableFileWriter&) = delete;
    PatchableFileWriter& operator=(const PatchableFileWriter&) = delete;
    ~PatchableFileWriter();

    FileResult Open();
    // Appends at the end.
    FileResult Write(const void* data, size_t size);
    // Overwrites bytes at offset; the next Write still appends.
    FileResult WriteAt(uint64_t offset, const void* data, size_t size);
    FileResult Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

  private:
    FileResult Fail(FileErrorKind kind, int error);

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
};
