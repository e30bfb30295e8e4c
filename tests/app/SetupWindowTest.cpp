// Tests of the set-up window: the frame manager's panels and placement, the layout block, the keys and the
// edit commands of the frame window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/SetupPanelKinds.h"
#include "app/SetupWindowActions.h"
#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/VellPanelStandIn.h"
#include "panels/VellRenderPanel.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/Group.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovTickSource.h"

namespace fs = std::filesystem;
namespace kw = kinemora::win;
namespace kinds = setup_panels;

namespace {

// Binary mode keeps the line ends as they are on disk, which the byte-for-byte comparisons below
// depend on. A file that cannot be opened gives an empty string, so a wrong path shows up later as
// a failed find or comparison.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records what the keys and edit commands asked of the application.
struct RecordingActions : SetupWindowActions {
    SceneX* scene = nullptr;
    bool plugInBuild = false;
    // The answer copyObjects gives. Set to false it plays a copy that took nothing, and a cut must
    // then go no further.
    bool copyTakes = true;
    // One entry for a recorded call, in the order they came. Tests compare the whole list, so an
    // extra call fails them as much as a missing one. The questions (currentScene, plugIn,
    // frameRange, clipboardHasContent) leave no entry.
    std::vector<std::string> calls;
    // Handed out by value on request. A test moves the current frame here before it sends a key,
    // and leaves the ends of the range at their defaults.
    FrameRange range;

