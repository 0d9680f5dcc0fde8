#pragma once

#include <ostream>
#include <string>
#include <vector>

// zelvan-render assemble: a video made of the keyframes in a folder (see
// assemble_options.cpp's help); args[0] is "assemble". Returns the exit status of
// exit_status.h; messages go to err, help to out.
int RunAssembleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
