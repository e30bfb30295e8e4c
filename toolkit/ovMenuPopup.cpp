// ovMenuPopup: how an ovMenu opens its pop-up below the button, marks its current items and applies the pick.
#include <vector>

#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"

HMENU ovMenu::buildPopup(std::vector<PopupRow>& rows, const PopupMarks& marks, bool topLevel) {
    HMENU popup = CreatePopupMenu();
    bool indent = false;
    for (int i = 0; topLevel && i < itemCount(); ++i) indent = indent || items_[i].submenu != nullptr;
    for (int i = 0; i < itemCount(); ++i) {
        Item& item = items_[i];
        if (item.submenu != nullptr) {
            const bool holdsCurrent = i == marks.submenuIndex;
            const std::string label = (i == submenuIndex_ && markSubmenu_ ? ">" : "   ") + item.text;
            const PopupMarks inner =
                holdsCurrent ? PopupMarks{marks.currentId, -1, marks.mark} : PopupMarks{-1, -1, false};
            AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(item.submenu->buildPopup(rows, inner, false)),
                        label.c_str());
        } else if (item.text == "---") {
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        } else {
            const std::string label = (indent ? "  " : "") + item.text;
            const bool isCurrent = item.number == marks.currentId || (splitIndex_ >= 0 && item.number == secondId_);
            item.marked = checkMode_ ? item.checked : marks.mark && marks.submenuIndex == -1 && isCurrent;
            rows.push_back({this, i});
            UINT flags = MF_STRING;
            if (item.disabled) flags |= MF_GRAYED;
            if (item.marked) flags |= MF_CHECKED;
            AppendMenuA(popup, flags, rows.size(), label.c_str());
        }
    }
    return popup;
}

void ovMenu::applyPick(ovMenu* holder, int position) {
    Place place{position, -1};
    if (holder != this) {
        place = {-1, position};
        for (int i = 0; i < itemCount(); ++i)
            if (items_[i].submenu == holder) place.index = i;
        if (place.index < 0) return;
    }
    if (holder->checkMode_) holder->items_[position].checked = !holder->items_[position].checked;
    makeCurrent(place);
    notifyOwner(holder->itemNumber(position), kNotifyKind);
}

void ovMenu::popUp() {
    std::vector<PopupRow> rows;
    const PopupMarks marks{currentId_, submenuIndex_, checkShown_ && displayFlag_};
    HMENU popup = buildPopup(rows, marks, true);
    // The latched, pressed look shows before the list takes over the loop.
    redrawNow(false);
    POINT below{0, 0};
    ovRect client;
    getClientRect(client);
    below.x = 1;
    below.y = client.height();
    ClientToScreen(nativeHandle(), &below);
    const int chosen = static_cast<int>(
        TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD, below.x, below.y, 0, nativeHandle(), nullptr));
    DestroyMenu(popup);
    if (chosen >= 1 && chosen <= static_cast<int>(rows.size()))
        applyPick(rows[chosen - 1].menu, rows[chosen - 1].position);
    else
        redrawShown();
    if (focusHighlight_) {
        focusActive_ = true;
        ovSetFocus(this);
        redrawShown();
    }
}

// The list opens on the press, so that the user can drag onto an item and pick it by letting go; the pop-up ends
// the press.
bool ovMenu::onMouseDown(ovEvent& event) {
    if (flat_ && ovMenuOpenHook != nullptr) ovMenuOpenHook(this);
    // Latched while the list is open, as a picture button that is on.
    setOn();
    if (!isDisabled()) {
        ovControl::onMouseDown(event);
        popUp();
        // The menu reports the chosen item, not the click.
        suppressReleaseNotification(true);
        ovControl::onMouseUp(event);
        suppressReleaseNotification(false);
    }
    setOff();
    return false;
}

// The second press of a quick double press opens the list again, as any press does.
bool ovMenu::onDoubleClick(ovEvent& event) {
    return onMouseDown(event);
}

bool ovMenu::onMouseUp(ovEvent&) {
    return false;
}
