// The menus of the set-up window's bar, whichever kind of bar holds them.
#include "app/MenuBarSlots.h"

#include "platform/win/WinUser.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovWindow.h"

namespace {

// The ids are 1000 + i * 1000: index 0 gives 1000 and index 4 gives 5000, the order in which
// findMenuBarControls fills its array.
constexpr int kFirstBarControlId = 1000;
constexpr int kBarControlIdStep = 1000;

// Searches depth first, testing each child before its descendants, and returns the first match. A
// menu with another id is still searched inside.
ovMenu* findMenuControl(ovWindow* window, int id) {
    for (ovWindow* child : window->children()) {
        if (auto* menu = dynamic_cast<ovMenu*>(child); menu != nullptr && menu->id() == id) return menu;
        if (ovMenu* deeper = findMenuControl(child, id)) return deeper;
    }
    return nullptr;
}

} // namespace

void MenuSlot::enable(int command, bool enabled) const {
    if (control_ != nullptr) control_->enableItem(command, enabled);
    if (menu_ != nullptr) EnableMenuItem(menu_, static_cast<UINT>(command), MF_BYCOMMAND | (enabled ? 0 : MF_GRAYED));
}

// Both numbers are needed, since the control uses command and the submenu uses position.
void MenuSlot::check(int command, int position, bool checked) const {
    if (control_ != nullptr) control_->setChecked(control_->indexOfId(command), checked);
    if (menu_ != nullptr)
        CheckMenuItem(menu_, static_cast<UINT>(position), MF_BYPOSITION | (checked ? MF_CHECKED : 0u));
}

void MenuSlot::setText(int command, const char* text) const {
    if (control_ != nullptr) control_->setItemTextById(command, text);
}

// The loop goes on after a miss, so each of the five entries is written, with null for a control
// not found.
bool findMenuBarControls(ovWindow* window, ovMenu* (&controls)[5]) {
    bool all = window != nullptr;
    for (int i = 0; i < 5; ++i) {
        controls[i] = window != nullptr ? findMenuControl(window, kFirstBarControlId + i * kBarControlIdStep) : nullptr;
        all = all && controls[i] != nullptr;
    }
    return all;
}