    SceneX* currentScene() override { return scene; }
    bool plugIn() const override { return plugInBuild; }
    void fileCommand(int c) override { calls.push_back("file " + std::to_string(c)); }
    void editCommand(int c) override { calls.push_back("edit " + std::to_string(c)); }
    void objectCommand(ObjectCommand c) override { calls.push_back("object " + std::to_string(int(c))); }
    void openScene() override { calls.push_back("open"); }
    void saveScene() override { calls.push_back("save"); }
    void openPreferences() override { calls.push_back("prefs"); }
    void undo() override { calls.push_back("undo"); }
    void redo() override { calls.push_back("redo"); }
    void setViewerMode(int m) override { calls.push_back("mode " + std::to_string(m)); }
    void setViewerTool(int t) override { calls.push_back("tool " + std::to_string(t)); }
    FrameRange frameRange() override { return range; }
    void selectNeighbourSegment(bool next, bool) override { calls.push_back(next ? "next" : "previous"); }
    void deleteSelectedSegments() override { calls.push_back("delete segments"); }
    // The call is noted before the answer is given, so a refused copy still stands in the list as
    // "copy".
    bool copyObjects(SceneX&) override {
        calls.push_back("copy");
        return copyTakes;
    }
    // Both flags go into the text: an offset paste on a new layer reads "paste offset layer", a
    // plain one "paste".
    bool pasteObjects(bool offset, bool newLayer) override {
        calls.push_back(std::string("paste") + (offset ? " offset" : "") + (newLayer ? " layer" : ""));
        return true;
    }
    bool clipboardHasContent() override { return false; }
    bool duplicateSelectedTrack() override {
        calls.push_back("duplicate track");
        return true;
    }
    int deleteSelectedObjects(bool, bool, bool) override {
        calls.push_back("delete");
        return 0;
    }
};

// The clock of the space key test. It lives outside the fixture because fakeTickSource is a free
// function with no object to read it from. It keeps its value from test to test, so set it before
// a key that is timed.
uint32_t fakeTicks = 0;
uint32_t fakeTickSource() {
    return fakeTicks;
}

// Gives a test a manager with recording actions and a folder of its own, but no window: a test
// calls buildPanels itself, after it has set the locations and screen sizes that the build reads.
// Members go in reverse order of declaration, so the manager is destroyed before the actions it
// points to.
struct SetupWindow : ::testing::Test {
    void SetUp() override {
        // The process number keeps test programs that run at the same time out of each other's
        // files. Tests of one process share the name, so TearDown has to remove the folder.
        folder = fs::temp_directory_path() / ("setup-window-" + std::to_string(getpid()));
        fs::create_directories(folder);
        manager.setWorkspaceFolder(folder.string());
        manager.setSetupActions(&actions);
        // Answers any alert with Return after noting its text, since nobody is there to press a
        // button. Tests then check messages, either for a certain refusal or for being empty.
        kw::setDialogResponder([this](HWND dialog) {
            char text[512] = {};
            GetDlgItemTextA(dialog, -1, text, sizeof text);
            messages.push_back(text);
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    // The responder goes first because it holds this fixture's address. destroyPanels runs here
    // even when the test has already called it or never built a window, so it must bear being
    // called with nothing to destroy.
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        ovSetTickSource(nullptr);
        manager.destroyPanels();
        fs::remove_all(folder);
    }
    // Valid between buildPanels and destroyPanels; outside that span setupWindow() is null and
    // this would dereference it. The same holds for key and keyUp.
    VellFrameWindow& window() { return *manager.setupWindow(); }
    // Calls the window's handler directly, past the toolkit's dispatch. No release follows by
    // itself, so a test of a tap must also call keyUp.
    void key(int code, bool ctrl = false, bool shift = false, bool alt = false) {
        ovEvent event;
        event.eventKind = ovEvent::kKeyDown;
        event.key = code;
        event.control = ctrl;
        event.shift = shift;
        event.alt = alt;
        window().onKeyDown(event);
    }
    void keyUp(int code) {
        ovEvent event;
        event.eventKind = ovEvent::kKeyUp;
        event.key = code;
        window().onKeyUp(event);
    }
    // Null while no window is built, and also if the panel found is of another class. Looked up
    // afresh on each call, because destroyPanels and a new build replace the panel.
    VellAnimTimelinePanel* timeline() {
        return dynamic_cast<VellAnimTimelinePanel*>(manager.findPanel(kinds::kAnimationTimeline));
    }

    fs::path folder;
    RecordingActions actions;
    VellFrameManager manager;
    std::vector<std::string> messages;
};

} // namespace

// The remembered x and width are scaled by new screen width over measured width: 2560 / 1280 = 2
// turns x 40 into 80 and width 900 into 1800. The heights are equal here, so y and height stay. A
// place that cannot be used gives 25, 25 and the screen less 175 and 200, which is 1105 by 824.
TEST_F(SetupWindow, TheWindowOpensAtTheRememberedPlaceScaledToTheScreen) {
    struct Case {
        const char* what;
        VellFrameManager::WindowLocation remembered;
        int measuredWidth, screenWidth;
        VellFrameManager::WindowLocation expected;
    };
    const Case cases[] = {
        {"as remembered", {40, 30, 900, 700}, 1280, 1280, {40, 30, 900, 700}},
        {"width 80 gives the default", {40, 30, 80, 700}, 1280, 1280, {25, 25, 1280 - 175, 1024 - 200}},
        {"far away gives the default", {-20000, 30, 900, 700}, 1280, 1280, {25, 25, 1280 - 175, 1024 - 200}},
        {"twice as wide doubles x and width", {40, 30, 900, 700}, 1280, 2560, {80, 30, 1800, 700}},
        {"a top above the screen comes down", {40, -30, 900, 700}, 1280, 1280, {40, 0, 900, 700}},
    };
    for (const Case& c : cases) {
        // Location and measured screen belong together and must both be set before buildPanels,
        // which replaces them with the place really used and the present screen. Each case sets
        // both again, as the case before has changed them.
        manager.setWindowLocation(c.remembered);
        manager.setMeasuredScreen(c.measuredWidth, 1024);
        manager.buildPanels(false, c.screenWidth, 1024);
        const VellFrameManager::WindowLocation& got = manager.windowLocation();
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
        // The new width is remembered along with the scaled place. If the old one stayed, the next
        // build on the same screen would scale the place a second time.
        EXPECT_EQ(manager.measuredScreenWidth(), c.screenWidth) << c.what;
        manager.destroyPanels();
    }
}

TEST_F(SetupWindow, EveryListedPanelIsFoundWhileTheWindowIsOpen) {
    EXPECT_EQ(manager.findPanel(kinds::k3DPreview), nullptr);
    manager.buildPanels(false, 1280, 1024);
    for (int kind = 0; kind < VellFrameManager::kPanelCount; ++kind) {
        // panelOfKind gives the frame with the title, and the panel itself is the frame's child.
        // findPanel gives the inner panel, which is why other tests can cast its result to a panel
        // class.
        ovPanel* frame = manager.panelOfKind(kind, true);
        ASSERT_NE(frame, nullptr) << kind;
        ASSERT_NE(frame->child(), nullptr) << kind;
        EXPECT_STREQ(frame->child()->className(), kinds::kindInfo(kind)->panelClass) << kind;
        EXPECT_STREQ(frame->title(), kinds::kindInfo(kind)->title) << kind;
    }
    // Forces is the Panel menu's last entry (command 4017).
    EXPECT_EQ(kinds::menuPositionOfPanelKind(kinds::kForces), 16);
    // Kinds and menu positions are two different numberings, and these functions translate between
    // them. Positions count from 0, so 16 is the seventeenth entry and 17 is already outside,
    // which gives -1.
    EXPECT_EQ(kinds::panelKindOfMenuPosition(4), kinds::kObjectList);
    EXPECT_EQ(kinds::panelKindOfMenuPosition(17), -1);
    EXPECT_EQ(manager.findPanel(-1), nullptr);
    EXPECT_EQ(manager.findPanel(17), nullptr);
    // The new layout shows every panel but the Output panel, which is found all the same.
    EXPECT_TRUE(manager.isPanelShown(kinds::k3DPreview));
    // Being found and being shown are separate: a panel missing from the layout still exists and
    // keeps its state while the window is open.
    EXPECT_FALSE(manager.isPanelShown(kinds::kOutput));
    EXPECT_NE(manager.findPanel(kinds::kOutput), nullptr);
    manager.destroyPanels();
    EXPECT_EQ(manager.findPanel(kinds::k3DPreview), nullptr);
    EXPECT_EQ(manager.setupWindow(), nullptr);
}

TEST_F(SetupWindow, TogglingAPanelThreeTimesShowsRemovesAndShowsItAgainAtItsPlace) {
    // The values are x, y, width and height as fractions of the window: the right half at full
    // height. Set before the build so that the first toggle finds it.
    manager.setPanelLocation(kinds::kOutput, {0.5, 0, 0.5, 1});
    manager.buildPanels(false, 1280, 1024);
    ASSERT_FALSE(manager.isPanelShown(kinds::kOutput));
    manager.togglePanel(kinds::kOutput);
    EXPECT_TRUE(manager.isPanelShown(kinds::kOutput));
    // Docked beside the frame it overlapped, in the right half, reaching the right edge.
    const double* place = manager.panelOfKind(kinds::kOutput, true)->frameFractions();
    // The fractions are edges rather than sizes: the third value is the right edge, hence 1.0 for
    // a panel that reaches it. They are copied into a vector because the toggles below take the
    // frame out and put it back, and the pointer is fetched again afterwards.
    const std::vector<double> first(place, place + 4);
    EXPECT_GE(first[0], 0.5);
    EXPECT_DOUBLE_EQ(first[2], 1.0);
    manager.togglePanel(kinds::kOutput);
    EXPECT_FALSE(manager.isPanelShown(kinds::kOutput));
    manager.togglePanel(kinds::kOutput);
    EXPECT_TRUE(manager.isPanelShown(kinds::kOutput));
    place = manager.panelOfKind(kinds::kOutput, true)->frameFractions();
    // An exact comparison of all four edges: removing and showing again must return the same place
    // without drift.
    EXPECT_EQ(std::vector<double>(place, place + 4), first);
}

TEST_F(SetupWindow, APanelBehindAnotherComesToTheFrontFirst) {
    manager.buildPanels(false, 1280, 1024);
    // The new layout keeps its panels as tabs of one frame: only one of them is in front.
    bool inFront = true;
    // inFront starts as true so that the check for false below proves findPanel has written it.
    ASSERT_TRUE(window().findPanel(manager.panelOfKind(kinds::kLightEditor, true), &inFront));
    ASSERT_FALSE(inFront);
    // For a panel hidden behind another tab the first toggle brings it forward instead of removing
    // it. The toggle after that, with the panel in front, takes it out.
    manager.togglePanel(kinds::kLightEditor);
    ASSERT_TRUE(window().findPanel(manager.panelOfKind(kinds::kLightEditor, true), &inFront));
    EXPECT_TRUE(inFront);
    manager.togglePanel(kinds::kLightEditor);
    EXPECT_FALSE(manager.isPanelShown(kinds::kLightEditor));
}

TEST_F(SetupWindow, PanelLocationsWithANegativeValueBecomeZero) {
    manager.setPanelLocation(3, {-1, 0.5, 0.5, 0.5});
    const VellFrameManager::PanelLocation& p = manager.panelLocation(3);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(p.height, 0);
}

// The false flag chooses the user list. Saving "First" again must leave the count at two and the
// order as it was, and a name not yet in the list goes to the end.
TEST_F(SetupWindow, SavingAUserWorkspaceUnderAnExistingNameReplacesItInPlace) {
    manager.buildPanels(false, 1280, 1024);
    manager.saveWorkspace("First", false);
    manager.saveWorkspace("Second", false);
    // The address is kept to show that saving "First" again neither moves nor rebuilds its
    // neighbour.
    ovFrameTree* second = manager.userWorkspaces()[1];
    manager.saveWorkspace("First", false);
    ASSERT_EQ(manager.userWorkspaces().count(), 2);
    EXPECT_STREQ(manager.userWorkspaces()[0]->name(), "First");
    EXPECT_EQ(manager.userWorkspaces()[1], second);
    manager.saveWorkspace("Third", false);
    ASSERT_EQ(manager.userWorkspaces().count(), 3);
    EXPECT_STREQ(manager.userWorkspaces()[2]->name(), "Third");
}

TEST_F(SetupWindow, AButtonFileOfThreeBlocksGivesEightSlotsFiveEmpty) {
    manager.buildPanels(false, 1280, 1024);
    for (int i = 0; i < 3; ++i) {
        // Factors of 1 make an unscaled copy of the open window's tree. Each slot needs a tree of
        // its own, because setButtonWorkspace is handed the pointer and this test does not free it
        // afterwards.
        ovFrameTree* tree = ovFrameTree::copyScaled(*window().tree(), 1, 1, window().rootRect());
        tree->setName(("Button " + std::to_string(i + 1)).c_str());
        tree->setTreeType(ovFrameTree::kButton);
        manager.setButtonWorkspace(i, tree);
    }
    ASSERT_EQ(manager.writeWorkspaces(VellFrameManager::kButtonList), 0);
    // Keep the three assigned blocks only.
    const std::string text = readAll(manager.workspaceFilePath(VellFrameManager::kButtonList));
    size_t cut = 0;
    // Each search starts where the last match ended, so after three passes cut stands just behind
    // the third block. The line end in the searched text matters: without it "end ovFrameTreeNode"
    // would match too and the cut would fall inside a tree.
    for (int i = 0; i < 3; ++i) cut = text.find("end ovFrameTree\n", cut) + std::strlen("end ovFrameTree\n");
    // The unnamed stream is closed at the end of this statement, so the shortened text is on disk
    // before the reader opens the file.
    std::ofstream(manager.workspaceFilePath(VellFrameManager::kButtonList)) << text.substr(0, cut);

    // A second manager starts with empty slots, so whatever it holds afterwards came from the
    // file. The first three slots must be filled and the others null.
    VellFrameManager reader;
    reader.setWorkspaceFolder(folder.string());
    ASSERT_EQ(reader.readWorkspaces(VellFrameManager::kButtonList), 0);
    for (int i = 0; i < VellFrameManager::kButtonCount; ++i)
        EXPECT_EQ(reader.buttonWorkspace(i) != nullptr, i < 3) << i;
    EXPECT_STREQ(reader.buttonWorkspace(2)->name(), "Button 3");
}

namespace {

// The frame manager's block written to a file and the text of the file.
std::string writeLayoutBlock(VellFrameManager& manager, const fs::path& path) {
    // The helper checks with EXPECT because the ASSERT macros return without a value and do not
    // compile in a function that returns a string.
    AFileIO io(nullptr, false);
    EXPECT_EQ(io.openOutput(path.c_str()), 0);
    EXPECT_EQ(manager.writeBlock(&io), 0);
    // The output is closed before the file is read back; text still held in a buffer would
    // otherwise be missing from the result.
    EXPECT_EQ(io.closeOutput(), 0);
    return readAll(path);
}

// Reads a layout block; the results of the commands that failed, in order.
std::vector<int> readLayoutBlock(VellFrameManager& manager, const std::string& text, const fs::path& path) {
    std::ofstream(path) << text;
    AFileIO io(nullptr, false);
    EXPECT_EQ(io.openInput(path.c_str()), 0);
    char word[64];
    // Two reads take "begin" and the class name off the front of the text. The manager is then
    // pushed by hand, so the commands that follow go to this very object.
    io.readToken(word, sizeof word);
    io.readToken(word, sizeof word);
    // The depth before the push. When the block's end line takes the manager off again, the depth
    // falls back to this value and the loop is done.
    const int base = io.depth();
    io.pushObject(&manager);
    std::vector<int> failures;
    // Besides the block's end, two things stop the loop: input that runs out, as in a text with
    // missing end lines, and twenty failures, which keeps a reader that makes no progress from
    // running forever. A result of -3 also ends it and is not counted as a failure.
    while (io.depth() > base && io.hasInput() && failures.size() < 20) {
        const int result = io.processNextCommand();
        if (result == -3) break;
        if (result != 0) failures.push_back(result);
    }
    return failures;
}

} // namespace

TEST_F(SetupWindow, TheLayoutBlockIsReadAndWrittenAgainByteForByte) {
    manager.setMeasuredScreen(1920, 1080);
    manager.setWindowLocation({30, 40, 1500, 900});
    manager.setPanelLocation(0, {0.25, 0.125, 0.5, 0.75});
    manager.buildPanels(false, 1920, 1080);
    // Takes the open window's frames into the manager. The block is written from what the manager
    // remembers, and the checks below look for the frame tree and the panel state in it.
    manager.storeLayout(nullptr);
    const std::string first = writeLayoutBlock(manager, folder / "first.txt");
    EXPECT_NE(first.find("PanelLocation 0  0.25 0.125 0.5 0.75\n"), std::string::npos);
    EXPECT_NE(first.find("begin ovFrameTree"), std::string::npos);
    EXPECT_NE(first.find("begin Vell3DPanelUIState"), std::string::npos);

    // This manager never builds a window, so all it writes must come from what it read. The
    // fractions used, such as 0.125, are exact in binary and lose nothing on the way through text.
    VellFrameManager reader;
    EXPECT_TRUE(readLayoutBlock(reader, first, folder / "in.txt").empty());
    EXPECT_EQ(reader.windowLocation().width, 1500);
    EXPECT_EQ(writeLayoutBlock(reader, folder / "second.txt"), first);
}

// Of the commands in the first text a single one counts as failed: the unknown record, with -1.
// The location with a negative value is accepted and turned to zero, the one for panel 40 is
// passed over without an error, and panel 4 after them is still read in full.
TEST_F(SetupWindow, AnUnknownStateRecordFailsThatCommandOnlyAndADamagedLayoutIsNeverHalfRead) {
    const std::string text = "begin VellFrameManager\n"
                             " OrigScreenSize 1280 1024\n"
                             " begin NoSuchPanelUIState\n"
                             " PanelLocation 3 -1 0.5 0.5 0.5\n"
                             " PanelLocation 40 0.1 0.1 0.1 0.1\n"
                             " PanelLocation 4 0.1 0.2 0.3 0.4\n"
                             "end VellFrameManager\n";
    VellFrameManager reader;
    // Given a usable location first, so that the zero width checked below must come from reading
    // the -1 line and not from an empty start.
    reader.setPanelLocation(3, {0.5, 0.5, 0.5, 0.5});
    const std::vector<int> failures = readLayoutBlock(reader, text, folder / "in.txt");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], -1);
    EXPECT_EQ(reader.measuredScreenWidth(), 1280);
    EXPECT_EQ(reader.panelLocation(3).width, 0);
    EXPECT_DOUBLE_EQ(reader.panelLocation(4).height, 0.4);

