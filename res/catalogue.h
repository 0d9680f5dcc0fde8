#pragma once

#include <QString>
#include <vector>

#include "frame_resources.h"
#include "string_table.h"

// The program's user-interface catalogue as data: menus, accelerators, toolbar, strings.
// The types are the framework's, which builds the frame from them.

// Menu 128, shown while no document is open, and menu 129, shown while one is active.
const std::vector<MenuItem>& MainFrameMenu();
const std::vector<MenuItem>& FractalMenu();

// Active at all times, in every window of the program.
const std::vector<Accelerator>& Accelerators();

// The 33 slots of the toolbar.
const std::vector<ToolbarSlot>& ToolbarSlots();

// The program's string table, which the application installs with SetStringTable: the
// commands' "prompt\ntooltip", titles, the document string, pane widths, its messages.
// Empty for the numbers it leaves to the framework.
QString CatalogueString(int id);
