// The frame window's bars and commands: the workspace menu and buttons, OK and Cancel, and the
// command groups passed to the application, against a host that records what it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "ToolkitTestWindows.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPicture.h"

namespace kw = kinemora::win;

namespace {

// Answers the dialogs that open, in order: an input dialog gets the text typed and Enter (or
// Escape for a null text); a question or message is recorded and answered with Enter (Yes) or,
// for "No", Escape.
struct Answer {
    const char* text;
};

// Each test drives a real window through its commands and then reads two logs: host.calls holds
// what the window asked of the application, and shown holds the dialogs it opened. Each dialog
// takes one entry from answers, so a test must queue them in the order in which the dialogs will
// open.
struct FrameWindowBars : ::testing::Test {
    void SetUp() override {
        window = std::make_unique<ovFrameWindow>(ovRect(0, 0, 808, 628), nullptr, "bars", false,
                                                 ovWindowOptions{.popup = true}, nullptr);
        window->setHost(&host);
        answers.clear();
        shown.clear();
        kw::setDialogResponder([this](HWND dialog) {
            // The user lets go of the modifier keys before answering.
            kw::injectKey(VK_MENU, false);
            kw::injectKey(VK_SHIFT, false);
            kw::injectKey(VK_CONTROL, false);
            // With nothing queued, an input dialog is cancelled, while a question or message still
            // gets Enter, because only "No" is turned into Escape there. The text is copied, since
            // the queue's front is erased on the next line.
            const std::string answer = answers.empty() ? std::string("\x1b") : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            // Control 1003 is what tells an input dialog from the others. Its text is read before
            // anything is typed, so the "ask ..." entry records the default name that the window
            // offered.
            if (GetDlgItem(dialog, 1003) != nullptr) {
                shown.push_back("ask " + toolkittest::dialogText(dialog, 1003));
                if (answer == "\x1b") {
                    kw::injectKeyStroke(VK_ESCAPE);
                    return;
                }
                SetDlgItemTextA(dialog, 1003, answer.c_str());
                kw::injectKeyStroke(VK_RETURN);
                return;
            }
            // The text is looked for in control 11 first and, when that gives nothing, in control
            // -1, so both kinds of dialog end up in shown with their wording.
            const std::string question = toolkittest::dialogText(dialog, 11);
            shown.push_back(question.empty() ? toolkittest::dialogText(dialog, -1) : question);
            // "OK" and "Yes" both press Enter; the tests use the two words just to show which kind
            // of dialog they expect.
            kw::injectKeyStroke(answer == "No" ? VK_ESCAPE : VK_RETURN);
        });
    }
    void TearDown() override {
        // The responder holds a pointer to this fixture, so it has to be unset before the fixture
        // is destroyed. The keys are released as well, since a test that stops early at an ASSERT
        // could leave one down for the next test.
        kw::setDialogResponder(nullptr);
        kw::injectKey(VK_MENU, false);
        kw::injectKey(VK_SHIFT, false);
        kw::injectKey(VK_CONTROL, false);
    }
    void command(int number, int value) { window->sendCommand(number, value, ovEvent::kOther); }

    // Declared before the window and therefore destroyed after it: the window was given this
    // object's address in SetUp.
    toolkittest::RecordingHost host;
    std::unique_ptr<ovFrameWindow> window;
    std::vector<std::string> answers;
    std::vector<std::string> shown;
};

// Joins each item's text and number, so that one comparison checks order, wording and numbering
// together. "Modeling" with number 300 becomes "Modeling 300".
std::vector<std::string> menuTexts(const ovMenu& menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu.itemCount(); ++i)
        texts.push_back(std::string(menu.itemText(i)) + " " + std::to_string(menu.itemNumber(i)));
    return texts;
}

} // namespace