    // A layout whose frames cannot be used leaves none remembered: the window opens on the new layout.
    const std::string damaged = "begin VellFrameManager\n"
                                " begin ovFrameTree\n"
                                "  Name \"Current\"\n"
                                "  TreeType \"Current\"\n"
                                "  begin ovFrameTreeNode\n"
                                "   SplitAmount lots\n"
                                "end VellFrameManager\n";
    VellFrameManager second;
    // The list of failures is ignored on purpose: how many commands fail on the way is open, but
    // no partly built tree may remain as the current layout.
    readLayoutBlock(second, damaged, folder / "damaged.txt");
    EXPECT_EQ(second.currentLayout(), nullptr);
}

TEST_F(SetupWindow, TheLayoutBlockTravelsInsideAProjectAndThePrefsFile) {
    VellSceneManager scenes;
    // Ties the manager to this scene manager, whose files then carry the layout block. The reader
    // below is registered before its openScene for the same reason: the block is met while the
    // file is being read.
    manager.registerLayoutBlock(scenes);
    ASSERT_EQ(scenes.openScene(nullptr, {}), 0);
    manager.setMeasuredScreen(1280, 1024);
    manager.setWindowLocation({11, 12, 813, 614});
    manager.setPanelLocation(6, {0.5, 0.25, 0.25, 0.5});
    manager.buildPanels(false, 1280, 1024);
    manager.storeLayout(nullptr);
    const fs::path first = folder / "first.ova";
    ASSERT_EQ(scenes.writeFile(first.c_str(), true), 0);
    const std::string written = readAll(first);
    EXPECT_NE(written.find("begin VellFrameManager"), std::string::npos);
    manager.destroyPanels();

    VellFrameManager reader;
    VellSceneManager readScenes;
    reader.registerLayoutBlock(readScenes);
    ASSERT_EQ(readScenes.openScene(first.c_str(), {}), 0);
    EXPECT_EQ(reader.windowLocation().x, 11);
    EXPECT_DOUBLE_EQ(reader.panelLocation(6).x, 0.5);
    ASSERT_NE(reader.currentLayout(), nullptr);
    const fs::path second = folder / "second.ova";
    ASSERT_EQ(readScenes.writeFile(second.c_str(), true), 0);
    // Cuts out the text from the block's begin line up to its end line. Only this part has to be
    // equal; the rest of the two project files is not compared.
    auto layoutBlock = [](const std::string& text) {
        const size_t from = text.find("begin VellFrameManager");
        return text.substr(from, text.find("end VellFrameManager") - from);
    };
    EXPECT_EQ(layoutBlock(readAll(second)), layoutBlock(written));

    ASSERT_EQ(readScenes.savePrefs(), 0);
    const std::string prefs = readAll(VellSceneManager::prefsFilePath());
    // The file holds edges, not sizes: the window at 11, 12 with 813 by 614 is written with right
    // edge 11 + 813 = 824 and bottom edge 12 + 614 = 626.
    EXPECT_NE(prefs.find("WindowLocation 11 12 824 626"), std::string::npos);
}

