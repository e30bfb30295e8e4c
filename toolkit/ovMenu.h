#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovPictureButton.h"

// Called before a flat-style menu opens its pop-up, so that the application can refresh the enabled
// and checked states of its items. Empty by default.
using ovMenuOpenHookFn = void (*)(class ovMenu* menu);
extern ovMenuOpenHookFn ovMenuOpenHook;

// The stored style and state of one menu item. Bold and italic are kept for the owner but not shown: the pop-up's
// rows show only the check mark and the greyed look, and the mark is worked out again at every opening.
struct ovMenuItemRecord {
    int id = 0;
    bool bold = false;
    bool italic = false;
    bool marked = false;
    bool disabled = false;
};

// A pop-up menu button: it shows its current item and, when pressed, lists its items in a pop-up
// menu. The item picked there becomes the current item and the owner hears its id; so do items
// reached with the arrow keys or by typing their text. Submenus are one level deep and owned by
// the menu; a split index starts a second group with its own current item; in check mode every
// pick toggles the item's check mark. Given a normal picture, the button is drawn as a picture
// button, latched (its on picture) while its list is open.
class ovMenu : public ovPictureButton {
public:
    static constexpr int kSeparatorNumber = 9999;
    static constexpr int kSubmenuNumber = -12345;
    static constexpr int kTextSize = 256;
    static constexpr int kTypeAheadLimit = 19;
    static constexpr uint32_t kTypeAheadMs = 1000;
    static constexpr uint32_t kBlinkMs = 500;

    // Large text shows the label in the large interface font. A submenu holder only keeps the items of another
    // menu's submenu: it is never drawn. Without a colour the button's face is its parent's background.
    ovMenu(const ovRect& rect, ovWindow* parent, int command, bool largeText, const ovColor* color, bool submenuHolder);
    ~ovMenu() override;

    // Appends an item. Id 0 is reported with a message (false) and the item is added all the same.
    bool addItem(const char* text, int number);
    void addSeparator();
    // Appends an item that opens the submenu; the menu owns the submenu from now on.
    void addSubmenu(const char* text, ovMenu* submenu);
    // Removes every item and deletes the submenus.
    void clear();
    void setCurrentIndex(int index);
    int currentIndex() const { return current_; }
    int submenuIndex() const { return submenuIndex_; }
    void hideCheckMark() { checkShown_ = false; }
    bool checkMarkShown() const { return checkShown_; }
    void setDisplayFlag(bool flag) { displayFlag_ = flag; }
    bool displayFlag() const { return displayFlag_; }
    // The number of the item at the current position (and the position), -1 for an empty menu.
    int selectedValue(int* position = nullptr) const;
    // The id of the current item, looked up in the submenu that holds it; with a split, the second
    // group's id goes to `second`. -1 for an empty menu.
    int currentId(int* second = nullptr) const;

    int itemCount() const { return static_cast<int>(items_.size()); }
    const char* itemText(int position) const;
    int itemNumber(int position) const;
    ovMenu* submenuAt(int position) const;

    // Item states and styles, found by id in this menu and its submenus.
    void enableItem(int id, bool enabled);
    bool isItemEnabled(int id) const;
    void setItemStyle(int id, bool bold, bool italic, bool marked);
    void setItemStyleAt(int index, bool bold, bool italic, bool marked);
    void clearItemStyles();
    bool itemBold(int index) const { return inRange(index) && items_[index].bold; }
    bool itemItalic(int index) const { return inRange(index) && items_[index].italic; }
    // The item records: the first with the id in this menu, else in its submenus depth first; the one at an
    // index of this menu. Null when there is none.
    ovMenuItemRecord* findItemRecord(int id);
    ovMenuItemRecord* itemRecordAt(int index) { return inRange(index) ? &items_[index] : nullptr; }
    void enableItemAt(int index, bool enabled) {
        if (inRange(index)) items_[index].disabled = !enabled;
    }
    bool largeText() const { return largeText_; }
    bool submenuHolder() const { return submenuHolder_; }

    // Lookups; -1 when nothing matches.
    int indexOfText(const char* text) const;
    int idOfText(const char* text, bool* found) const;
    int indexOfId(int id) const;
    void setItemTextById(int id, const char* text);
    void setItemText(int index, const char* text);
    bool itemTextById(int id, std::string& text) const;

