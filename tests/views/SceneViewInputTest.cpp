// A scene view's input: held space, Alt and Ctrl lend the view Track, Tumble, Dolly and Roll and give the shelf's
// tool back on release; Alt turns Zoom into ZoomOut; letters select tools and modes; a drag starts only past five
// pixels both ways; "F" and "f" frame different things; swatches dropped on the view reach their manager.
#include <gtest/gtest.h>

#include <vector>

#include "SceneViewFixture.h"
#include "DraggedSwatch.h"
#include "foundation/BusyCursor.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTesting.h"
#include "scene/Object.h"
#include "toolkit/ovDragCtl.h"
#include "toolkit/ovEvent.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

using namespace ToolShelfId;
using viewtest::SceneViewFixture;
namespace kw = kinemora::win;

namespace {

// The tests call the view's handlers directly with events built here. Modifier state reaches the
// view in two ways: keys put down through kw::injectKey, which the view has to look up itself, and
// the alt, shift and control fields that an event carries. A test must set the one its handler
// goes by.
class SceneViewInputTest : public SceneViewFixture {
protected:
    void SetUp() override {
        SceneViewFixture::SetUp();
        front = orbitCamera("|CamFront");
        // This is the orthographic camera of the navigation cases: with Space and Alt held it
        // tracks, where |CamAlt1 tumbles.
        front->setProjection(Camera::kOrthographic);
        persp = orbitCamera("|CamAlt1");
    }
    // A failed ASSERT leaves a test while its keys are still down, so they are released here, or
    // the next test would start with a key held. The views were given the shelf's plain address
    // and are cleared before it; the base class comes last.
    void TearDown() override {
        for (int vk : {VK_SPACE, VK_MENU, VK_CONTROL}) kw::injectKey(vk, false);
        kw::dispatchPending();
        views.clear();
        shelf.reset();
        SceneViewFixture::TearDown();
    }
    // A fresh shelf for each view: a shelf never forgets its views, so it must not outlive them.
    VellSceneView& shelfView(const char* camera) {
        // The assignment destroys the shelf of an earlier call, so a test that calls this in a
        // loop clears its views at the end of each pass.
        shelf = std::make_unique<VellToolShelf>(ovRect(0, 0, 400, 36), parent.get(), 1, VellToolShelf::Options{});
        for (int id : {0, 3, 1, 4, 5, 6, 8, 11, 13, 9}) shelf->addTool(id);
        VellSceneView& view = makeView(camera);
        // The tests rely on the link in both directions: a letter typed in the view changes the
        // shelf's tool, and a tool selected on the shelf shows in view.currentTool().
        view.setToolShelf(shelf.get());
        view.setHasTopMenu(true);
        shelf->addView(&view);
        // Object mode with Scale is where each test starts, and the manipulator reports it as mode
        // 0 and tool 6. Expected values further down count on it wherever a test selects nothing
        // else.
        shelf->selectMode(kModeObject);
        shelf->selectTool(kScale, -1, true);
        ovSetFocus(&view);
        return view;
    }
    // Sets the position and nothing more, so modifiers held during a mouse gesture come from the
    // injected keys.
    static ovEvent mouse(int x, int y) {
        ovEvent event;
        event.position = ovPoint(x, y);
        return event;
    }
    // Alt and Shift have no parameter; a test that needs them sets the fields on the returned
    // event.
    static ovEvent keyEvent(int key, bool control = false) {
        ovEvent event;
        event.key = key;
        event.control = control;
        return event;
    }
    static void hold(std::initializer_list<int> keys, bool down) {
        for (int vk : keys) kw::injectKey(vk, down);
    }