TEST_F(FrameWindowBars, TheHolderFillsTheSpaceBetweenTheBarsAndTheBottomBarHoldsItsControls) {
    ovRect client, holder;
    window->getClientRect(client);
    // The client size is asked for instead of being taken from the 808 by 628 outer rectangle, and
    // the expected positions below are derived from it.
    const int w = client.width(), h = client.height();
    window->holder()->getBounds(holder);
    EXPECT_EQ(window->bottomBarHeight(), 20);
    EXPECT_EQ(window->topBarHeight(), 0);
    EXPECT_EQ(holder, ovRect(0, 0, w, h - 20));
    // The root lies 4 pixels inside the holder on each side; at the bottom that makes 20 for the
    // bar plus 4, hence h - 24.
    EXPECT_EQ(window->rootRect(), ovRect(4, 4, w - 4, h - 24));
    // The caption's 60 pixels widen to its text where the font needs more, and the menu and buttons move over as
    // much: the caption's text shows whole, clear of the menu.
    ovRect at;
    window->caption()->getBounds(at);
    EXPECT_STREQ(window->caption()->text(), "Workspace:");
    const int textWidth = window->caption()->textWidth();
    // A text 72 pixels wide gives a widening of 12: the caption then runs from 5 to 77 and the
    // menu starts at 87. A text of 60 pixels or less gives 0 and leaves the base positions as they
    // are.
    const int widening = std::max(0, textWidth - 60);
    EXPECT_EQ(at, ovRect(5, h - 16, 65 + widening, h - 1));
    EXPECT_GE(at.width(), textWidth);
    window->workspaceMenu()->getBounds(at);
    EXPECT_EQ(at, ovRect(75 + widening, h - 17, 150 + widening, h - 2));
    // The menu's left edge is 75 plus the widening, which leaves at least 10 pixels after the text
    // whatever the font.
    EXPECT_GE(at.left(), 5 + textWidth);
    for (int i = 0; i < ovFrameWindow::kButtonCount; ++i) {
        window->workspaceButton(i)->getBounds(at);
        // Buttons are 100 pixels wide and repeat every 110, leaving gaps of 10. Without widening,
        // button 2 spans 390 to 490.
        EXPECT_EQ(at, ovRect(170 + widening + 110 * i, h - 17, 270 + widening + 110 * i, h - 2));
        // These ids are also the command numbers that a click sends, which is why the button tests
        // send 500 for the first one.
        EXPECT_EQ(window->workspaceButton(i)->id(), 500 + i);
    }

    // With the top bar, the holder starts below it.
    ovFrameWindow topped(ovRect(0, 0, 808, 628), nullptr, "top", true, ovWindowOptions{.popup = true}, nullptr);
    topped.holder()->getBounds(holder);
    EXPECT_EQ(topped.topBarHeight(), 25);
    EXPECT_EQ(holder.top(), 25);
    // The first window's client height serves here too, because both windows are made with the
    // same rectangle and options.
    EXPECT_EQ(holder.bottom(), h - 20);
}

TEST_F(FrameWindowBars, TheMenuListsTheWorkspacesAndTheButtonsNameTheirs) {
    host.system = {toolkittest::namedTree("Modeling", ovFrameTree::kSystem),
                   toolkittest::namedTree("Animating", ovFrameTree::kSystem)};
    host.user = {toolkittest::namedTree("Mine", ovFrameTree::kUser)};
    host.buttons[1] = toolkittest::namedTree("Quick", ovFrameTree::kButton);
    host.buttons[2] = new ovFrameTree; // assigned, but without a layout
    // The menu and the button texts are brought up to date by this call, so the host's lists must
    // be filled before it.
    window->rebuildWorkspaceMenu();
    const ovMenu& menu = *window->workspaceMenu();
    // The numbers encode list and index: system workspaces count from 300 and user ones from 400,
    // both zero-based. The two submenu rows share one number, because the choice is made by the
    // items inside them.
    EXPECT_EQ(menuTexts(menu),
              (std::vector<std::string>{"Select 1", "--- 9999", "Save User Workspace... 3", "--- 9999",
                                        "Assign Current Workspace To -12345", "Delete User Workspace -12345",
                                        "--- 9999", "Modeling 300", "Animating 301", "--- 9999", "Mine 400"}));
    // Button items are numbered from 201, so they match the one-based captions, while the host's
    // array and the button ids start at zero.
    EXPECT_EQ(menuTexts(*menu.submenuAt(4)).front(), "Button 1 201");
    EXPECT_EQ(menuTexts(*menu.submenuAt(4)).back(), "Button 8 208");
    // Deleting is offered for user workspaces alone; the two system ones are absent.
    EXPECT_EQ(menuTexts(*menu.submenuAt(5)), (std::vector<std::string>{"Mine 100"}));
    EXPECT_FALSE(menu.checkMarkShown());
    EXPECT_FALSE(menu.displayFlag());
    EXPECT_EQ(menu.selectedValue(), 1);
    EXPECT_STREQ(window->workspaceButton(0)->text(), "- unassigned -");
    EXPECT_STREQ(window->workspaceButton(1)->text(), "Quick");
    // A tree without a root reads the same as no tree at all.
    EXPECT_STREQ(window->workspaceButton(2)->text(), "- unassigned -");

    // Without workspaces of a list, neither its separator nor its items appear.
    for (ovFrameTree* tree : host.system) delete tree;
    // The list holds raw pointers that have just been deleted, so it must be emptied before the
    // rebuild reads it again.
    host.system.clear();
    window->rebuildWorkspaceMenu();
    // The eleven items lose one separator and two system workspaces, which leaves eight.
    EXPECT_EQ(menu.itemCount(), 8);
}

