#include <iostream>

#include "render_command.h"
#include "video_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "video" || args[0] == "codecs"))
        return RunVideoCommand(args, std::cout, std::cerr);
    return RunRenderCommand(args, std::cout, std::cerr);
}
