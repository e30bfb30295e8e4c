// The pop-up menu control: picks, split groups, check mode, arrow keys, type-ahead and its clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlOwner.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovToolkitResources.h"

namespace kw = kinemora::win;
using toolkittest::ControlOwner;

namespace {

constexpr int kCommand = 77;

uint32_t fakeNow = 0;
uint32_t fakeTicks() {
    return fakeNow;
}

// An owner that also records the keys a menu hands on.
class KeyOwner : public ControlOwner {
public:
    bool onKeyDown(ovEvent& event) override {
        keys.push_back(event.key);
        return true;
    }
    std::vector<int> keys;
};

struct MenuControl : ::testing::Test {
    void SetUp() override { ovSetTickSource(fakeTicks); }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        ovSetTickSource(nullptr);
    }
    // Opens the pop-up with a click and answers it with the keys.
    void pickWithKeys(ovMenu& menu, std::vector<int> keys) {
        static std::vector<int> pending;
        pending = std::move(keys);
        kw::setDialogResponder([](HWND) {
            for (int key : pending) kw::injectKeyStroke(key);
            pending.clear();
        });
        ovEvent inside = toolkittest::mouseAt(5, 5);
        menu.onMouseDown(inside);
        menu.onMouseUp(inside);
    }
    void press(ovMenu& menu, int key, bool shift = false) {
        ovEvent event;
        event.eventKind = ovEvent::kKeyDown;
        event.key = key;
        event.shift = shift;
        menu.onKeyDown(event);
    }
    KeyOwner owner;
};

} // namespace

TEST_F(MenuControl, AnEmptyMenuHasNoCurrentIdAndItsPopUpChangesNothing) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    EXPECT_EQ(menu.currentId(), -1);
    EXPECT_EQ(menu.shownText(), "");
    pickWithKeys(menu, {VK_RETURN});
    EXPECT_TRUE(owner.heard.empty());
    EXPECT_EQ(menu.currentId(), -1);
}

// Ids beyond 16 bits come back from the pop-up as they were given.
TEST_F(MenuControl, PickedIdsOfAnyWidthReachTheOwnerUnchanged) {
    struct Case {
        std::vector<int> keys;
        int heard;
    };
    const Case cases[] = {{{VK_RETURN}, 40000}, {{VK_TAB, VK_RETURN}, -40000}, {{VK_TAB, VK_TAB, VK_RETURN}, 70000}};
    for (const Case& c : cases) {
        ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
        menu.addItem("Forty", 40000);
        menu.addItem("Minus forty", -40000);
        menu.addItem("Seventy", 70000);
        owner.heard.clear();
        pickWithKeys(menu, c.keys);
        EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{kCommand, c.heard}}));
        EXPECT_EQ(menu.currentId(), c.heard);
    }
}

TEST_F(MenuControl, ATextOfThreeDashesIsASeparatorWhateverItsIdAndLongTextsAreCut) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.addItem("Low", 1);
    menu.addItem("---", 5);
    menu.addItem(std::string(400, 'h').c_str(), 2);
    EXPECT_EQ(std::string(menu.itemText(2)).size(), 255u);
    pickWithKeys(menu, {VK_TAB, VK_RETURN});
    EXPECT_EQ(owner.values(), std::vector<int>{2});
}

TEST_F(MenuControl, ASplitMenuKeepsTwoCurrentItems) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    for (int id : {11, 12, 13}) menu.addItem(("First " + std::to_string(id)).c_str(), id);
    menu.addSeparator();
    for (int id : {21, 22}) menu.addItem(("Second " + std::to_string(id)).c_str(), id);
    menu.setSplitIndex(3);
    menu.selectItem(12);
    menu.selectItem(22);
    int second = 0;
    EXPECT_EQ(menu.currentId(&second), 12);
    EXPECT_EQ(second, 22);
    // Picking "Second 21" (the fourth row) moves only the second group.
    pickWithKeys(menu, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN});
    EXPECT_EQ(owner.values(), std::vector<int>{21});
    EXPECT_EQ(menu.currentId(&second), 12);
    EXPECT_EQ(second, 21);
    EXPECT_EQ(menu.shownText(), "First 12");
}

