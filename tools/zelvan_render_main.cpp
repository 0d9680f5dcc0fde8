/*
 * Picks what runs from the command line. A --version argument anywhere wins, then three
 * subcommands replace this process with the neighbouring program, and the rest run here. The
 * signal setup comes after the hand-over and before either command, since keyframes needs the
 * variant that exits with kExitTryAgain.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <iostream>

#include "exit_status.h"
#include "file_result.h"
#include "keyframes_command.h"
#include "language.h"
#include "message_format.h"
#include "render_command.h"
#include "write_signals.h"

namespace {

// "video", "codecs" and "assemble" are zelvan-render-video's, beside this program: it carries the
// video compressors and the FFmpeg libraries they load, which a plain render never needs.
int RunVideoProgram(char** argv) {
    std::string program = "zelvan-render-video";
    char self[PATH_MAX];
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // counts as failure and the bare name is kept.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
    if (n > 0 && size_t(n) < sizeof self)
        program = (std::filesystem::path(std::string(self, size_t(n))).parent_path() / program);
    ::execv(program.c_str(), argv);
    // execv returns only when it failed, with the reason in errno.
    std::cerr << Messages::Format(
        Messages::tr("zelvan-render : impossible de lancer « %1 » : %2.\n"),
        {program, SystemErrorText(errno)});
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        std::cout << "zelvan-render " ZELVAN_VERSION "\n";
        return 0;
    }
    if (!args.empty() && (args[0] == "video" || args[0] == "codecs" || args[0] == "assemble"))
        return RunVideoProgram(argv);
    IgnoreFileWriteSignals();
    if (!args.empty() && args[0] == "keyframes") {
        RemoveTemporaryFilesAndExitOnTermination(kExitTryAgain);
        return RunKeyframesCommand(args, std::cout, std::cerr);
    }
    RemoveTemporaryFilesOnTermination();
    return RunRenderCommand(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
