#pragma once

#include <ostream>
#include <string>
#include <vector>

// zelvan-render's whole command line: renders a .fra description to a bitmap file.
// Returns the process exit status; messages go to err, help and statistics as documented.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
