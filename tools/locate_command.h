#pragma once

#include <ostream>
#include <string>
#include <vector>

// zelvan-render locate IN.fra [options]: the minibrot (or with --misiurewicz, the
// Misiurewicz point) nearest the view's centre, printed on out one "key: value" a line.
// args follow the word locate. Returns the process exit status; messages go to err.
int RunLocateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
