#pragma once

#include <QString>

// The program's string table, which the application installs: command strings ("prompt",
// newline, "tooltip"), frame titles, document strings, the widths of status panes, its own
// messages. The framework's own texts (the idle prompt, its file and validation messages)
// answer for the numbers the program leaves empty.
using StringTable = QString (*)(int id);
void SetStringTable(StringTable table);

// The string of a number; empty when there is none.
QString LoadString(int id);
// The part of a command's string before the newline (status prompt) and after it (tooltip).
QString CommandPrompt(int id);
QString CommandTooltip(int id);
