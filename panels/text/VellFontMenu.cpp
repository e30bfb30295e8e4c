// VellFontMenu: the font list as the 3D Text window's hidden menu.
#include "panels/text/VellFontMenu.h"

#include "text/InstalledFontList.h"

namespace {

// The separator entry of the font list.
constexpr const char* kSeparatorName = "|";

} // namespace

VellFontMenu::VellFontMenu(const ovRect& rect, ovWindow* parent, int command)
    : ovMenu(rect, parent, command, false, nullptr, false) {}

void VellFontMenu::fill(const std::vector<FontEntry>& entries) {
    const int kept = currentItem_;
    clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].sortName == kSeparatorName)
            addSeparator();
        else
            addItem(entries[i].sortName.c_str(), int(i) + 1);
    }
    selectEntryItem(kept);
}

void VellFontMenu::selectEntryItem(int item) {
    const bool listed = item > 0 && indexOfId(item) >= 0;
    currentItem_ = listed ? item : 0;
    if (listed) {
        selectItem(item);
        setTitle(nullptr, true, false);
    } else {
        setTitle(" ", true, false);
    }
}
