/*
 * Runs the video, codecs and assemble subcommands and turns down other first arguments with status
 * 1. The write signals are set up before a command starts; assemble takes the variant that exits
 * with kExitTryAgain, the other two share RunVideoCommand.
 */
#include <iostream>

#include "assemble_command.h"
#include "exit_status.h"
#include "language.h"
#include "video_command.h"
#include "write_signals.h"

// zelvan-render's "video", "codecs" and "assemble", which it hands to this program.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "video" && args[0] != "codecs" && args[0] != "assemble")) {
        std::cerr << Messages::tr(
            "zelvan-render-video : lancez « zelvan-render video » ou "
            "« zelvan-render codecs ».\n");
        return 1;
    }
    IgnoreFileWriteSignals();
    if (args[0] == "assemble") {
        RemoveTemporaryFilesAndExitOnTermination(kExitTryAgain);
        return RunAssembleCommand(args, std::cout, std::cerr);
    }
    RemoveTemporaryFilesOnTermination();
    return RunVideoCommand(args, std::cout, std::cerr);
}