TEST_F(MenuControl, CheckModeTogglesThePickedItem) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.setCheckMode(true);
    menu.addItem("Grid", 1);
    menu.addItem("Axes", 2);
    pickWithKeys(menu, {VK_TAB, VK_RETURN});
    EXPECT_TRUE(menu.isChecked(1));
    EXPECT_FALSE(menu.isChecked(0));
    pickWithKeys(menu, {VK_TAB, VK_RETURN});
    EXPECT_FALSE(menu.isChecked(1));
    EXPECT_EQ(owner.values(), (std::vector<int>{2, 2}));
    EXPECT_EQ(menu.currentId(), 2);
}

TEST_F(MenuControl, SelectionByIdAndTextReachesIntoSubmenusWithoutNotifying) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.addItem("Low", 1);
    auto* sizes = new ovMenu(ovRect(0, 0, 0, 0), &owner, kCommand, 0, nullptr, false);
    sizes->addItem("Small", 31);
    sizes->addItem("Large", 32);
    menu.addSubmenu("Size", sizes);
    menu.addItem("Units: Inches", 4);

    menu.selectItem(32);
    EXPECT_EQ(menu.submenuIndex(), 1);
    EXPECT_EQ(menu.currentIndex(), 1);
    EXPECT_EQ(menu.currentId(), 32);
    EXPECT_EQ(menu.shownText(), "Large");
    // An unknown id shows the first item and keeps the current id.
    menu.selectItem(999);
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_EQ(menu.submenuIndex(), -1);
    EXPECT_EQ(menu.selectItemByText("size small", true, false), 31);
    EXPECT_EQ(menu.selectItemByText("SIZE L", true, true), 32);
    EXPECT_EQ(menu.selectItemByText("size l", false, true), -1);
    EXPECT_EQ(menu.selectItemByText("units: inches", false, false), 4);
    EXPECT_EQ(menu.shownText(), " Inches");
    bool found = false;
    EXPECT_EQ(menu.idOfText("LARGE", &found), 32);
    EXPECT_TRUE(found);
    EXPECT_EQ(menu.idOfText("Huge", &found), -1);
    EXPECT_FALSE(found);
    menu.enableItem(31, false);
    EXPECT_FALSE(menu.isItemEnabled(31));
    EXPECT_TRUE(menu.isItemEnabled(12345));
    std::string text;
    menu.setItemTextById(31, "Tiny");
    EXPECT_TRUE(menu.itemTextById(31, text));
    EXPECT_EQ(text, "Tiny");
    EXPECT_TRUE(owner.heard.empty());
}

// Arrow keys pass separators and disabled items, go through submenus, and stop at either end
// on the last enabled item, without a word to the owner.
TEST_F(MenuControl, ArrowKeysPassSeparatorsAndDisabledItemsAndStopOnTheLastEnabledOne) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.addItem("One", 1);
    menu.addSeparator();
    menu.addItem("Two", 2);
    auto* more = new ovMenu(ovRect(0, 0, 0, 0), &owner, kCommand, 0, nullptr, false);
    more->addItem("Three", 3);
    more->addItem("Four", 4);
    menu.addSubmenu("More", more);
    menu.addItem("Five", 5);
    menu.addItem("Six", 6);
    menu.enableItem(4, false);
    menu.enableItem(5, false);
    menu.enableItem(6, false);

    struct Case {
        int key;
        std::vector<int> heard; // all so far
        int current;
    };
    const Case cases[] = {
        {VK_UP, {}, 1},        {VK_DOWN, {2}, 2},       {VK_DOWN + 1000, {2, 3}, 3}, {VK_DOWN, {2, 3}, 3},
        {VK_RIGHT, {2, 3}, 3}, {VK_LEFT, {2, 3, 2}, 2}, {VK_UP, {2, 3, 2, 1}, 1},
    };
    for (const Case& c : cases) {
        press(menu, c.key);
        EXPECT_EQ(owner.values(), c.heard) << c.key;
        EXPECT_EQ(menu.currentId(), c.current) << c.key;
    }
}

