#include "toolkit/ovMenu.h"

#include <utility>

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

namespace {

constexpr int kClickNotifyKind = 21;

int readMenuValue(ovWindow* window) {
    auto* menu = dynamic_cast<ovMenu*>(window);
    return menu != nullptr ? menu->selectedValue() : -1;
}

// The items of a pop-up, flattened so that every row of every submenu has its own command.
struct Row {
    ovMenu* menu;
    int position;
};

HMENU buildPopup(ovMenu& menu, std::vector<Row>& rows, bool markCurrent) {
    HMENU popup = CreatePopupMenu();
    for (int i = 0; i < menu.itemCount(); ++i) {
        if (ovMenu* submenu = menu.submenuAt(i)) {
            AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(buildPopup(*submenu, rows, false)),
                        menu.itemText(i));
        } else if (menu.itemNumber(i) == ovMenu::kSeparatorNumber) {
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        } else {
            rows.push_back({&menu, i});
            const UINT flags = markCurrent && i == menu.currentIndex() ? MF_CHECKED : MF_STRING;
            AppendMenuA(popup, flags, rows.size(), menu.itemText(i));
        }
    }
    return popup;
}

} // namespace

ovMenu::ovMenu(const ovRect& rect, ovWindow* parent, int command, int, const ovColor* color, bool)
    : ovControl(rect, parent, "", command), face_(color != nullptr ? *color : ovColor(52000, 52000, 52000)) {
    ovSetMenuValueReader(readMenuValue);
    create();
}

ovMenu::~ovMenu() {
    clear();
}

bool ovMenu::addItem(const char* text, int number) {
    if (number == 0) {
        ovMessageBox("\rALERT: 0-based menus aren't allowed. Contact Orvalis Tech Support.", nullptr);
        return false;
    }
    std::string copy = text != nullptr ? text : "";
    if (copy.size() > kTextSize - 1) copy.resize(kTextSize - 1);
    items_.push_back({std::move(copy), number, nullptr});
    redraw();
    return true;
}

void ovMenu::addSeparator() {
    items_.push_back({"---", kSeparatorNumber, nullptr});
}

void ovMenu::addSubmenu(const char* text, ovMenu* submenu) {
    if (submenu == nullptr) return;
    submenu->hide();
    items_.push_back({text != nullptr ? text : "", kSubmenuNumber, submenu});
}

void ovMenu::clear() {
    for (Item& item : items_) delete item.submenu;
    items_.clear();
    current_ = 0;
    redraw();
}

void ovMenu::setCurrentIndex(int index) {
    current_ = index;
    redraw();
}

int ovMenu::selectedValue(int* position) const {
    if (position != nullptr) *position = current_;
    if (items_.empty()) return -1;
    if (current_ < 0 || current_ >= itemCount()) return -1;
    return items_[current_].number;
}

const char* ovMenu::itemText(int position) const {
    return position >= 0 && position < itemCount() ? items_[position].text.c_str() : "";
}

int ovMenu::itemNumber(int position) const {
    return position >= 0 && position < itemCount() ? items_[position].number : -1;
}

ovMenu* ovMenu::submenuAt(int position) const {
    return position >= 0 && position < itemCount() ? items_[position].submenu : nullptr;
}

void ovMenu::choose(int position) {
    if (position < 0 || position >= itemCount() || items_[position].number == kSeparatorNumber) return;
    current_ = position;
    redraw();
    notifyOwner(items_[position].number, kClickNotifyKind);
}

void ovMenu::popUp() {
    if (items_.empty()) return;
    std::vector<Row> rows;
    HMENU popup = buildPopup(*this, rows, checkShown_ && displayFlag_);
    POINT below{0, 0};
    ovRect client;
    getClientRect(client);
    below.y = client.height();
    ClientToScreen(nativeHandle(), &below);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD, below.x, below.y, 0, nativeHandle(), nullptr));
    DestroyMenu(popup);
    if (chosen >= 1 && chosen <= rows.size()) rows[chosen - 1].menu->choose(rows[chosen - 1].position);
}

bool ovMenu::onMouseUp(ovEvent& event) {
    const bool inside = isMouseInside();
    // The menu reports the chosen item, not the click.
    setSuppressClickNotify(true);
    ovControl::onMouseUp(event);
    setSuppressClickNotify(false);
    if (inside && !isDisabled()) popUp();
    return false;
}

bool ovMenu::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    device.fillRect(client, ovBrush(face_));
    device.frameRect(client, ovBrush(12000, 12000, 12000));
    ovFont font(0);
    font.select(&device);
    SetTextColor(device.dc(), isDisabled() ? RGB(120, 120, 120) : RGB(0, 0, 0));
    ovRect text = client;
    text.inset(4, 0);
    device.drawText(itemText(current_), text, 2, false);
    // The arrow that says a list opens here.
    const int x = client.right() - 10, y = client.height() / 2 - 2;
    for (int row = 0; row < 4; ++row)
        device.fillRect(ovRect(x + row, y + row, x + 7 - row, y + row + 1), ovBrush(12000, 12000, 12000));
    font.deselect();
    device.copyTo(&paint);
    return false;
}
