#pragma once

// Signals that would end the program in the middle of writing a file.

// A file-size limit (ulimit -f) or a reader that went away would otherwise kill the
// process with SIGXFSZ or SIGPIPE, leaving a temporary file and, in the window program,
// every open document lost. Ignored, they make the write fail with EFBIG or EPIPE, which
// the writers report like any other failure. Call once at start-up.
void IgnoreFileWriteSignals();

// For a program with nothing to save (zelvan-render): SIGTERM, SIGINT and SIGHUP remove the
// temporary files of the writers still at work, then end the process by the same signal.
void RemoveTemporaryFilesOnTermination();
// The same for commands that a farm of machines runs and retries (zelvan-render's keyframes
// and assembly): the process then ends with exitStatus, which tells that running it again
// may succeed.
void RemoveTemporaryFilesAndExitOnTermination(int exitStatus);

// For a program that ends on its own terms (the window program closes its windows): a
// descriptor that becomes readable when SIGTERM, SIGINT or SIGHUP arrives (one byte, the
// signal's number, per signal), to watch from the event loop. The handlers do nothing
// else. Returns -1 when the pipe cannot be made.
int TerminationSignalDescriptor();
