#pragma once

#include <vector>

#include "toolkit/ovMenu.h"

struct FontEntry;

// The 3D Text window's hidden font menu (id 4): it holds the font list as items numbered from 1 (an entry's
// position plus one), and its current item is what the font pane and the window exchange. Unlike a shown menu it
// can have no current item (a selection of mixed fonts), and then shows a blank.
class VellFontMenu : public ovMenu {
public:
    VellFontMenu(const ovRect& rect, ovWindow* parent, int command);

    // Empties the menu and lists the entries again; the current item is kept when it is still listed.
    void fill(const std::vector<FontEntry>& entries);
    // Item n becomes current and the menu shows its text; 0 or an item not listed leaves no current item.
    void selectEntryItem(int item);
    // The current item (numbered from 1), 0 when there is none.
    int currentItem() const { return currentItem_; }
    // The text the menu shows, whatever its item says (the chosen font's full name).
    void showName(const char* name) { setTitle(name, true, false); }

    const char* className() const override { return "VellFontMenu"; }

private:
    int currentItem_ = 0;
};