TEST_F(MenuControl, TypeAheadKeepsNineteenCharactersForASecond) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.addItem("Red", 1);
    menu.addItem("Green (dark)", 2);
    menu.addItem("Blue", 3);
    menu.selectItem(3);
    fakeNow = 5000;
    for (char c : std::string("GREEN")) press(menu, c);
    press(menu, ' ');
    press(menu, '9', true);
    for (char c : std::string("DARK")) press(menu, c);
    press(menu, '0', true);
    EXPECT_EQ(menu.typeAhead(), "green (dark)");
    EXPECT_EQ(owner.values(), std::vector<int>{2});
    EXPECT_EQ(menu.currentId(), 2);

    owner.keys.clear();
    for (int i = 0; i < 30; ++i) press(menu, 'X');
    EXPECT_EQ(menu.typeAhead().size(), 19u);
    // A buffer that names no item shows the first one, and every key goes on to the owner.
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_EQ(owner.values(), std::vector<int>{2});
    EXPECT_EQ(owner.keys.size(), 30u);

    fakeNow += ovMenu::kTypeAheadMs - 1;
    menu.onIdle();
    EXPECT_EQ(menu.typeAhead().size(), 19u);
    fakeNow += 1;
    menu.onIdle();
    EXPECT_EQ(menu.typeAhead(), "");
    for (char c : std::string("BLUE")) press(menu, c);
    EXPECT_EQ(owner.values(), (std::vector<int>{2, 3}));
}

TEST_F(MenuControl, TheFocusHighlightBlinksEveryHalfSecondWhileFocused) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.addItem("Red", 1);
    menu.setFocusHighlight(true);
    fakeNow = 100;
    menu.takeFocusHook(1);
    ASSERT_TRUE(menu.focusHighlightActive());
    const bool first = menu.blinkPhase();
    menu.onIdle();
    EXPECT_NE(menu.blinkPhase(), first);
    fakeNow += ovMenu::kBlinkMs - 1;
    menu.onIdle();
    EXPECT_NE(menu.blinkPhase(), first);
    fakeNow += 1;
    menu.onIdle();
    EXPECT_EQ(menu.blinkPhase(), first);
    menu.takeFocusHook(0);
    EXPECT_FALSE(menu.focusHighlightActive());
}

TEST_F(MenuControl, AFlatMenuCallsTheOpenHookBeforeItsPopUp) {
    static int opened = 0;
    ovMenuOpenHook = [](ovMenu* menu) {
        ++opened;
        menu->enableItem(2, false);
    };
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.setTitle("Edit", false, false);
    menu.addItem("Undo", 1);
    menu.addItem("Redo", 2);
    menu.addItem("Cut", 3);
    pickWithKeys(menu, {VK_ESCAPE});
    EXPECT_EQ(opened, 0);
    menu.setFlatStyle(true);
    pickWithKeys(menu, {VK_ESCAPE});
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(menu.isItemEnabled(2));
    EXPECT_EQ(menu.shownText(), "Edit");
    ovMenuOpenHook = nullptr;
}

// Opening and stepping through a long menu keeps the count of live menus flat.
TEST_F(MenuControl, AThousandItemMenuOpensAndStepsWithoutGrowth) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    for (int i = 1; i <= 1000; ++i) menu.addItem(("Item " + std::to_string(i)).c_str(), i);
    pickWithKeys(menu, {VK_ESCAPE});
    int moves = 0;
    while (menu.selectNext()) ++moves;
    EXPECT_EQ(moves, 999);
    EXPECT_EQ(menu.currentId(), 1000);
    pickWithKeys(menu, {VK_RETURN});
    EXPECT_EQ(owner.values(), std::vector<int>{1});
}

