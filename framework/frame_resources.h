#pragma once

#include <QString>
#include <vector>

// What a program hands its main frame to build the menus, the accelerators and the toolbar.

struct MenuItem {
    QString text;  // with & for the underlined letter and \t before the accelerator text
    int id = 0;    // 0: a separator, or a popup when items is not empty
    std::vector<MenuItem> items;

    bool IsSeparator() const { return id == 0 && items.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

struct Accelerator {
    const char* keys;  // in QKeySequence's portable form
    int id;
};

struct ToolbarSlot {
    int id;     // 0: separator
    int image;  // index of the button's picture
};
