#pragma once

#include <string>
#include <vector>

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A pop-up menu button: it shows its current item and, when clicked, lists its items in a pop-up
// menu. Choosing an item sends the owner a command with the menu's command number and the
// item's number as the value; the items of a submenu are sent by the submenu, with its own
// command number.
class ovMenu : public ovControl {
public:
    static constexpr int kSeparatorNumber = 9999;
    static constexpr int kSubmenuNumber = -12345;
    static constexpr int kTextSize = 256;

    ovMenu(const ovRect& rect, ovWindow* parent, int command, int styleA, const ovColor* color, bool flag);
    ~ovMenu() override;

    // Appends an item; item number 0 is refused with a message (false).
    bool addItem(const char* text, int number);
    void addSeparator();
    // Appends an item that opens the submenu; the menu owns the submenu from now on.
    void addSubmenu(const char* text, ovMenu* submenu);
    // Removes every item and deletes the submenus.
    void clear();
    void setCurrentIndex(int index);
    int currentIndex() const { return current_; }
    void hideCheckMark() { checkShown_ = false; }
    bool checkMarkShown() const { return checkShown_; }
    void setDisplayFlag(bool flag) { displayFlag_ = flag; }
    bool displayFlag() const { return displayFlag_; }
    // The number of the current item (and its position), -1 for an empty menu.
    int selectedValue(int* position = nullptr) const;

    int itemCount() const { return static_cast<int>(items_.size()); }
    const char* itemText(int position) const;
    int itemNumber(int position) const;
    ovMenu* submenuAt(int position) const;

    // Chooses the item at a position as a click would: it becomes the current item and the owner
    // hears of it (a submenu header only reports itself).
    void choose(int position);
    // Lists the items in a pop-up menu below the button and chooses what the user picks.
    void popUp();

    const char* className() const override { return "ovMenu"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

private:
    struct Item {
        std::string text;
        int number;
        ovMenu* submenu;
    };

    std::vector<Item> items_;
    int current_ = 0;
    bool checkShown_ = true;
    bool displayFlag_ = true;
    ovColor face_;
};