TEST_F(SetupWindow, TheWorkspaceFilesAreReadAndWrittenAgainByteForByte) {
    manager.buildPanels(false, 1280, 1024);
    // The flag chooses the list: true saves among the system workspaces, false among the user's
    // own. With the button set below, all three lists have something to compare.
    manager.saveWorkspace("Modelling", true);
    manager.saveWorkspace("Animation", false);
    manager.saveWorkspace("Lighting", false);
    ovFrameTree* button = ovFrameTree::copyScaled(*window().tree(), 1, 1, window().rootRect());
    button->setName("Quick");
    button->setTreeType(ovFrameTree::kButton);
    manager.setButtonWorkspace(1, button);
    ASSERT_EQ(manager.writeWorkspaces(VellFrameManager::kButtonList), 0);
    for (int list : {VellFrameManager::kSystemList, VellFrameManager::kUserList, VellFrameManager::kButtonList}) {
        const std::string first = readAll(manager.workspaceFilePath(list));
        VellFrameManager reader;
        fs::create_directories(folder / "again");
        reader.setWorkspaceFolder(folder.string());
        ASSERT_EQ(reader.readWorkspaces(list), 0) << list;
        // The folder is changed between reading and writing, so the copy lands in "again" and the
        // file it is compared with stays untouched.
        reader.setWorkspaceFolder((folder / "again").string());
        ASSERT_EQ(reader.writeWorkspaces(list), 0) << list;
        EXPECT_EQ(readAll(reader.workspaceFilePath(list)), first) << list;
    }
}