    // Owned by the fixture, because the view receives no more than a raw pointer through
    // setToolShelf.
    std::unique_ptr<VellToolShelf> shelf;
    CameraX* front = nullptr;
    CameraX* persp = nullptr;
};

// One set of keys held along with Space, and the tool it must lend. The view and the manipulator
// number their tools differently, so both are given: kTrack goes with 2, kTumble with 0, kDolly
// with 3 and kRoll with 1.
struct NavigationCase {
    const char* camera;
    bool alt, ctrl;
    int viewTool, manipulatorTool;
};

TEST_F(SceneViewInputTest, SpaceWithAltAndCtrlDragsTheCameraAndGivesTheToolBack) {
    // With |CamAlt1, Space alone tracks, Alt makes it tumble, Ctrl dolly, and both together roll.
    // The orthographic front camera is not turned: Space with Alt still tracks, and adding Ctrl
    // dollies.
    const NavigationCase cases[] = {
        {"|CamAlt1", false, false, kTrack, 2}, {"|CamAlt1", true, false, kTumble, 0},
        {"|CamAlt1", false, true, kDolly, 3},  {"|CamAlt1", true, true, kRoll, 1},
        {"|CamFront", true, false, kTrack, 2}, {"|CamFront", true, true, kDolly, 3},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(std::string(c.camera) + (c.alt ? " alt" : "") + (c.ctrl ? " ctrl" : ""));
        VellSceneView& view = shelfView(c.camera);
        view.onMouseEnter(nullptr);
        // These two are the premise of the test. If the manipulator did not start in object mode
        // with Scale, finding 0 and 6 after the release would not show that anything was given
        // back.
        ASSERT_EQ(view.manipulator()->mode(), 0) << "object mode";
        ASSERT_EQ(view.manipulator()->tool(), 6) << "scale";
        std::vector<int> held = {VK_SPACE};
        if (c.alt) held.push_back(VK_MENU);
        if (c.ctrl) held.push_back(VK_CONTROL);
        // The keys go down before onModifierKeys, which takes no arguments and so has to find them
        // already held. The release below keeps the same order: keys up first, then the call.
        for (int vk : held) kw::injectKey(vk, true);
        view.onModifierKeys();
        ovEvent press = mouse(10, 10);
        view.onMouseDown(press);
        EXPECT_EQ(view.currentTool(), c.viewTool);
        EXPECT_EQ(view.manipulator()->gestureMode(), 2) << "the camera moves";
        EXPECT_EQ(view.manipulator()->gestureTool(), c.manipulatorTool);
        // Twenty pixels both ways is well past the drag threshold, so this one move must reach the
        // manipulator as exactly one drag.
        ovEvent move = mouse(30, 30);
        view.onMouseMove(move);
        EXPECT_EQ(view.manipulator()->gestureDrags(), 1);
        view.onMouseUp(move);
        // The mouse button is up before the keys are. The tool is checked only after the second
        // onModifierKeys, the call that has to end the override.
        for (int vk : held) kw::injectKey(vk, false);
        view.onModifierKeys();
        EXPECT_EQ(view.manipulator()->mode(), 0);
        EXPECT_EQ(view.manipulator()->tool(), 6);
        EXPECT_EQ(view.currentTool(), kScale) << "the shelf's tool is back";
        EXPECT_FALSE(view.inputState().navigationOverride);
        views.clear();
    }
}

TEST_F(SceneViewInputTest, OnlyTheMainCameraRecordsANavigationIntoThePose) {
    for (const char* camera : {"dflt_cam", "|CamAlt1"}) {
        int recorded = 0;
        // The lambda refers to the counter of this pass, so it is installed anew for each camera.
        context.input.recordPoseEdit = [&](bool) { ++recorded; };
        orbitCamera(camera);
        VellSceneView& view = shelfView(camera);
        kw::injectKey(VK_SPACE, true);
        // Press and release share one point and onModifierKeys is not called: the press has to
        // notice the held Space by itself, and a navigation without any movement still counts as
        // one record for dflt_cam.
        ovEvent press = mouse(5, 5);
        view.onMouseDown(press);
        view.onMouseUp(press);
        kw::injectKey(VK_SPACE, false);
        EXPECT_EQ(recorded, std::string(camera) == "dflt_cam" ? 1 : 0) << camera;
        views.clear();
    }
}

// The 3D Preview's Zoom has no sub-tool: Alt's release still gives Zoom back.
TEST_F(SceneViewInputTest, AltTurnsZoomIntoZoomOutWhileHeld) {
    VellSceneView& view = shelfView("|CamAlt1");
    // Replaces the Scale that shelfView selected, so the tool to come back after Alt is Zoom.
    shelf->selectTool(kZoom, -1, true);
    ASSERT_EQ(view.currentTool(), kZoom);
    parent->show();
    shelf->show();
    kw::injectKey(VK_MENU, true);
    view.onModifierKeys();
    EXPECT_EQ(view.currentTool(), kZoomOut);
    // The cursor is checked beside the tool, 765 for ZoomOut and 764 for Zoom, so a tool that
    // changed without its cursor would fail here.
    EXPECT_EQ(shownCursorResource(), 765);
    kw::injectKey(VK_MENU, false);
    view.onModifierKeys();
    EXPECT_EQ(view.currentTool(), kZoom);
    EXPECT_EQ(shownCursorResource(), 764);
}

TEST_F(SceneViewInputTest, ADragStartsOnlyPastFivePixelsBothWays) {
    VellSceneView& view = shelfView("|CamAlt1");
    // Each row is a horizontal and a vertical distance and whether a drag must start. Both
    // distances have to exceed five: (6, 3) falls short vertically, (5, 5) sits on the limit and
    // does not count, (6, 6) starts. The last row shows that the sign does not matter.
    const int moves[][3] = {{6, 3, 0}, {3, 6, 0}, {5, 5, 0}, {6, 6, 1}, {-6, -7, 1}};
    for (const auto& m : moves) {
        ovEvent press = mouse(20, 20);
        view.onMouseDown(press);
        ovEvent move = mouse(20 + m[0], 20 + m[1]);
        view.onMouseMove(move);
        EXPECT_EQ(view.inputState().dragStarted, m[2] == 1) << m[0] << ',' << m[1];
        // Ends the gesture, so the next row is measured from its own press.
        view.onMouseUp(move);
    }
}

TEST_F(SceneViewInputTest, LettersSelectToolsAndModesAndCtrlGoesToTheParent) {
    VellSceneView& view = shelfView("|CamAlt1");
    // The order of the rows matters, because the shelf keeps its state from one key to the next.
    // The tool letters leave object mode alone. The mode letters 'c', 'L' and 'o' leave the tool
    // alone and so expect the Zoom that 'Z' selected just before. Upper and lower case are mixed
    // since both must work.
    const int keys[][3] = {{'t', kTumble, kModeObject}, {'R', kRoll, kModeObject},  {'m', kTrack, kModeObject},
                           {'D', kDolly, kModeObject},  {'s', kScale, kModeObject}, {'v', kArrow, kModeObject},
                           {'Z', kZoom, kModeObject},   {'c', kZoom, kModeCamera},  {'L', kZoom, kModeLight},
                           {'o', kZoom, kModeObject}};
    for (const auto& k : keys) {
        ovEvent event = keyEvent(k[0]);
        EXPECT_TRUE(view.onKeyDown(event)) << char(k[0]);
        EXPECT_EQ(shelf->currentTool(), k[1]) << char(k[0]);
        EXPECT_EQ(shelf->currentMode(), k[2]) << char(k[0]);
        EXPECT_EQ(view.currentTool(), k[1]) << char(k[0]);
    }
    // The shelf still has Zoom from the rows above. Had the view taken this 't' as a tool letter,
    // the shelf would now show Tumble.
    ovEvent ctrlT = keyEvent('t', true);
    view.onKeyDown(ctrlT);
    EXPECT_EQ(shelf->currentTool(), kZoom) << "Ctrl with a letter is the frame window's shortcut";
    // A letter that selects nothing is reported as unhandled by returning false.
    ovEvent other = keyEvent('q');
    EXPECT_FALSE(view.onKeyDown(other));
}

TEST_F(SceneViewInputTest, BackspaceDeletesThroughTheObjectControlsUnlessAltIsHeld) {
    int deletes = 0;
    // The callback claims the key by returning true, and onKeyDown has to pass that on. Keys 8 and
    // 1046 both end here; with Alt held, key 8 must return false and leave the count at 2.
    context.input.deleteKey = [&](bool) {
        ++deletes;
        return true;
    };
    VellSceneView& view = shelfView("|CamAlt1");
    ovEvent backspace = keyEvent(8);
    EXPECT_TRUE(view.onKeyDown(backspace));
    ovEvent del = keyEvent(1046);
    EXPECT_TRUE(view.onKeyDown(del));
    ovEvent altBackspace = keyEvent(8);
    altBackspace.alt = true;
    EXPECT_FALSE(view.onKeyDown(altBackspace));
    EXPECT_EQ(deletes, 2);
}

TEST_F(SceneViewInputTest, ArrowKeysStepTheManipulatorAndRecordTheStep) {
    std::vector<bool> steps;
    // Keeping the argument of each call checks two things at once: four arrow keys give four
    // records, and each is marked as a key step.
    context.input.recordPoseEdit = [&](bool keyStep) { steps.push_back(keyStep); };
    VellSceneView& view = shelfView("|CamAlt1");
    for (int key : {1037, 1038, 1039, 1040}) {
        ovEvent event = keyEvent(key);
        view.onKeyDown(event);
    }
    EXPECT_EQ(view.manipulator()->keySteps(), 4);
    EXPECT_EQ(steps, std::vector<bool>(4, true));
}

TEST_F(SceneViewInputTest, UpperCaseFFramesEverythingAndLowerCaseTheSelection) {
    twoSquares();
    VellSceneView& view = shelfView("|CamTop");
    DynArray<AString> names;
    for (const char* name : {"Red", "Green"}) names.append(AString::fromCString(name));
    view.setObjects(names, false);
    // Red and Green are both in the view, but only Green is selected, which is what sets the two
    // keys apart.
    scene.selectOnly(scene.findMember("Green"), false);
    ovEvent selected = keyEvent('f');
    view.onKeyDown(selected);
    EXPECT_NEAR(top->target().x, -22, 1.0) << "the green square alone";
    EXPECT_NEAR(top->target().y, 12, 1.0);
    // This must follow 'f'. The camera then aims near x = -22, so a target beyond -20 proves that
    // 'F' moved it towards the red square at the origin.
    ovEvent all = keyEvent('F');
    view.onKeyDown(all);
    EXPECT_GT(top->target().x, -20) << "both squares";
    EXPECT_LT(top->target().y, 12);
}

// The first drag of a selected object outside the set mode warns once about tweaks and takes the drag back.
TEST_F(SceneViewInputTest, TheFirstObjectDragWarnsOfTweaksOnceAndIsTakenBack) {
    int claims = 0;
    // True for the first claim alone: the counter is compared before it goes up. The second drag
    // asks too, is told false and shows no message.
    context.input.claimTweakWarning = [&] { return claims++ == 0; };
    twoSquares();
    scene.selectOnly(scene.findMember("Red"), false);
    VellSceneView& view = shelfView("|CamTop");
    // This point lies on the red square, which is selected. The move to (44, 36) is twelve pixels
    // both ways, enough to start a drag.
    ovEvent press = mouse(32, 24);
    view.onMouseDown(press);
    ovEvent move = mouse(44, 36);
    EXPECT_TRUE(view.onMouseMove(move));
    EXPECT_EQ(view.manipulator()->gestureDrags(), 2) << "a step aside and back";
    EXPECT_FALSE(view.manipulator()->inGesture()) << "the gesture ended as a release";
    EXPECT_FALSE(view.inputState().mouseIsDown);
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match at the very start only, so this tests how the
    // message begins and leaves the rest of its wording free.
    EXPECT_EQ(messages[0].rfind("You are about to Tweak something.", 0), 0u) << messages[0];
    view.onMouseMove(move);
    EXPECT_EQ(claims, 1) << "a move after the release asks nothing";
    // A new press starts a new count of drags: the first gesture ended with 2, this one shows 1.
    view.onMouseDown(press);
    view.onMouseMove(move);
    EXPECT_EQ(view.manipulator()->gestureDrags(), 1) << "the next drag goes on";
    view.onMouseUp(move);
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(messages.size(), 1u) << "shown once";
}

TEST_F(SceneViewInputTest, NoTweakWarningInSetModeWithoutASelectionOrForCameraAndZoom) {
    struct Case {
        const char* name;
        bool setMode, selected;
        int mode, tool;
    };
    // Each row departs in one respect from the drag that does warn, which is outside the set mode,
    // with a selection, in object mode and with Scale.
    const Case cases[] = {{"set mode", true, true, kModeObject, kScale},
                          {"no selection", false, false, kModeObject, kScale},
                          {"camera mode", false, true, kModeCamera, kScale},
                          {"zoom", false, true, kModeObject, kZoom}};
    twoSquares();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int claims = 0;
        // Answers true whenever asked, so a wrong question would show up both in the count and as
        // a message.
        context.input.claimTweakWarning = [&] { return ++claims > 0; };
        context.trackSetMode = c.setMode;
        if (c.selected)
            scene.selectOnly(scene.findMember("Red"), false);
        else
            scene.clearSelection(false);
        VellSceneView& view = shelfView("|CamTop");
        shelf->selectMode(c.mode);
        shelf->selectTool(c.tool, -1, true);
        ovEvent press = mouse(32, 24);
        view.onMouseDown(press);
        ovEvent move = mouse(44, 36);
        view.onMouseMove(move);
        EXPECT_EQ(claims, 0);
        // The gesture is still open, so the drag was not taken back as a warned one would be.
        EXPECT_TRUE(view.manipulator()->inGesture());
        view.onMouseUp(move);
        EXPECT_TRUE(messages.empty());
        views.clear();
    }
}

