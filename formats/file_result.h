#pragma once

#include <string>

// What went wrong with a file, and the message shown for it.
enum class FileErrorKind {
    None,
    Open,       // cannot open or create the file
    Read,       // the system failed while reading
    Write,      // the system failed while writing (full disc, say)
    Truncated,  // fewer bytes than the format needs
    BadFormat,  // not a file of the expected kind or version
    Invalid,    // well formed, but holding values that cannot be used
};

struct FileResult {
    FileErrorKind kind = FileErrorKind::None;
    std::string message;
    int error = 0;  // the errno value of the system's failure behind it, when there is one

    bool ok() const { return kind == FileErrorKind::None; }
    static FileResult Failure(FileErrorKind kind, std::string message, int error = 0) {
        return {kind, std::move(message), error};
    }
};

// The reason for an errno value, in French, for messages about paths.
std::string SystemErrorText(int error);