TEST_F(SetupWindow, CtrlDigitsApplyTheWorkspaceButtonsAndCtrlEnterOnlyClosesThePlugInWindow) {
    manager.buildPanels(false, 1280, 1024);
    // A tree of one frame made from the present root, taken before the Output panel is shown.
    // Applying it later must therefore make that panel disappear, which is how the test sees that
    // the key worked.
    ovFrameTree* only = ovFrameTree::fromLeaf(*window().tree()->root(), window().rootRect());
    only->setName("One");
    only->setTreeType(ovFrameTree::kButton);
    manager.setButtonWorkspace(0, only);
    manager.togglePanel(kinds::kOutput);
    ASSERT_TRUE(manager.isPanelShown(kinds::kOutput));
    // The digit counts from 1 and the slots from 0, so Ctrl+1 applies slot 0.
    key('1', true);
    EXPECT_FALSE(manager.isPanelShown(kinds::kOutput));
    manager.togglePanel(kinds::kOutput);
    // There are eight slots, so 9 has none: the shown panels stay as they are and no alert
    // appears.
    key('9', true);
    EXPECT_TRUE(manager.isPanelShown(kinds::kOutput));
    EXPECT_TRUE(messages.empty());

    // The standalone window ignores Ctrl+Enter; the plug-in window takes it as OK.
    key(13, true);
    EXPECT_FALSE(window().cancelled());
    EXPECT_TRUE(actions.calls.empty());
}