TEST_F(FrameWindowBars, MenuItemsApplyAssignAndDeleteWorkspacesAndTheMenuShowsSelectAfterwards) {
    host.user = {toolkittest::namedTree("Mine", ovFrameTree::kUser),
                 toolkittest::namedTree("Yours", ovFrameTree::kUser)};
    host.system = {toolkittest::namedTree("Modeling", ovFrameTree::kSystem)};
    window->rebuildWorkspaceMenu();
    // 401 is user index 1 and 300 is system index 0. 101 deletes user index 1 and is followed by a
    // write, while applying writes nothing. The last two values, "Select" and the row of a
    // submenu, must leave no trace in the log.
    command(ovFrameWindow::kMenuCommand, 401);
    command(ovFrameWindow::kMenuCommand, 300);
    command(ovFrameWindow::kMenuCommand, 101);
    command(ovFrameWindow::kMenuCommand, 1);
    command(ovFrameWindow::kMenuCommand, ovMenu::kSubmenuNumber);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"apply user 1", "apply system 0", "delete user 1", "write 1"}));
    EXPECT_EQ(window->workspaceMenu()->selectedValue(), 1);

    // "Assign Current Workspace To" > "Button 3" asks for the name and assigns the live layout.
    host.calls.clear();
    answers = {"Layout A"};
    // 203 stands for "Button 3", which is index 2 in the host's array and in the row of buttons.
    command(ovFrameWindow::kMenuCommand, 203);
    EXPECT_EQ(shown, (std::vector<std::string>{"ask Workspace"}));
    ASSERT_NE(host.buttons[2], nullptr);
    EXPECT_STREQ(host.buttons[2]->name(), "Layout A");
    EXPECT_EQ(host.buttons[2]->treeType(), ovFrameTree::kButton);
    // The assigned tree carries view settings besides the layout, so they are checked together
    // with the root. Without a root the button would still read as unassigned.
    EXPECT_EQ(host.buttons[2]->viewType3D, 4u);
    EXPECT_DOUBLE_EQ(host.buttons[2]->verticalSplit3D, 0.75);
    EXPECT_STREQ(host.buttons[2]->cameras3D[0].cString(), "Front");
    EXPECT_NE(host.buttons[2]->root(), nullptr);
    EXPECT_STREQ(window->workspaceButton(2)->text(), "Layout A");
    // Assigning also applies the new workspace, and the write comes after that.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"apply Layout A", "write 2"}));
}

