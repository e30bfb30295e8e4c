// The start-up dialog's keys and recent scenes, the menu bar's routing, recent-scene submenu and check marks,
// and the help window's buttons.
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "app/VellHelpDialog.h"
#include "app/VellPrefs.h"
#include "app/VellStartupDialog.h"
#include "document/UndoSteps.h"
#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPanelChild.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kw = kinemora::win;

namespace {

// Outcome of one finished modal run. For a recent scene, extra is the scene's index counted from
// 0.
struct StartupRun {
    int choice;
    int extra;
};

// The owner pointer comes back as the callback's void*, so a captureless lambda can count into the
// caller's int. That int has to outlive the dialog. The plug-in form is lower by kPlugInHeightCut.
std::unique_ptr<VellStartupDialog> makeDialog(bool standalone, std::vector<std::string> recent, int* cleared) {
    StartupDialogSetup setup;
    setup.standalone = standalone;
    setup.recentScenes = std::move(recent);
    setup.owner = cleared;
    setup.clearRecentScenes = [](void* count) { ++*static_cast<int*>(count); };
    const int height = VellStartupDialog::kHeight - (standalone ? 0 : VellStartupDialog::kPlugInHeightCut);
    return std::make_unique<VellStartupDialog>(ovRect(0, 0, VellStartupDialog::kWidth, height), "Kinemora",
                                               std::move(setup));
}

// Types the keys into the dialog and runs its modal loop until a choice ends it.
StartupRun typeInto(VellStartupDialog& dialog, const std::vector<std::pair<int, kw::HeldKeys>>& keys) {
    // Every stroke is injected before the loop starts, so the dialog needs the focus by then.
    ovSetFocus(&dialog);
    // The toolkit reads Ctrl when it handles the key, so Ctrl stays down until the loop has ended.
    bool control = false;
    for (const auto& [key, held] : keys) {
        // Ctrl goes down at most once and then holds for all later keys as well, even those that
        // don't ask for it. In a mixed list, plain keys therefore have to come before Ctrl keys.
        if (held.control && !control) kw::injectKey(VK_CONTROL, true);
        control = control || held.control;
        kw::injectKeyStroke(key);
    }
    // The list needs a key that makes a choice. With only beeping keys nothing would end this
    // loop.
    ovRunModalLoop(&dialog);
    if (control) kw::injectKey(VK_CONTROL, false);
    // Delivers the Ctrl release, which was injected after the loop had ended, so that no held key
    // carries over into the next run.
    kw::dispatchPending();
    return {dialog.choice(), dialog.extra()};
}

} // namespace

TEST(StartupDialog, ADigitBeyondTheRecentScenesBeepsAndADigitWithinChoosesThatScene) {
    int cleared = 0;
    auto dialog = makeDialog(true, {"/tmp/one.ova", "/tmp/two.ova"}, &cleared);
    ASSERT_NE(dialog->recentMenu(), nullptr);
    // Two scenes give four items, as the menu holds two entries besides them. itemText counts from
    // 0, so 1 is the second scene, shown by its file name without the folder.
    EXPECT_EQ(dialog->recentMenu()->itemCount(), 4);
    EXPECT_STREQ(dialog->recentMenu()->itemText(1), "two.ova");
    const int beeps = kw::beepCount();
    // With two scenes, '3' is out of range: it costs one beep and leaves the dialog open for the
    // next key. '2' then ends the run with extra 2 - 1 = 1.
    const StartupRun run = typeInto(*dialog, {{'3', {}}, {'2', {}}});
    EXPECT_EQ(kw::beepCount(), beeps + 1);
    EXPECT_EQ(run.choice, VellStartupDialog::kRecentScene);
    EXPECT_EQ(run.extra, 1);
    EXPECT_EQ(cleared, 0);
}