TEST_F(SetupWindow, CtrlArrowsStepTheTimelineWithinItsRange) {
    manager.buildPanels(false, 1280, 1024);
    ASSERT_NE(timeline(), nullptr);
    struct Case {
        int key;
        bool shift;
        double current;
        int expected;
    };
    // The first two codes step back and the other two forward, by one frame or, with Shift, by ten
    // from 20 to 10 or 30. A step that would pass an end of the range stops there: 5 goes to 0 and
    // 295 to 300.
    const Case cases[] = {
        {1037, false, 20, 19}, {1037, true, 20, 10},   {1038, true, 5, 0},      {1039, false, 20, 21},
        {1040, true, 20, 30},  {1039, true, 295, 300}, {1039, false, 299, 300},
    };
    for (const Case& c : cases) {
        // The step starts from the frame the actions report, not from the one the last case left
        // in the timeline, so each case stands alone.
        actions.range.current = c.current;
        key(c.key, true, c.shift);
        EXPECT_EQ(timeline()->shownFrame(), c.expected) << c.key << " " << c.shift << " " << c.current;
    }
    // Without Ctrl and Alt the arrows do nothing; with Alt they walk the track segments.
    key(1037);
    key(1039, false, false, true);
    // The list holds just this one entry, which also shows that the Ctrl steps above went to the
    // timeline without a recorded call.
    EXPECT_EQ(actions.calls, std::vector<std::string>{"next"});
}

TEST_F(SetupWindow, ASpaceTapStartsAndStopsPlaybackAndALongHoldDoesNot) {
    manager.buildPanels(false, 1280, 1024);
    ovSetTickSource(fakeTickSource);
    // Plays a held key: press, one repeat half-way, release. The repeat must not restart the
    // measurement. In the last hold, 9000 to 9700, it comes at 9350; counted from there the hold
    // would be 350 and pass for a tap.
    auto press = [&](uint32_t down, uint32_t up) {
        fakeTicks = down;
        key(32);
        fakeTicks = (down + up) / 2;
        key(32); // auto-repeat keeps the first time
        fakeTicks = up;
        keyUp(32);
    };
    // A hold under 700 is a tap. 300 starts playback of the work area, 699 is still a tap and
    // stops it, and 700 is too long, so playback stays off.
    press(1000, 1300);
    EXPECT_EQ(timeline()->playback(), VellAnimTimelinePanel::Playback::WorkArea);
    // Zero means that no press is pending; the release must clear the time or the next press would
    // be taken for a repeat.
    EXPECT_EQ(timeline()->spaceDownTime(), 0u);
    press(5000, 5699);
    EXPECT_FALSE(timeline()->isPlaying());
    press(9000, 9700);
    EXPECT_FALSE(timeline()->isPlaying());
    // A tap while the whole range plays stops it.
    timeline()->sendCommand(VellAnimTimelinePanel::kPlayWholeCommand, 0, 21);
    press(12000, 12100);
    EXPECT_FALSE(timeline()->isPlaying());
}

TEST_F(SetupWindow, LosingFocusOrActivationRedrawsThePreviewAndDeactivationStopsPlayback) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        bool stillPlaying;
        int previewMode; // -1: the 3D Preview is not told
    };
    // WM_ACTIVATE's low word: 0 the window lost its activation, 1 it gained it.
    constexpr WPARAM kInactive = 0, kActive = 1;
    const Case cases[] = {
        {"focus lost", WM_KILLFOCUS, 0, true, 1},
        {"deactivated", WM_ACTIVATE, kInactive, false, 1},
        {"activated", WM_ACTIVATE, kActive, true, -1},
    };
    for (const Case& c : cases) {
        // The window is built anew for each case, as one case stops playback and changes what the
        // preview was last told.
        manager.buildPanels(false, 1280, 1024);
        auto* preview = dynamic_cast<VellPanelStandIn*>(manager.findPanel(kinds::k3DPreview));
        ASSERT_NE(preview, nullptr) << c.what;
        // Building the window may already have told the preview something, so the test counts from
        // here and expects exactly one more notice, or none.
        const int changesBefore = preview->selectionChanges();
        timeline()->sendCommand(VellAnimTimelinePanel::kPlayWholeCommand, 0, 21);
        ASSERT_TRUE(timeline()->isPlaying()) << c.what;
        // Through the toolkit's dispatch, as the system delivers it.
        ovDispatchEvent(&window(), c.message, c.wParam, 0, nullptr);
        EXPECT_EQ(timeline()->isPlaying(), c.stillPlaying) << c.what;
        EXPECT_EQ(preview->selectionChanges() - changesBefore, c.previewMode < 0 ? 0 : 1) << c.what;
        if (c.previewMode >= 0) {
            EXPECT_EQ(preview->lastSelectionMode(), c.previewMode) << c.what;
        }
        manager.destroyPanels();
    }
}

