#pragma once

#include <ostream>
#include <string>
#include <vector>

// zelvan-render's whole command line: renders a .fra description to an image file.
// Returns the process exit status; messages go to err, help and statistics as documented.
// showProgress: the share of rows done goes to err on one line rewritten in place (for a
// terminal).
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool showProgress = false);
