#include "write_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "temporary_files.h"

namespace {

// SIGHUP too: the terminal that ran the program was closed.
constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_terminationPipe[2] = {-1, -1};
std::atomic<int> g_exitStatus{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may use no lock");

// A signal the program was started with ignored (nohup, a background job of a script)
// stays ignored.
void Handle(int signal, void (*handler)(int)) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

void RemoveTemporaryFilesAndEnd(int signal) {
    RemoveLiveTemporaryFiles();
    // The signal is blocked while its handler runs: raised again with the default action,
    // it ends the process as soon as the handler returns, with the status a shell expects.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void RemoveTemporaryFilesAndExit(int) {
    RemoveLiveTemporaryFiles();
    ::_exit(g_exitStatus.load());
}

void NotifyTermination(int signal) {
    const int saved = errno;
    const char byte = char(signal);
    // A full pipe already holds a request.
    [[maybe_unused]] ssize_t ignored = ::write(g_terminationPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void IgnoreFileWriteSignals() {
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
}

void RemoveTemporaryFilesOnTermination() {
    for (int signal : kTerminationSignals)
        Handle(signal, RemoveTemporaryFilesAndEnd);
}

void RemoveTemporaryFilesAndExitOnTermination(int exitStatus) {
    g_exitStatus.store(exitStatus);
    for (int signal : kTerminationSignals)
        Handle(signal, RemoveTemporaryFilesAndExit);
}

int TerminationSignalDescriptor() {
    if (g_terminationPipe[0] < 0) {
        if (::pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return -1;
        for (int signal : kTerminationSignals)
            Handle(signal, NotifyTermination);
    }
    return g_terminationPipe[0];
}