TEST_F(SetupWindow, LettersGiveCommandsWithCtrlAndViewerModesAndToolsWithout) {
    manager.buildPanels(false, 1280, 1024);
    // In order: edit 2013, undo and redo come from the first three keys. The three Ctrl+Shift
    // letters add one call between them, edit 2007. The plain c, the shifted l and the v give the
    // two modes and the tool, and q adds nothing.
    key('d', true);
    key('z', true);
    key('Z', true, true);
    key('c', true, true);
    key('v', true, true);
    key('p', true, true);
    key('c');
    key('l', false, true);
    key('v');
    key('q');
    const std::vector<std::string> expected = {"edit 2013", "undo", "redo", "edit 2007", "mode 0", "mode 3", "tool 12"};
    EXPECT_EQ(actions.calls, expected);
    // This one bypasses the actions: it goes straight to the Object Controls panel as a command
    // with a value, so the test asks the panel and not the list of calls.
    key('a', true);
    auto* objects = dynamic_cast<VellPanelStandIn*>(manager.findPanel(kinds::kObjectControls));
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->lastCommand(), 2);
    EXPECT_EQ(objects->lastCommandValue(), 1001);
    key(1046);
    EXPECT_EQ(objects->lastCommand(), 10);
}

TEST_F(SetupWindow, TheZoomKeyLetsOneFrameFillTheWorkspaceAndBringsTheLayoutBack) {
    manager.buildPanels(false, 1280, 1024);
    // A new layout is a single frame, and zooming it would change nothing to be seen. Splitting
    // off a quarter for the Output panel gives the tree more than one leaf.
    window().tree()->splitNode(4, window().tree()->root(), manager.panelOfKind(kinds::kOutput, true), 0.25);
    const int leaves = window().tree()->leafCount();
    ASSERT_GT(leaves, 1);
    const ovRect root = window().rootRect();
    // The point picks the frame that is to fill the window, so it is taken ten units inside the
    // root's corner, where a frame is sure to lie.
    manager.toggleZoom(ovPoint(root.left() + 10, root.top() + 10));
    EXPECT_TRUE(manager.isZoomed());
    EXPECT_EQ(window().tree()->leafCount(), 1);
    manager.toggleZoom(ovPoint(0, 0));
    EXPECT_FALSE(manager.isZoomed());
    EXPECT_EQ(window().tree()->leafCount(), leaves);
}

TEST_F(SetupWindow, CutDeletesOnlyWhatCopyTook) {
    SceneX scene;
    auto* track = new Group(&scene, "Object Track.1");
    auto* piece = new Group(&scene, "Piece");
    // The parent makes the piece an ordinary object under a track, whereas the track node itself
    // is top-level. Cut and duplicate treat the two differently.
    piece->setParentByName("Object Track.1");
    actions.scene = &scene;
    manager.buildPanels(false, 1280, 1024);

    // Nothing selected: only the warning sound.
    EXPECT_TRUE(window().cut());
    EXPECT_TRUE(actions.calls.empty());

    // A track node: the refusal, and nothing deleted.
    scene.selectOnly(track, false);
    EXPECT_TRUE(window().cut());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("You cannot copy Tracks."), std::string::npos);
    EXPECT_TRUE(actions.calls.empty());

    scene.selectOnly(piece, false);
    ASSERT_FALSE(dynamic_cast<DAGNode*>(scene.selectionAt(0))->isTopLevel());
    // The copy is tried but takes nothing, so no delete may follow; otherwise the objects would be
    // lost without being on the clipboard.
    actions.copyTakes = false;
    EXPECT_TRUE(window().cut());
    EXPECT_EQ(actions.calls, std::vector<std::string>{"copy"});
    actions.calls.clear();
    actions.copyTakes = true;
    EXPECT_TRUE(window().cut());
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"copy", "delete"}));

    // Duplicate: a track node duplicates its track, another object is copied and pasted on a new layer.
    actions.calls.clear();
    EXPECT_TRUE(window().duplicate(true));
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"copy", "paste offset layer"}));
    actions.calls.clear();
    scene.selectOnly(track, false);
    EXPECT_TRUE(window().duplicate(true));
    EXPECT_EQ(actions.calls, std::vector<std::string>{"duplicate track"});
    scene.clearSelection(false);
}

TEST_F(SetupWindow, TheCancelSnapshotHoldsTheWholeSceneAndBringsItBack) {
    VellSceneManager scenes;
    // With no scene open there is nothing to hold, and the call reports that by returning false.
    EXPECT_FALSE(manager.takeSceneSnapshot(scenes));
    ASSERT_EQ(scenes.openScene(nullptr, {}), 0);
    // Far more than the first room of the block: it grows with the scene.
    for (int i = 0; i < 3000; ++i) new Group(scenes.currentScene(), ("Group " + std::to_string(i)).c_str());
    ASSERT_TRUE(manager.takeSceneSnapshot(scenes));
    // 64 * 1024 is 65536 bytes, so with 3000 groups about 22 bytes for each are enough to pass it.
    EXPECT_GT(manager.sceneSnapshotSize(), size_t(64 * 1024));
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(manager.restoreSceneSnapshot(scenes));
    ASSERT_NE(scenes.currentScene(), nullptr);
    // A restore uses the snapshot up. The second attempt finds none and returns false instead of
    // bringing the same scene back twice.
    EXPECT_FALSE(manager.hasSceneSnapshot());
    EXPECT_FALSE(manager.restoreSceneSnapshot(scenes));
}