TEST_F(FrameWindowBars, WorkspaceButtonsAskApplyAndClear) {
    window->rebuildWorkspaceMenu();
    // Alt on an unassigned button does nothing.
    kw::injectKey(VK_MENU, true);
    command(500, 0);
    // No dialog opened, so the responder has not let go of Alt. Left down, it would turn the next
    // click into another Alt click.
    kw::injectKey(VK_MENU, false);
    // A cancelled prompt leaves the button unassigned.
    answers = {"\x1b"};
    command(500, 0);
    EXPECT_EQ(host.buttons[0], nullptr);
    EXPECT_STREQ(window->workspaceButton(0)->text(), "- unassigned -");
    // Neither the ignored Alt click nor the cancelled prompt may apply or write anything.
    EXPECT_TRUE(host.calls.empty());

    // An empty name is refused and asked again.
    answers = {"", "OK", "Left"};
    command(500, 0);
    // The first entry comes from the cancelled prompt above, since shown is not cleared in
    // between; the other three belong to this click.
    EXPECT_EQ(shown, (std::vector<std::string>{"ask Workspace", "ask Workspace", "\rPlease enter some text.",
                                               "ask Workspace"}));
    ASSERT_NE(host.buttons[0], nullptr);
    EXPECT_STREQ(window->workspaceButton(0)->text(), "Left");

    // A click applies it; Shift asks for a new name with the old one as the default.
    host.calls.clear();
    shown.clear();
    command(500, 0);
    // Applying an assigned button neither asks for a name nor writes.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"apply Left"}));
    kw::injectKey(VK_SHIFT, true);
    answers = {"\x1b"};
    command(500, 0);
    kw::injectKey(VK_SHIFT, false);
    EXPECT_EQ(shown, (std::vector<std::string>{"ask Left"}));

    // Alt asks before clearing it.
    host.calls.clear();
    shown.clear();
    kw::injectKey(VK_MENU, true);
    answers = {"No"};
    command(500, 0);
    EXPECT_NE(host.buttons[0], nullptr);
    // Alt is pressed again because the responder released it when the first question opened.
    // Without this the second click would be a plain one and would apply the workspace.
    kw::injectKey(VK_MENU, true);
    answers = {"Yes"};
    command(500, 0);
    EXPECT_EQ(host.buttons[0], nullptr);
    EXPECT_STREQ(window->workspaceButton(0)->text(), "- unassigned -");
    EXPECT_EQ(shown.back(), "\rWould you like to clear this button?\r\rCurrently named: Left");
    // The single write belongs to the "Yes"; the clearing answered with "No" left nothing in the
    // log.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"write 2"}));
}