    // Makes the item with an id current, searching submenus too; an unknown id shows the first
    // item and keeps the old current id. Never notifies.
    void selectItem(int id);
    // Finds an item by its text (or, with matchPath, by "submenu item" paths) and makes it current;
    // returns its id, or -1 and shows the first item.
    int selectItemByText(const char* text, bool matchPath, bool prefixOnly);
    bool selectNext() { return step(1); }
    bool selectPrevious() { return step(-1); }

    void setSplitIndex(int index) { splitIndex_ = index; }
    int secondCurrentIndex() const { return secondCurrent_; }
    void setCheckMode(bool on);
    bool isChecked(int index) const { return checkMode_ && inRange(index) && items_[index].checked; }
    void setChecked(int index, bool checked);
    void setFlatStyle(bool on) { flat_ = on; }
    void setMarkSubmenu(bool on) { markSubmenu_ = on; }
    void setTitle(const char* title, bool markCurrent, bool titleOnlyAtFirst);
    // The text the button shows: the title, or the current item's text after its first ":".
    std::string shownText() const;
    void setFocusHighlight(bool enabled) { focusHighlight_ = enabled; }
    bool focusHighlightActive() const { return focusActive_; }
    bool blinkPhase() const { return blinkPhase_; }
    const std::string& typeAhead() const { return typeAhead_; }

    // Chooses the item at a position as a click would: it becomes the current item and the owner
    // hears of it (a submenu header only reports itself).
    void choose(int position);
    // Lists the items in a pop-up menu below the button and applies what the user picks.
    void popUp();

    const char* className() const override { return "ovMenu"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    void onIdle() override;
    void takeFocusHook(int gained) override;

private:
    struct Item : ovMenuItemRecord {
        Item(std::string itemText, int itemNumber, ovMenu* itemSubmenu)
            : text(std::move(itemText)), number(itemNumber), submenu(itemSubmenu) {
            id = itemNumber;
        }
        std::string text;
        int number;
        ovMenu* submenu;
        bool checked = false;
    };
    // Where an item lies: this menu's index, and the index within that item's submenu (or -1).
    struct Place {
        int index = -1;
        int inner = -1;
    };

    bool inRange(int index) const { return index >= 0 && index < itemCount(); }
    Item* findItem(int id);
    const Item* findItem(int id) const;
    void makeCurrent(const Place& place);
    Place placeOfId(int id) const;
    Place placeOfText(const char* text, bool matchPath, bool prefixOnly) const;
    bool step(int direction);
    bool enterAt(int index, int direction);
    bool stepWithin(int direction);
    bool currentDisabled() const;
    bool moveByArrow(int direction);
    bool typeCharacter(char c);
    void applyPick(ovMenu* holder, int position);
    // A row of an open pop-up: the command of row k is k + 1, so that any int id, and the same id
    // in two places, comes back intact whatever width the native menu gives its commands.
    struct PopupRow {
        ovMenu* menu;
        int position;
    };
    // What the pop-up of one menu marks: the current id, the index of the submenu that holds it
    // (-1 for this menu) and whether current items are checked at all.
    struct PopupMarks {
        int currentId;
        int submenuIndex;
        bool mark;
    };
    HMENU buildPopup(std::vector<PopupRow>& rows, const PopupMarks& marks, bool topLevel);
    void saveSelection(int& current, int& submenu, int& id) const;
    // A submenu holder is never shown, so its selection changes draw nothing.
    void redrawShown() {
        if (!submenuHolder_) redraw();
    }
    void paintFace(ovDevice& device, const ovRect& client);
    void paintLabel(ovDevice& device, const ovRect& client);

    std::vector<Item> items_;
    int current_ = 0;
    int currentId_ = -1;
    int submenuIndex_ = -1;
    int splitIndex_ = -1;
    int secondCurrent_ = 0;
    int secondId_ = -1;
    bool checkShown_ = true;
    bool displayFlag_ = true;
    bool checkMode_ = false;
    bool flat_ = false;
    bool markSubmenu_ = false;
    bool titleOnlyAtFirst_ = false;
    bool hadItems_ = false;
    std::string title_;
    bool focusHighlight_ = false;
    bool focusActive_ = false;
    bool blinkPhase_ = false;
    uint32_t blinkDeadline_ = 0;
    std::string typeAhead_;
    uint32_t typeAheadDeadline_ = 0;
    // The constructor's colour, when one was given.
    bool hasFace_ = false;
    ovColor face_;
    bool largeText_ = false;
    bool submenuHolder_ = false;
};