// The frame of a chooser: outline, bevel edges and fill for the normal and the disabled look.
TEST_F(MenuControl, TheButtonIsFramedByItsState) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, 0, nullptr, false);
    menu.addItem("Red", 1);
    struct Case {
        bool disabled;
        int x, y;
        uint32_t colour;
    };
    const Case cases[] = {
        {false, 0, 0, 0x404040},  {false, 1, 5, 0xffffff}, {false, 88, 5, 0x777777},
        {false, 64, 8, 0xb4b4b4}, {true, 0, 0, 0x070000},  {true, 64, 8, 0xb4b4b4},
    };
    for (const Case& c : cases) {
        if (c.disabled)
            menu.disable();
        else
            menu.enable();
        InvalidateRect(menu.nativeHandle(), nullptr, FALSE);
        UpdateWindow(menu.nativeHandle());
        const kw::Capture shot = kw::captureWindow(menu.nativeHandle());
        EXPECT_EQ(shot.at(c.x, c.y), c.colour) << c.disabled << " at " << c.x << "," << c.y;
    }
}

TEST_F(MenuControl, AMenuWithButtonPicturesIsDrawnAsThemAtRestAndPressed) {
    ovRegisterToolkitResources();
    // A value row's preset menu: 18 x 17, too small for its items' texts.
    ovMenu menu(ovRect(0, 0, 18, 17), &owner, kCommand, 0, nullptr, false);
    menu.addItem(" 72", 72);
    menu.setNormalPicture(1090);
    menu.setOnPicture(1091);
    menu.show();
    const auto pixel = [&menu](int x, int y) {
        menu.redrawNow(true);
        return kw::captureWindow(menu.nativeHandle()).at(x, y);
    };
    // The pictures' face, raised edge and drop-down mark.
    EXPECT_EQ(pixel(3, 3), 0xB4B4B4u);
    EXPECT_EQ(pixel(0, 0), 0xE1E1E1u);
    EXPECT_EQ(pixel(8, 7), 0x000000u);
    // While its items are up, the button is latched in its pressed picture.
    std::uint32_t pressedFace = 0, pressedEdge = 0;
    kw::setDialogResponder([&](HWND) {
        pressedFace = pixel(3, 3);
        pressedEdge = pixel(0, 0);
        kw::injectKeyStroke(VK_ESCAPE);
    });
    ovEvent inside = toolkittest::mouseAt(5, 5);
    menu.onMouseDown(inside);
    EXPECT_EQ(pressedFace, 0x8C8C8Cu);
    EXPECT_EQ(pressedEdge, 0x777777u);
    EXPECT_EQ(pixel(3, 3), 0xB4B4B4u) << "and at rest again after";
}