TEST_F(FrameWindowBars, SavingRefusesSystemNamesAndAsksBeforeOverwritingAUserWorkspace) {
    host.system = {toolkittest::namedTree("Modeling", ovFrameTree::kSystem)};
    host.user = {toolkittest::namedTree("Mine", ovFrameTree::kUser)};
    window->rebuildWorkspaceMenu();
    // Six answers for six dialogs: "Modeling" is refused and "OK" closes the message, "Mine" meets
    // the overwrite question and "No" leads back to the prompt, then "Mine" and "Yes" save it.
    answers = {"Modeling", "OK", "Mine", "No", "Mine", "Yes"};
    command(ovFrameWindow::kMenuCommand, ovFrameWindow::kSaveUserItem);
    // Each list holds one workspace, so the offered default ends in 2. After a refusal the prompt
    // offers the name that was just typed, not the numbered default.
    EXPECT_EQ(shown, (std::vector<std::string>{"ask Workspace 2",
                                               "\rThat is the name of a System Workspace and cannot be used.",
                                               "ask Modeling", "\rWould you like to overwrite 'Mine'?", "ask Mine",
                                               "\rWould you like to overwrite 'Mine'?"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save user Mine"}));

    // Ctrl and Alt save a system workspace; Shift and Ctrl too, under the user default.
    struct Case {
        bool ctrl, alt, shift;
        const char* asked;
        const char* saved;
    };
    // The rows separate two choices. Ctrl with a second key decides that a system workspace is
    // saved, and Alt decides that the default name is the system one. Shift alone saves for the
    // user like a plain choice.
    const Case cases[] = {{true, true, false, "ask Sys Workspace 2", "save system S"},
                          {true, false, true, "ask Workspace 2", "save system S"},
                          {false, false, true, "ask Workspace 2", "save user S"}};
    for (const Case& c : cases) {
        host.calls.clear();
        shown.clear();
        // "S" is in neither list, so no refusal or overwrite question follows and one answer is
        // enough.
        answers = {"S"};
        kw::injectKey(VK_CONTROL, c.ctrl);
        kw::injectKey(VK_MENU, c.alt);
        kw::injectKey(VK_SHIFT, c.shift);
        command(ovFrameWindow::kMenuCommand, ovFrameWindow::kSaveUserItem);
        // The responder has normally released the keys already; this covers a row in which no
        // dialog opened, so that its keys do not carry over into the next.
        kw::injectKey(VK_CONTROL, false);
        kw::injectKey(VK_MENU, false);
        kw::injectKey(VK_SHIFT, false);
        EXPECT_EQ(shown, (std::vector<std::string>{c.asked}));
        EXPECT_EQ(host.calls, (std::vector<std::string>{c.saved}));
    }
}

TEST_F(FrameWindowBars, OkAndCancelEndTheLoopAndTheCommandGroupsReachTheApplication) {
    command(ovFrameWindow::kOkCommand, ovEvent::kNoValue);
    // OK frees before it ends the loop, whereas the Cancel below logs the end alone.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"free", "end"}));
    EXPECT_FALSE(window->cancelled());

    // Without changes Cancel asks nothing.
    host.calls.clear();
    command(ovFrameWindow::kCancelCommand, ovEvent::kNoValue);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(window->cancelled());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"end"}));

    // A fresh window is needed because the first one is already marked as cancelled, which would
    // hide whether "No" leaves that mark unset.
    ovFrameWindow second(ovRect(0, 0, 400, 300), nullptr, "second", false, ovWindowOptions{.popup = true}, nullptr);
    second.setHost(&host);
    host.changes = true;
    host.calls.clear();
    answers = {"No"};
    second.sendCommand(ovFrameWindow::kCancelCommand, ovEvent::kNoValue, ovEvent::kOther);
    EXPECT_FALSE(second.cancelled());
    // Answering "No" must not end the loop, so the log stays empty.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(shown.back(),
              "\rAre you sure you want to cancel any changes\ryou've made and revert to your previous scene?");

    host.calls.clear();
    // The value differs from the group number, so a swapped or repeated argument would show: group
    // 2000 has to arrive as "menu 2000 2003".
    for (int group = 1000; group <= 6000; group += 1000) command(group, group + 3);
    second.frameHook(7);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"menu 1000 1003", "menu 2000 2003", "menu 3000 3003",
                                                    "menu 4000 4003", "menu 5000 5003", "menu 6000 6003", "hook 7"}));
}

TEST_F(FrameWindowBars, TheApplicationFillsTheTopBarAndTheWindowKeepsItsControls) {
    ovFrameWindow topped(ovRect(0, 0, 808, 628), nullptr, "top", true, ovWindowOptions{.popup = true}, nullptr);
    EXPECT_EQ(topped.firstTopBarControl(), nullptr);
    // The callback captures nothing, so what it is given is carried out through static variables.
    static int margin = 0, spacing = 0;
    static ovPicture* picture = nullptr;
    topped.setupTopBar([](ovFrameWindow* window, int left, int gap, ovPicture* bar, ovFrameWindow::ControlList& first,
                          ovFrameWindow::ControlList& second) {
        margin = left;
        spacing = gap;
        picture = bar;
        // With a left margin of 5 and a gap of 2, "New" spans 5 to 45 and "Open" 47 to 87.
        first.append(new ovButton(ovRect(left, 5, left + 40, 20), window, "New", 1001, 0, nullptr));
        second.append(new ovButton(ovRect(left + 40 + gap, 5, left + 80 + gap, 20), window, "Open", 1002, 0, nullptr));
    });
    EXPECT_EQ(margin, 5);
    EXPECT_EQ(spacing, 2);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->height(), topped.topBarHeight());
    ASSERT_NE(topped.firstTopBarControl(), nullptr);
    // The control returned is the one appended to the second list, although "New" was added
    // earlier and to the first.
    EXPECT_STREQ(topped.firstTopBarControl()->title(), "Open");
    // The window deletes the controls with itself (the sanitizer run sees a leak otherwise).
}