// While the set-up window exists, alerts that name no owner belong to it; afterwards to whoever owned them before.
TEST_F(SetupWindow, AlertsWithoutAnOwnerBelongToTheSetUpWindowWhileItExists) {
    HWND ownerSeen = nullptr;
    // Replaces the fixture's responder for this test, so texts are no longer noted in messages. It
    // must still send Return, or the alerts below would wait for an answer. It refers to a local
    // variable, and TearDown takes it out before the panels go.
    kw::setDialogResponder([&ownerSeen](HWND dialog) {
        ownerSeen = GetParent(dialog);
        kw::injectKeyStroke(VK_RETURN);
    });
    ovWindow before(ovRect(0, 0, 50, 50), nullptr, "Before", ovWindowOptions{});
    before.create();
    // Must be in place before buildPanels, which puts the set-up window in its stead;
    // destroyPanels has to bring this handle back.
    ovSetDefaultOwnerWindow(before.nativeHandle());
    manager.buildPanels(false, 1280, 1024);
    EXPECT_EQ(ovDefaultOwnerWindow(), window().nativeHandle());
    EXPECT_EQ(ovAlert(nullptr, "Which?", "One", "Two", nullptr, 0, ""), 1);
    EXPECT_EQ(ownerSeen, window().nativeHandle());
    manager.destroyPanels();
    EXPECT_EQ(ovDefaultOwnerWindow(), before.nativeHandle());
    // Cleared so that the last check cannot pass on the handle seen in the first alert.
    ownerSeen = nullptr;
    EXPECT_EQ(ovAlert(nullptr, "Which?", "One", "Two", nullptr, 0, ""), 1);
    EXPECT_EQ(ownerSeen, before.nativeHandle());
    // The window named "Before" ends with this test, so its handle must not stay behind as the
    // default owner for later alerts.
    ovSetDefaultOwnerWindow(nullptr);
}

// The render queue's panel is the real one, so that the entries its list file holds reach it.
TEST_F(SetupWindow, TheBatchRenderingPanelIsTheRenderQueue) {
    manager.buildPanels(false, 1280, 1024);
    auto* queue = dynamic_cast<VellRenderPanel*>(manager.findPanel(kinds::kBatchRendering));
    ASSERT_NE(queue, nullptr);
    EXPECT_STREQ(queue->className(), "VellRenderPanel");
    EXPECT_EQ(queue->rowCount(), 0);
}

namespace {

// Looks among the window's direct children, not deeper, and returns the first control with the id
// or null if there is none.
ovControl* barControl(ovWindow& window, int id) {
    for (ovWindow* child : window.children())
        if (auto* control = dynamic_cast<ovControl*>(child); control != nullptr && control->id() == id) return control;
    return nullptr;
}

} // namespace

// The plug-ins' bar: OK and Cancel, then the six menus at their places, shortcut labels spaced as listed, the
// Panels menu with check marks, the Window menu naming the set-up window; a Panels pick toggles its panel.
TEST_F(SetupWindow, ThePlugInBarHoldsOkCancelAndTheSixMenusWhoseItemsReachTheHandlers) {
    manager.buildPanels(true, 1280, 1024);
    // Counted from 0 among the menus: 1000, 2000, 3000 and 4000 come before, so 5000 stands at 4.
    EXPECT_EQ(manager.windowMenuPosition(), 4);
    struct Place {
        int id, left;
    } places[] = {{0, 5}, {1, 70}, {1000, 145}, {2000, 190}, {3000, 250}, {4000, 315}, {5000, 390}, {6000, 440}};
    for (const Place& p : places) {
        ovControl* control = barControl(window(), p.id);
        ASSERT_NE(control, nullptr) << p.id;
        ovRect bounds;
        control->getBounds(bounds);
        EXPECT_EQ(bounds.left(), p.left) << p.id;
    }
    auto* file = dynamic_cast<ovMenu*>(barControl(window(), 1000));
    ASSERT_NE(file, nullptr);
    std::string text;
    ASSERT_TRUE(file->itemTextById(1001, text));
    // The gap is made of spaces and part of the label, so a change in their number fails the test.
    EXPECT_EQ(text, "New Scene      Ctrl+N");
    auto* help = dynamic_cast<ovMenu*>(barControl(window(), 6000));
    ASSERT_TRUE(help->itemTextById(1015, text));
    EXPECT_EQ(text, "Preferences...          Ctrl+,");
    auto* panels = dynamic_cast<ovMenu*>(barControl(window(), 4000));
    EXPECT_EQ(panels->itemCount(), 16) << "Batch Project Rendering has no entry in the plug-ins; Forces has";
    panels->setChecked(1, true);
    EXPECT_TRUE(panels->isChecked(1));
    auto* windows = dynamic_cast<ovMenu*>(barControl(window(), 5000));
    ASSERT_TRUE(windows->itemTextById(5004, text));
    EXPECT_EQ(text, window().title());
    EXPECT_EQ(windows->currentId(), 5004);

    // The Output panel is not in the first layout: its Panels item shows it.
    ASSERT_FALSE(manager.isPanelShown(kinds::kOutput));
    // A pick arrives as a command event that carries the menu's id in commandId and the chosen
    // item's id in value. Both are needed to find the panel to toggle.
    ovEvent pick;
    pick.eventKind = ovEvent::kCommand;
    pick.commandId = 4000;
    pick.value = 4001;
    window().onCommand(pick);
    EXPECT_TRUE(manager.isPanelShown(kinds::kOutput));
}
