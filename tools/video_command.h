#pragma once

#include <ostream>
#include <string>
#include <vector>

// zelvan-render's subcommands "video" (the zoom between two descriptions written to an AVI
// file, frame for frame as the animation export writes it) and "codecs" (the compressors
// this machine offers); args[0] is the subcommand. Returns the process exit status;
// messages go to err, help and the list to out.
int RunVideoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
