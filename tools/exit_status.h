#pragma once

#include "file_result.h"

// The exit statuses of the commands that a farm of machines runs and retries (keyframes,
// assemble); the other commands keep their 1 for any failure.
inline constexpr int kExitDone = 0;
// Bad input or options: running the same command again fails the same way.
inline constexpr int kExitBadInput = 2;
// A failure that may pass (a full disc, memory, a signal): worth running again. sysexits'
// EX_TEMPFAIL, which job runners know.
inline constexpr int kExitTryAgain = 75;

// A file's failure as an exit status: the system failing to read or write is temporary,
// anything about the file itself or its path is not.
inline int ExitStatusOf(const FileResult& failure) {
    if (failure.ok())
        return kExitDone;
    return failure.kind == FileErrorKind::Write || failure.kind == FileErrorKind::Read
               ? kExitTryAgain
               : kExitBadInput;
}