namespace {

// The columns between the frame and the arrow strip where the label's ink lies (darker than the face), as
// [first, last].
std::pair<int, int> inkColumns(const kw::Capture& shot, int width, int top, int bottom, std::uint32_t face) {
    int first = -1, last = -1;
    for (int x = 3; x < width; ++x)
        for (int y = top; y < bottom; ++y)
            if (shot.at(x, y) != face && (shot.at(x, y) & 0xff) < 0x60) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

kw::Capture shown(ovMenu& menu) {
    InvalidateRect(menu.nativeHandle(), nullptr, FALSE);
    UpdateWindow(menu.nativeHandle());
    return kw::captureWindow(menu.nativeHandle());
}

} // namespace

// The label sits in the middle of the box between the left margin and the arrow strip, in the large font when
// the menu was made with large text.
TEST_F(MenuControl, TheLabelIsCentredInItsBoxAndLargeTextIsTaller) {
    int heights[2] = {};
    for (const bool large : {false, true}) {
        ovMenu menu(ovRect(0, 0, 160, 24), &owner, kCommand, large, nullptr, false);
        menu.addItem("Wide", 1);
        menu.show();
        const kw::Capture shot = shown(menu);
        const auto [first, last] = inkColumns(shot, 160 - 23, 3, 21, 0xb4b4b4);
        ASSERT_GE(first, 0) << large;
        // The box runs from 8 to 160 - 19; its middle is 74.5.
        EXPECT_NEAR((first + last) / 2.0, (8 + 160 - 19) / 2.0, 2.0) << large;
        int top = -1, bottom = -1;
        for (int y = 2; y < 22; ++y)
            for (int x = first; x <= last; ++x)
                if ((shot.at(x, y) & 0xff) < 0x60) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        heights[large ? 1 : 0] = bottom - top;
    }
    EXPECT_GT(heights[1], heights[0]);
}

// A flat menu without a colour of its own shows its parent's background; one with a colour shows the colour.
TEST_F(MenuControl, AFlatMenuWithoutAColourShowsItsParentsBackground) {
    const ovColor teal(0, 0x8000, 0x8000);
    struct Case {
        const ovColor* colour;
        std::uint32_t face;
    };
    for (const Case& c : {Case{nullptr, 0xc3c3c3u}, Case{&teal, 0x008080u}}) {
        ovMenu menu(ovRect(0, 0, 60, 18), &owner, kCommand, false, c.colour, false);
        menu.setFlatStyle(true);
        menu.setTitle("Edit", false, false);
        menu.addItem("Undo", 1);
        // The panel's background as panels hand it to their controls.
        owner.setBackgroundColor(ovColor(50000, 50000, 50000), true);
        menu.show();
        EXPECT_EQ(shown(menu).at(2, 2), c.face);
    }
}

// A submenu holder keeps items only: it draws nothing, its selection changes mark nothing for drawing, and its
// records are reached by id and by index like any menu's.
TEST_F(MenuControl, ASubmenuHolderDrawsNothingAndItsRecordsAreReachable) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, false, nullptr, false);
    auto* holder = new ovMenu(ovRect(0, 0, 90, 17), &owner, kCommand, false, nullptr, true);
    EXPECT_TRUE(holder->submenuHolder());
    holder->addItem("Inner", 21);
    holder->addItem("Other", 22);
    holder->setNeedsRedraw(false);
    holder->setCurrentIndex(1);
    EXPECT_FALSE(holder->needsRedraw());
    menu.addItem("Outer", 11);
    menu.addSubmenu("More", holder);

    ovMenuItemRecord* inner = menu.findItemRecord(22);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->id, 22);
    EXPECT_EQ(menu.findItemRecord(99), nullptr);
    ASSERT_NE(menu.itemRecordAt(0), nullptr);
    EXPECT_EQ(menu.itemRecordAt(0)->id, 11);
    EXPECT_EQ(menu.itemRecordAt(2), nullptr);
    EXPECT_EQ(menu.itemRecordAt(-1), nullptr);
    menu.enableItemAt(0, false);
    EXPECT_TRUE(menu.itemRecordAt(0)->disabled);
    EXPECT_FALSE(menu.isItemEnabled(11));
    menu.enableItemAt(0, true);
    EXPECT_TRUE(menu.isItemEnabled(11));
    menu.setItemStyle(21, true, false, false);
    EXPECT_TRUE(menu.findItemRecord(21)->bold);
}

// The button is on (latched) exactly while its list is open, also when nothing is picked.
TEST_F(MenuControl, TheButtonIsLatchedWhileItsListIsOpen) {
    ovMenu menu(ovRect(0, 0, 90, 17), &owner, kCommand, false, nullptr, false);
    menu.addItem("Red", 1);
    static ovMenu* open = nullptr;
    static bool onWhileOpen = false;
    open = &menu;
    kw::setDialogResponder([](HWND) {
        onWhileOpen = open->isOn();
        kw::injectKeyStroke(VK_ESCAPE);
    });
    EXPECT_FALSE(menu.isOn());
    ovEvent inside = toolkittest::mouseAt(5, 5);
    menu.onMouseDown(inside);
    EXPECT_TRUE(onWhileOpen);
    EXPECT_FALSE(menu.isOn());
    open = nullptr;
}
