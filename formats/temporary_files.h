#pragma once

// The temporary files that writers of this process have open, kept where a signal handler
// can reach them: a fixed table of paths, changed with atomic operations only.

// Records path; returns its slot, or -1 when the table is full or the path too long (the
// file is then left to the next write's clean-up of stale temporary files).
int RegisterTemporaryFile(const char* path);
// Forgets the slot once its file is renamed or removed; -1 is ignored.
void UnregisterTemporaryFile(int slot);

// Removes every recorded file. Async-signal-safe: for a handler of SIGTERM or SIGINT.
void RemoveLiveTemporaryFiles();
