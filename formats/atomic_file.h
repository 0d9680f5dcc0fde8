#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_reading.h"
#include "file_result.h"

// Somewhere bytes can be written to, one block after the other.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual FileResult Write(const void* data, size_t size) = 0;
};

// Writes a file so that it is either complete or absent, and never destroys what the path
// names:
// - a new file, or a regular file in a folder we may write to: the bytes go to a hidden
//   temporary file beside it (".NAME.zelvan-tmp-XXXXXX"), which takes the target's place
//   only on Commit, with the mode (and where allowed the owner) of the file it replaces;
// - a symbolic link is followed: its target is written, the link stays;
// - a file we may not write is refused, exactly as opening it for writing is refused;
// - a file we may write in a folder we may not (or whose sticky bit keeps us from
//   replacing it) is rewritten where it is, which cannot be undone part way;
// - a character device or a pipe (/dev/null, /dev/stdout) is written into directly, unless
//   the format goes back over what it wrote (Access::kSeeking: a TIFF, an AVI), which a pipe
//   cannot take: then it is refused before anything is written;
//   folders, block devices and sockets are refused.
// A writer destroyed without a successful Commit removes its temporary file. Temporary
// files left by a writer that was killed are removed by the next write to the same target.
class AtomicFileWriter : public ByteSink {
  public:
    explicit AtomicFileWriter(std::string path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // How the format writes its file: only appending, or also going back over it.
    enum class Access { kSequential, kSeeking };

    FileResult Open(Access access = Access::kSequential);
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
    enum class Mode {
        Replace,  // through a temporary file renamed over the target
        InPlace,  // the target itself, cut to the length written on Commit
        Direct,   // a device or a pipe, written as it is
    };

    FileResult Fail(FileErrorKind kind, int error);
    FileResult Refuse(const std::string& reason, int error = 0);
    FileResult Refuse(int error);
    // Creates the locked temporary file beside m_target; returns 0 or an errno value.
    int CreateTemporary();
    // Appends, or writes at *offset (advanced past the bytes) when offset is given.
    FileResult WriteBytes(const void* data, size_t size, uint64_t* offset);
    // Gives the temporary file the owner (where allowed) and the mode of the file it
    // replaces.
    void TakeOverOwnerAndMode();

    std::string m_path;    // as given, for messages
    std::string m_target;  // the file written: m_path with its symbolic links followed
    std::string m_tempPath;
    Mode m_mode = Mode::Replace;
    int m_fd = -1;
    int m_tempSlot = -1;           // in the table of live temporary files
    uint64_t m_nEnd = 0;           // the length written so far
    bool m_bReplacesFile = false;  // a regular file is replaced: m_replaced holds its stat
    struct stat m_replaced {};
};

// Makes the folder dir and the folders missing above it; a folder already there will do. A
// failure (FileErrorKind::Open, with its errno) names dir.
FileResult MakeFolder(const std::string& dir);

// Writes size bytes as the whole file at path, complete or not at all.
FileResult WriteWholeFile(const std::string& path, const void* data, size_t size);
