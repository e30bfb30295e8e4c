// The bar controls of the workspace: push buttons, labels and pop-up menu buttons, with their
// pop-up menus answered on the keyboard by the test responder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ToolkitTestWindows.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"

namespace kw = kinemora::win;

namespace {

// Records the commands its controls send.
class Owner : public ovWindow {
public:
    // Creates itself at once, so that the controls made on it have a native parent.
    Owner() : ovWindow(ovRect(0, 0, 300, 100), nullptr, "owner", {.popup = true}) { create(); }
    bool onCommand(ovEvent& event) override {
        commands.push_back({event.commandId, event.value});
        return true;
    }
    std::vector<std::pair<int, int>> commands;
};

struct BarControls : ::testing::Test {
    void TearDown() override { kw::setDialogResponder(nullptr); }
    // The controls are locals of each test, so they are gone before this owner is.
    Owner owner;
};

// Each inner list is typed into one pop-up, and a submenu that opens counts as the next one. The
// queue is static because the responder captures nothing and runs after this function has
// returned. A pop-up beyond the end of the queue gets no keys.
void pressKeysInNextPopups(std::vector<std::vector<int>> keys) {
    static std::vector<std::vector<int>> queue;
    queue = std::move(keys);
    kw::setDialogResponder([](HWND) {
        if (queue.empty()) return;
        for (int key : queue.front()) kw::injectKeyStroke(key);
        queue.erase(queue.begin());
    });
}

} // namespace

TEST_F(BarControls, AButtonSendsItsCommandOnAClickInsideAndTakesNewText) {
    ovButton button(ovRect(0, 0, 100, 15), &owner, "Go", 500, 0, nullptr);
    EXPECT_NE(button.nativeHandle(), nullptr);
    ovEvent inside;
    inside.position.set(5, 5);
    button.onMouseDown(inside);
    button.onMouseUp(inside);
    // Pressing and releasing together send exactly one command, made of the button's id and its
    // value.
    EXPECT_EQ(owner.commands, (std::vector<std::pair<int, int>>{{500, 0}}));
    button.setText("Animation");
    EXPECT_STREQ(button.text(), "Animation");
}

TEST_F(BarControls, ALabelTakesNoFocusAndSendsNothing) {
    const ovColor black(6);
    ovCaption label(ovRect(0, 0, 60, 15), &owner, "Workspace:", 0, ovCaption::kLeftTop, &black, true);
    EXPECT_FALSE(label.acceptFocusForward());
    EXPECT_FALSE(label.acceptFocusBackward());
    ovEvent inside;
    label.onMouseDown(inside);
    label.onMouseUp(inside);
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_STREQ(label.text(), "Workspace:");
}

TEST_F(BarControls, MenuItemsSeparatorsAndSubmenusAreNumberedAsTheOwnerExpects) {
    ovMenu menu(ovRect(0, 0, 75, 15), &owner, 12345, 0, nullptr, false);
    // An empty menu has no selection; the first item added becomes the selected one, as the check
    // for 1 below shows.
    EXPECT_EQ(menu.selectedValue(), -1);
    menu.addItem("Select", 1);
    menu.addSeparator();
    auto* submenu = new ovMenu(ovRect(0, 0, 0, 0), &owner, 12345, 0, nullptr, false);
    submenu->addItem("Button 1", 201);
    submenu->addItem("Button 2", 202);
    menu.addSubmenu("Assign Current Workspace To", submenu);
    menu.addItem(std::string(300, 'x').c_str(), 300);
    ASSERT_EQ(menu.itemCount(), 4);
    EXPECT_STREQ(menu.itemText(1), "---");
    EXPECT_EQ(menu.itemNumber(1), ovMenu::kSeparatorNumber);
    EXPECT_EQ(menu.itemNumber(2), ovMenu::kSubmenuNumber);
    // The text of 300 characters is cut to 255.
    EXPECT_EQ(std::string(menu.itemText(3)).size(), 255u);
    EXPECT_EQ(menu.selectedValue(), 1);

    // Rows are zero-based: row 3 sends 300, row 1 of the submenu sends 202 under the same command
    // id, and row 2 sends the submenu's own number. The separator sends nothing and leaves the
    // selection on row 2.
    menu.choose(3);
    submenu->choose(1);
    menu.choose(2);
    menu.choose(1); // a separator is never chosen
    EXPECT_EQ(owner.commands,
              (std::vector<std::pair<int, int>>{{12345, 300}, {12345, 202}, {12345, ovMenu::kSubmenuNumber}}));
    int position = -1;
    EXPECT_EQ(menu.selectedValue(&position), ovMenu::kSubmenuNumber);
    EXPECT_EQ(position, 2);

    menu.clear();
    EXPECT_EQ(menu.itemCount(), 0);
    EXPECT_EQ(menu.selectedValue(), -1);
}

TEST_F(BarControls, ItemNumberZeroIsReportedWithTheMessageAndAddedAllTheSame) {
    ovMenu menu(ovRect(0, 0, 75, 15), &owner, 7, 0, nullptr, false);
    static std::string shown;
    kw::setDialogResponder([](HWND dialog) {
        shown = toolkittest::dialogText(dialog, -1);
        kw::injectKeyStroke(VK_RETURN);
    });
    // The message opens inside this call, so the responder has to be in place first. The result is
    // false even though the item is added.
    EXPECT_FALSE(menu.addItem("Zero", 0));
    EXPECT_EQ(menu.itemCount(), 1);
    EXPECT_EQ(shown, "\rALERT: 0-based menus aren't allowed. Contact Orvalis Tech Support.");
}

TEST_F(BarControls, AClickedMenuPopsUpItsItemsAndTheChoiceReachesTheOwner) {
    ovMenu menu(ovRect(0, 0, 75, 15), &owner, 12345, 0, nullptr, false);
    menu.addItem("Select", 1);
    menu.addSeparator();
    menu.addItem("Save User Workspace...", 3);
    auto* submenu = new ovMenu(ovRect(0, 0, 0, 0), &owner, 12345, 0, nullptr, false);
    submenu->addItem("Button 1", 201);
    submenu->addItem("Button 2", 202);
    menu.addSubmenu("Assign Current Workspace To", submenu);

    struct Case {
        std::vector<std::vector<int>> keys;
        std::vector<std::pair<int, int>> heard;
    };
    // Each pop-up starts on its top row, and Tab skips the separator, so one Tab from "Select"
    // reaches number 3 and two reach the submenu. Enter there opens a second pop-up, where one Tab
    // moves on to 202. Escape sends no command at all.
    const Case cases[] = {
        {{{VK_TAB, VK_RETURN}}, {{12345, 3}}},
        // Into the submenu (third row) and its second item.
        {{{VK_TAB, VK_TAB, VK_RETURN}, {VK_TAB, VK_RETURN}}, {{12345, 202}}},
        {{{VK_ESCAPE}}, {}},
    };
    for (const Case& c : cases) {
        owner.commands.clear();
        // The keys must be queued before the click, because the pop-up is answered while the mouse
        // calls below are still running; the commands can therefore be checked right after them.
        pressKeysInNextPopups(c.keys);
        ovEvent inside;
        inside.position.set(5, 5);
        menu.onMouseDown(inside);
        menu.onMouseUp(inside);
        EXPECT_EQ(owner.commands, c.heard);
    }
}