TEST_F(SceneViewInputTest, AltHomeTakesTheTimelineToTheStartAndAltArrowsStepSegments) {
    std::vector<bool> starts;
    std::vector<std::pair<bool, bool>> steps;
    context.input.timelineToStart = [&](bool workArea) { starts.push_back(workArea); };
    context.input.stepSegment = [&](bool next, bool extend) { steps.emplace_back(next, extend); };
    VellSceneView& view = shelfView("|CamAlt1");
    struct Key {
        int key;
        bool alt, shift;
    };
    // The first three keys are Home: plain, with Alt, and with Alt and Shift. The other four are
    // the arrows with Alt, where Shift sets the extend argument, so 1038 with Shift gives {false,
    // true}. The view returns true for each of them, even for the plain Home that moves nothing.
    for (const Key& k : {Key{1036, false, false}, Key{1036, true, false}, Key{1036, true, true}, Key{1037, true, false},
                         Key{1038, true, true}, Key{1039, true, false}, Key{1040, true, true}}) {
        ovEvent event = keyEvent(k.key);
        event.alt = k.alt;
        event.shift = k.shift;
        EXPECT_TRUE(view.onKeyDown(event)) << k.key;
    }
    EXPECT_EQ(starts, (std::vector<bool>{false, true})) << "plain Home does nothing; Shift means the work area";
    const std::vector<std::pair<bool, bool>> expected = {{false, false}, {false, true}, {true, false}, {true, true}};
    EXPECT_EQ(steps, expected) << "Left and Up step back, Right and Down on";
    EXPECT_EQ(view.manipulator()->keySteps(), 0) << "Alt arrows leave the objects where they are";
    // With tool input off, the same two Alt keys must reach neither callback, so the counts stay
    // at 2 and 4.
    view.setToolInputEnabled(false);
    ovEvent home = keyEvent(1036);
    home.alt = true;
    view.onKeyDown(home);
    ovEvent left = keyEvent(1037);
    left.alt = true;
    view.onKeyDown(left);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(steps.size(), 4u);
}