TEST(StartupDialog, ClearingTheRecentScenesKeepsTheDialogOpenWithoutItsMenu) {
    int cleared = 0;
    auto dialog = makeDialog(true, {"/tmp/one.ova", "/tmp/two.ova"}, &cleared);
    // "Clear Recent Scenes" is the item after the scenes.
    dialog->sendCommand(VellStartupDialog::kRecentScene, 3, ovEvent::kCommand);
    // The 3 sent above counts items from 1, unlike itemText: 1 and 2 are the scenes and 3 is the
    // entry past them. The callback has to run exactly once.
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(dialog->recentMenu(), nullptr);
    // kCancelled with extra -1 is also what a dialog reports before anything is chosen, so
    // clearing must not count as a choice.
    EXPECT_EQ(dialog->choice(), VellStartupDialog::kCancelled);
    EXPECT_EQ(dialog->extra(), -1);
    // With no recent scenes left, a digit only beeps; the dialog still takes a choice.
    const int beeps = kw::beepCount();
    // The digit goes straight to the handler, not through typeInto, because it no longer chooses
    // anything and the modal loop would not end on it.
    ovEvent digit;
    digit.eventKind = ovEvent::kKeyDown;
    digit.key = '1';
    dialog->onKeyDown(digit);
    EXPECT_EQ(kw::beepCount(), beeps + 1);
    EXPECT_EQ(dialog->choice(), VellStartupDialog::kCancelled);
    // A real run after the clearing shows that the dialog still works without its menu.
    EXPECT_EQ(typeInto(*dialog, {{'N', {.control = true}}}).choice, VellStartupDialog::kEmptyScene);
}

TEST(StartupDialog, ThePlugInDialogHasFiveButtonsNoMenuAndCtrlOStillChoosesOpen) {
    int cleared = 0;
    // This dialog is given a recent scene and still has no menu, so the plug-in form alone rules
    // it out. The standalone dialog further down has none for another reason: its list is empty.
    auto plugIn = makeDialog(false, {"/tmp/one.ova"}, &cleared);
    EXPECT_EQ(plugIn->buttonCount(), 5);
    EXPECT_EQ(plugIn->recentMenu(), nullptr);
    EXPECT_EQ(typeInto(*plugIn, {{'O', {.control = true}}}).choice, VellStartupDialog::kOpenProject);
    auto standalone = makeDialog(true, {}, &cleared);
    EXPECT_EQ(standalone->buttonCount(), 6);
    EXPECT_EQ(standalone->recentMenu(), nullptr);
}

TEST(StartupDialog, CtrlLettersGiveTheirChoices) {
    // The plain numbers pin the values of the choices, so renumbering them fails here. For
    // example, Ctrl+N must give 1, the value the earlier test knows as kEmptyScene.
    const std::pair<int, int> cases[] = {{'F', 3}, {'I', 5}, {'L', 9}, {'N', 1}, {'P', 8}, {'T', 6}, {'U', 11}};
    for (const auto& [letter, choice] : cases) {
        int cleared = 0;
        // Each letter needs a new dialog, since a choice ends the dialog's run.
        auto dialog = makeDialog(true, {}, &cleared);
        EXPECT_EQ(typeInto(*dialog, {{letter, {.control = true}}}).choice, choice) << char(letter);
    }
}

TEST(HelpWindow, TheButtonsSitAtTheRightEdgeOfItsRectangle) {
    VellHelpDialog help(ovRect(0, 0, 1050, 720), "Kinemora Help", 1083, "");
    ovRect close, docs;
    help.closeButton()->getBounds(close);
    help.docsButton()->getBounds(docs);
    // The window is 1050 wide and the button 85, so a left edge of 960 leaves 1050 - 960 - 85 = 5
    // units at the right, the same as the gap above Close.
    EXPECT_EQ(close.left(), 960);
    EXPECT_EQ(close.top(), 5);
    EXPECT_EQ(docs.left(), 960);
    EXPECT_EQ(docs.top(), 25);
    EXPECT_EQ(close.width(), 85);
    EXPECT_EQ(docs.height(), 15);
    // Online Docs with no address keeps the window; it opens nothing.
    help.sendCommand(VellHelpDialog::kOnlineDocsCommand, 0, ovEvent::kCommand);
    EXPECT_FALSE(help.isHidden());
}

