#pragma once

#include <cerrno>

#include "file_result.h"

// The exit statuses of the commands that a farm of machines runs and retries (keyframes,
// assemble); the other commands keep their 1 for any failure.
inline constexpr int kExitDone = 0;
// Bad input or options: running the same command again fails the same way.
inline constexpr int kExitBadInput = 2;
// A failure that may pass (a full disc, memory, a signal): worth running again. sysexits'
// EX_TEMPFAIL, which job runners know.
inline constexpr int kExitTryAgain = 75;

// A file's failure as an exit status. A failure of the system is temporary when it may pass:
// the disc or the quota full (a file-size limit too), the device failing, memory, open files
// or a busy resource short for now, a call interrupted or timed out. It is permanent when
// it lies in the path: access refused, a read-only medium, a folder missing or a file in its
// place, a folder where a file should be, too long a name, too many links. Otherwise the
// system failing to read or write is temporary, anything about the file itself is not.
inline int ExitStatusOf(const FileResult& failure) {
    if (failure.ok())
        return kExitDone;
    switch (failure.error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EIO:
        case ENOMEM:
        case EMFILE:
        case ENFILE:
        case EAGAIN:
        case EBUSY:
        case EINTR:
        case ETIMEDOUT:
            return kExitTryAgain;
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOENT:
        case ENOTDIR:
        case EEXIST:
        case EISDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kExitBadInput;
        default:
            return failure.kind == FileErrorKind::Write || failure.kind == FileErrorKind::Read
                       ? kExitTryAgain
                       : kExitBadInput;
    }
}
