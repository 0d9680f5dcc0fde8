#pragma once

#include <ostream>
#include <string>
#include <vector>

// zelvan-render keyframes: the keyframes of a zoom out from a view, each into a file of its
// own (see keyframe_options.cpp's help); args[0] is "keyframes". Returns the exit status
// of exit_status.h; messages go to err, help, --memory and --list to out.
int RunKeyframesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
