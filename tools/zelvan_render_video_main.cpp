/*
 * Accepts only its two subcommands as first argument and makes both signal calls before
 * RunVideoCommand, so that they hold for all its work; that command's result becomes the exit
 * status.
 */
#include <iostream>

#include "video_command.h"
#include "write_signals.h"

// zelvan-render's "video" and "codecs", which it hands to this program.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "video" && args[0] != "codecs")) {
        std::cerr << "zelvan-render-video : lancez « zelvan-render video » ou « zelvan-render "
                     "codecs ».\n";
        return 1;
    }
    IgnoreFileWriteSignals();
    RemoveTemporaryFilesOnTermination();
    return RunVideoCommand(args, std::cout, std::cerr);
}