// Online Docs hands a web address to xdg-open and keeps the window; an address of another kind, which the
// preferences file could hold, opens nothing.
TEST(HelpWindow, OnlineDocsOpensOnlyAWebAddressThroughXdgOpen) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kinemora-online-docs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern, log = folder + "/opened.txt";
    std::ofstream(folder + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << log << "\"\n";
    chmod((folder + "/xdg-open").c_str(), 0755);
    // Copied into a string because the pointer from getenv may not survive the setenv below, and
    // the old value is needed again at the end.
    const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";
    // With the folder at the front of PATH, the script is found before an installed xdg-open. The
    // change applies to the whole process until it is restored below.
    setenv("PATH", (folder + ":" + path).c_str(), 1);
    // The web address comes last, so a line from one of the other two would normally be in the log
    // already when it is read.
    for (const char* address : {"file:///bin/sh", "/usr/bin/xterm", "https://kinemora.org/docs/"}) {
        VellHelpDialog help(ovRect(0, 0, 1050, 720), "Kinemora Help", 1083, address);
        help.sendCommand(VellHelpDialog::kOnlineDocsCommand, 0, ovEvent::kCommand);
        EXPECT_FALSE(help.isHidden()) << address;
    }
    std::string opened;
    // Another process writes the log, so it is polled: up to 500 tries 10 ms apart, about five
    // seconds. If nothing arrives, the text stays empty and the comparison fails instead of
    // hanging.
    for (int i = 0; i < 500 && opened.empty(); ++i) {
        std::ifstream file(log);
        opened.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (opened.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(opened, "https://kinemora.org/docs/\n");
}

namespace {

// Runs a whole application with its panels and menu bar for each test. The submenu handles are
// fetched once, so the tests rely on updateMenus refilling the recent submenu in place, not
// replacing it.
struct MenuBar : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(app.initialize());
        app.sceneManager().openScene(nullptr, {});
        // Whatever an earlier test left in the Prefs file is not this test's list.
        app.sceneManager().preferences().recentProjects.clear();
        // The bar is read from the setup window, so the panels have to exist before it is
        // installed and looked up.
        app.frameManager()->buildPanels(false, 1280, 1024);
        app.installMenuBar();
        bar = GetMenu(app.frameManager()->setupWindow()->nativeHandle());
        ASSERT_NE(bar, nullptr);
        recent = GetSubMenu(GetSubMenu(bar, 0), 2);
        panels = GetSubMenu(bar, 3);
    }
    // Googletest calls this even after a failed assertion in SetUp. The bar goes first, while the
    // window that carries it still exists.
    void TearDown() override {
        app.removeMenuBar();
        app.frameManager()->destroyPanels();
    }
    // The buffer starts zeroed, so a position without an item gives an empty string.
    std::string recentText(int position) {
        char text[256] = {};
        GetMenuStringA(recent, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        return text;
    }

    OrvalisApp app;
    HMENU bar = nullptr;
    HMENU recent = nullptr;
    HMENU panels = nullptr;
};

} // namespace

TEST_F(MenuBar, NumbersOutsideTheRangesAreLeftToTheFrameAndUnknownWindowNumbersDoNothing) {
    EXPECT_FALSE(routeMenuCommand(app, 4018));
    EXPECT_FALSE(routeMenuCommand(app, 5100));
    EXPECT_FALSE(routeMenuCommand(app, 0));
    // 5003 lies in the range of window numbers, but no window has it: the router still claims the
    // command, while handleWindowCommand reports that it did nothing.
    EXPECT_TRUE(routeMenuCommand(app, 5003));
    EXPECT_FALSE(app.handleWindowCommand(5003));
    // Only the low 16 bits count.
    EXPECT_TRUE(routeMenuCommand(app, MAKEWPARAM(5003, 1)));
}

TEST_F(MenuBar, TheRecentScenesReplaceNoneAndClearingEmptiesTheSubmenu) {
    // A newly installed bar holds a placeholder. The first update removes it even when there is no
    // scene to put in its place.
    ASSERT_EQ(GetMenuItemCount(recent), 1);
    EXPECT_EQ(recentText(0), "<none>");
    app.updateMenus();
    EXPECT_EQ(GetMenuItemCount(recent), 0);

    // addRecentProject appends, so the scenes keep the order in which they were added.
    app.prefs()->addRecentProject("/tmp/scenes/one.ova");
    app.prefs()->addRecentProject("/tmp/scenes/two.ova");
    app.updateMenus();
    ASSERT_EQ(GetMenuItemCount(recent), 4);
    EXPECT_EQ(recentText(0), "one.ova");
    EXPECT_EQ(recentText(1), "two.ova");
    EXPECT_EQ(recentText(2), "Clear Recent Scenes");
    // Scene commands start at 201 and the clearing entry takes the number after the last scene:
    // with two scenes 201 and 202 are scenes, 203 clears. The same number means something else
    // once the list's length changes.
    EXPECT_EQ(GetMenuItemID(recent, 2), 203u);
    EXPECT_TRUE(GetMenuState(recent, 3, MF_BYPOSITION) & MF_SEPARATOR);

    EXPECT_TRUE(routeMenuCommand(app, 203));
    EXPECT_EQ(app.prefs()->recentProjectCount(), 0);
    app.updateMenus();
    EXPECT_EQ(GetMenuItemCount(recent), 0);
}

TEST_F(MenuBar, PanelCommandsToggleThePanelAndItsCheckMarkFollows) {
    app.updateMenus();
    int changed = 0;
    for (int position = 0; position < setup_panels::kMenuEntryCount; ++position) {
        // Menu positions and panel kinds are numbered differently, so the kind is looked up, while
        // the command is simply 4001 plus the position.
        const int kind = setup_panels::panelKindOfMenuPosition(position);
        auto checked = [&] { return (GetMenuState(panels, position, MF_BYPOSITION) & MF_CHECKED) != 0; };
        const bool before = app.frameManager()->isPanelShown(kind);
        EXPECT_EQ(checked(), before) << position;
        EXPECT_TRUE(routeMenuCommand(app, static_cast<WPARAM>(4001 + position)));
        // A panel behind another comes to the front first; the mark shows what is shown.
        EXPECT_EQ(checked(), app.frameManager()->isPanelShown(kind)) << position;
        // Adds one only if the panel's state flipped. A panel that merely came to the front may
        // count nothing, so the test asks for at least one change overall, which catches commands
        // that do nothing at all.
        changed += app.frameManager()->isPanelShown(kind) != before;
    }
    EXPECT_GT(changed, 0);
}

TEST_F(MenuBar, SavingIsAlwaysEnabledAndUndoOnlyWithAStep) {
    // Given a command number, updateMenus also answers whether that command is enabled. The
    // GetMenuState checks further down read the marks these calls have left.
    EXPECT_TRUE(app.updateMenus(1007));
    EXPECT_TRUE(app.updateMenus(1008));
    EXPECT_FALSE(app.updateMenus(2001));
    EXPECT_FALSE(app.updateMenus(2002));
    // Nothing is selected: no Delete, Duplicate or Reset Object Transform.
    EXPECT_FALSE(app.updateMenus(2009));
    EXPECT_FALSE(app.updateMenus(3001));
    EXPECT_TRUE(GetMenuState(GetSubMenu(bar, 1), 2001, MF_BYCOMMAND) & MF_GRAYED);
    // Without a current object there is nothing to convert.
    EXPECT_TRUE(GetMenuState(GetSubMenu(bar, 2), 3012, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(GetSubMenu(bar, 2), 3013, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(GetSubMenu(bar, 2), 3010, MF_BYCOMMAND) & MF_GRAYED);
    // A number that belongs to no known item counts as enabled.
    EXPECT_TRUE(app.updateMenus(4242));
    // Object > Create 3D Primitive adds a sphere, selected: now it can be deleted, duplicated and undone; a sphere
    // is no extruded object to convert.
    EXPECT_TRUE(routeMenuCommand(app, 3005));
    EXPECT_TRUE(app.updateMenus(2009));
    EXPECT_TRUE(app.updateMenus(2013));
    EXPECT_TRUE(app.updateMenus(3001));
    EXPECT_TRUE(app.updateMenus(2001));
    EXPECT_TRUE(GetMenuState(GetSubMenu(bar, 2), 3012, MF_BYCOMMAND) & MF_GRAYED);
}

// Object > Create 3D Flag and the Object Controls' creation command both make a flag of size 10 on a track,
// selected, and one Undo takes each away again.
TEST_F(MenuBar, CreateFlagMakesATenUnitFlagOnATrackThatOneUndoTakesAway) {
    char text[64] = {};
    // Ties the number 3007 to its label, so the command sent below is the one a user would pick.
    GetMenuStringA(GetSubMenu(bar, 2), 3007, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Create 3D Flag");
    ovPanelChild* controls = app.frameManager()->findPanel(setup_panels::kObjectControls);
    ASSERT_NE(controls, nullptr) << "the Object Controls are open in the default layout";
    const std::function<void()> requests[] = {
        [this] { EXPECT_TRUE(routeMenuCommand(app, 3007)); },
        [controls] { controls->sendCommand(3, 7, ovEvent::kOther); },
    };
    // Both passes expect the name Flag.1, which works only because the Undo at the end of the
    // first pass frees it.
    for (const auto& request : requests) {
        SceneX* scene = app.sceneManager().currentScene();
        ASSERT_NE(scene, nullptr);
        int steps = 0, redo = 0;
        // The step count is taken before the request, so only the difference matters and not what
        // the scene has recorded so far.
        undoPositionAndCount(scene, &steps, &redo);
        request();
        auto* flag = dynamic_cast<FlagCluster*>(scene->findObject("Flag.1"));
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->unit().Width, 10.0);
        EXPECT_EQ(flag->unit().Height, 10.0);
        EXPECT_NE(app.trackManager().trackOfObject(flag), nullptr);
        EXPECT_TRUE(scene->isSelected(flag));
        int after = 0;
        undoPositionAndCount(scene, &after, &redo);
        EXPECT_EQ(after, steps + 1) << "one undo step";
        EXPECT_TRUE(routeMenuCommand(app, 2001));
        EXPECT_EQ(scene->findObject("Flag.1"), nullptr) << "one Undo takes the flag away";
    }
}

TEST_F(MenuBar, AScenesSavedNameJoinsTheRecentScenesAndAMissingOneIsReportedAndDropped) {
    const std::string folder = ::testing::TempDir() + "menu-recent-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string saved = folder + "/kept.ova", missing = folder + "/gone.ova";
    // Writing the file, with 0 for success, is also what puts its name in the recent list; nothing
    // else here adds it.
    ASSERT_EQ(app.sceneManager().writeFile(saved.c_str(), false), 0);
    // Promoting puts the name at the front, ahead of the saved scene, so command 201 now means the
    // missing file.
    app.prefs()->promoteRecentProject(missing);
    app.updateMenus();
    ASSERT_EQ(GetMenuItemCount(recent), 4);
    EXPECT_EQ(recentText(0), "gone.ova");
    EXPECT_EQ(recentText(1), "kept.ova");

    std::vector<std::string> messages;
    // Has to be in place before the command, whose message box would otherwise wait for an answer.
    // It copies the message and presses Enter.
    kw::setDialogResponder([&messages](HWND dialog) {
        char text[1024] = {};
        GetDlgItemTextA(dialog, -1, text, sizeof text);
        messages.push_back(text);
        kw::injectKeyStroke(VK_RETURN);
    });
    EXPECT_TRUE(routeMenuCommand(app, 201));
    // The responder holds a reference to the local messages, so it is taken out before that vector
    // goes away.
    kw::setDialogResponder(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "\rUnable to open:\r" + missing);
    EXPECT_EQ(app.recentScenes(), std::vector<std::string>{saved});

    // The same number now opens the saved scene, which moved up when the missing one was dropped.
    // No updateMenus call comes between, so routing follows the list itself and not the menu's
    // items.
    EXPECT_TRUE(routeMenuCommand(app, 201));
    EXPECT_EQ(app.currentSceneFile(), saved);
    std::filesystem::remove_all(folder);
}
