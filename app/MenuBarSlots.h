#pragma once

#include "platform/win/WinTypes.h"

class ovMenu;
class ovWindow;

// One menu of the set-up window's bar: a submenu of the program's own menu bar, or a toolkit menu control of
// the bar the plug-ins build, so that the refresh before a menu opens speaks to either the same way. An empty
// slot ignores everything.
class MenuSlot {
public:
    MenuSlot() = default;
    explicit MenuSlot(HMENU menu) : menu_(menu) {}
    explicit MenuSlot(ovMenu* control) : control_(control) {}

    HMENU handle() const { return menu_; }
    ovMenu* control() const { return control_; }

    void enable(int command, bool enabled) const;
    // The check mark of the item with the command number (a control's item is found by its id, a submenu's
    // item at the position given).
    void check(int command, int position, bool checked) const;
    // A control's item takes a new text; the program's own bar keeps its texts.
    void setText(int command, const char* text) const;

private:
    HMENU menu_ = nullptr;
    ovMenu* control_ = nullptr;
};

// The plug-in bar's menu controls of the set-up window (File 1000, Edit 2000, Object 3000, Panels 4000, Window
// 5000), searched among the window's descendants; false when the window has not all five.
bool findMenuBarControls(ovWindow* window, ovMenu* (&controls)[5]);
