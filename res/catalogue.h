#pragma once

#include <QString>
#include <vector>

// The program's user-interface catalogue as data: menus, accelerators, toolbar, strings.

struct MenuItem {
    QString text;  // with & for the underlined letter and \t before the accelerator text
    int id = 0;    // 0: a separator, or a popup when items is not empty
    std::vector<MenuItem> items;

    bool IsSeparator() const { return id == 0 && items.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

// Menu 128, shown while no document is open, and menu 129, shown while one is active.
const std::vector<MenuItem>& MainFrameMenu();
const std::vector<MenuItem>& FractalMenu();

struct Accelerator {
    const char* keys;  // in QKeySequence's portable form
    int id;
};
// Active at all times, in every window of the program.
const std::vector<Accelerator>& Accelerators();

struct ToolbarSlot {
    int id;     // 0: separator
    int image;  // index of the button's picture
};
// The 33 slots of the toolbar.
const std::vector<ToolbarSlot>& ToolbarSlots();

// The string of a number: a command's "prompt\ntooltip", or one of the program's and the
// framework's texts. Empty when there is none.
QString LoadString(int id);
// The part of a command's string before the newline (status prompt) and after it (tooltip).
QString CommandPrompt(int id);
QString CommandTooltip(int id);