// A double click edits the text of what lies under it; a fragment stands for the object it broke from.
TEST_F(SceneViewInputTest, ADoubleClickEditsTheObjectUnderItUnlessZoomingOrInLightMode) {
    std::vector<std::string> edited;
    context.input.editTextOfObject = [&](Object* object) {
        edited.emplace_back(object->name());
        return true;
    };
    twoSquares();
    auto* green = static_cast<Object*>(scene.findMember("Green"));
    // Makes Green a fragment whose parent is Red, so a click on Green at (19, 19) must report Red.
    green->setParentByName("Red");
    green->setObjectFlag(kObjectIsFragment, true);
    VellSceneView& view = shelfView("|CamTop");
    struct Click {
        int x, y;
        int mode, tool;
        const char* expected;
    };
    // (60, 44) hits neither square. The last three rows click on Red again: Zoom and light mode
    // suppress the edit, while camera mode with Tumble does not.
    const Click clicks[] = {{32, 24, kModeObject, kScale, "Red"},   {19, 19, kModeObject, kScale, "Red"},
                            {60, 44, kModeObject, kScale, nullptr}, {32, 24, kModeObject, kZoom, nullptr},
                            {32, 24, kModeLight, kScale, nullptr},  {32, 24, kModeCamera, kTumble, "Red"}};
    for (const Click& c : clicks) {
        edited.clear();
        shelf->selectMode(c.mode);
        shelf->selectTool(c.tool, -1, true);
        ovEvent at = mouse(c.x, c.y);
        // A full click comes before the double click, as it does with a real mouse. Afterwards no
        // gesture may be left open.
        view.onMouseDown(at);
        view.onMouseUp(at);
        // The view returns true even where nothing is edited.
        EXPECT_TRUE(view.onDoubleClick(at));
        EXPECT_EQ(edited, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << c.x << ',' << c.y << " mode " << c.mode << " tool " << c.tool;
        EXPECT_FALSE(view.manipulator()->inGesture());
    }
    // The last row left a mode and tool that did edit at this very point, so an empty list now can
    // only come from the disabled tool input.
    view.setToolInputEnabled(false);
    edited.clear();
    ovEvent at = mouse(32, 24);
    view.onDoubleClick(at);
    EXPECT_TRUE(edited.empty());
}

TEST_F(SceneViewInputTest, DroppedSwatchesReachTheirManagerAndOthersAreRefused) {
    std::vector<int> applied;
    context.input.applySwatch = [&](VellSceneView&, const SwatchDragPayload& s, const ovPoint&, bool) {
        // Accepts material swatches only, so dropApplied() must hand back the callback's answer
        // and not merely report that a drop took place.
        applied.push_back(s.kind);
        return s.kind == kDraggedMaterial;
    };
    VellSceneView& view = shelfView("|CamAlt1");
    const int style = 1;
    // The columns are the swatch's kind, the view's dropKind, and the width and height of the drop
    // marker. Kind and dropKind are separate numberings: the three kinds are 1, 3 and 4, as the
    // check on applied shows, while dropKind runs 1, 2, 3.
    const int cases[][4] = {
        {kDraggedMaterial, 1, 60, 60}, {kDraggedObjectStyle, 2, 74, 83}, {kDraggedLightingStyle, 3, 120, 83}};
    for (const auto& c : cases) {
        DraggedSwatch swatch(parent.get(), c[0], &style);
        ovEvent at = mouse(7, 9);
        ASSERT_TRUE(view.dragEnter(&swatch, at)) << c[0];
        EXPECT_EQ(view.inputState().dropKind, c[1]);
        EXPECT_EQ(view.inputState().dropMarkerWidth, c[2]);
        EXPECT_EQ(view.inputState().dropMarkerHeight, c[3]);
        view.drop(&swatch, at);
        EXPECT_EQ(view.dropApplied(), c[0] == kDraggedMaterial);
        // An x of -1 means no drop point. It is reset after a refused drop as well as after an
        // accepted one.
        EXPECT_EQ(view.inputState().dropPoint.x(), -1);
    }
    EXPECT_EQ(applied, (std::vector<int>{1, 3, 4}));
    DraggedSwatch empty(parent.get(), kDraggedLightingStyle, nullptr);
    ovEvent at = mouse(1, 1);
    EXPECT_FALSE(view.dragEnter(&empty, at)) << "an empty swatch";
    ovDragCtl plain(ovRect(0, 0, 10, 10), parent.get(), "plain", 4, 1);
    EXPECT_FALSE(view.dragEnter(&plain, at)) << "not a swatch";
    // Dropped although it was refused on entering: the view must check again, and applied stays at
    // three.
    view.drop(&plain, at);
    EXPECT_EQ(applied.size(), 3u);
}

} // namespace
