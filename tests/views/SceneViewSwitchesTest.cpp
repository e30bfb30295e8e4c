// The scene view's picture mode ending on a resize or a camera change, the switches its panels set, the bevel
// switches and which edited profiles may be edited, and the overlays the object-editing panels clear.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SceneViewFixture.h"
#include "animation/VellTrackManager.h"
#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovPicture.h"
#include "views/VellToolShelf.h"

using viewtest::SceneViewFixture;

namespace {
class SceneViewSwitchesTest : public SceneViewFixture {};
} // namespace

// Leaving picture mode counts as the mouse entering the view: it becomes the active view and is drawn again.
TEST_F(SceneViewSwitchesTest, AResizeOrANewCameraEndsPictureModeAsAMouseEnter) {
    struct Case {
        const char* what;
        std::function<void(VellSceneView&)> act;
        bool leaves;
    } cases[] = {
        {"resize", [](VellSceneView& v) { v.setBounds(ovRect(0, 0, kWidth, kHeight)); }, true},
        {"other camera", [this](VellSceneView& v) { v.setCameraName(&scene, "|CamFront"); }, true},
        {"missing camera", [this](VellSceneView& v) { v.setCameraName(&scene, "|Nowhere"); }, true},
        {"same camera", [this](VellSceneView& v) { v.setCameraName(&scene, "|CamTop"); }, false},
        {"mouse enter", [](VellSceneView& v) { v.onMouseEnter(nullptr); }, false},
    };
    new CameraX(&scene, "|CamFront");
    for (const Case& c : cases) {
        VellSceneView& view = makeView("|CamTop");
        view.setPictureMode(true);
        view.setOverlayPicture(new ovPicture(4, 4, 32));
        view.setActiveMark(false);
        view.setNeedsRedraw(false);
        c.act(view);
        EXPECT_EQ(view.pictureMode(), !c.leaves) << c.what;
        EXPECT_EQ(view.displayState().isActiveView, c.leaves) << c.what;
        EXPECT_EQ(view.needsRedraw(), c.leaves) << c.what;
        EXPECT_NE(view.overlayPicture(), nullptr) << c.what << ": the next normal paint deletes the picture";
    }
}

TEST_F(SceneViewSwitchesTest, OutsidePictureModeAResizeLeavesTheActiveMarkAlone) {
    VellSceneView& view = makeView("|CamTop");
    view.setActiveMark(false);
    view.setBounds(ovRect(0, 0, kWidth, kHeight));
    EXPECT_FALSE(view.displayState().isActiveView);
    view.onMouseEnter(nullptr);
    EXPECT_TRUE(view.displayState().isActiveView);
    EXPECT_TRUE(view.needsRedraw());
}

// The mouse entering a view takes the keyboard focus, unless a floating palette (another host window than the main
// frame) keeps it or a mouse button is held.
TEST_F(SceneViewSwitchesTest, TheMouseEnteringAViewLeavesTheFocusWithAPaletteOrAHeldButton) {
    std::unique_ptr<ovWindow> palette(toolkittest::makePopup(20, 20, "palette"));
    struct Case {
        const char* what;
        bool mainFrameKnown;
        ovWindow* focused;
        bool buttonHeld;
        bool takesFocus;
    } cases[] = {{"a palette has the focus", true, palette.get(), false, false},
                 {"the main frame has the focus", true, parent.get(), false, true},
                 {"no main frame is known", false, palette.get(), false, true},
                 {"a button is held", true, parent.get(), true, false}};
    for (const Case& c : cases) {
        context.input.mainFrameWindow = c.mainFrameKnown ? std::function<ovWindow*()>([this] { return parent.get(); })
                                                         : std::function<ovWindow*()>();
        VellSceneView& view = makeView("|CamTop");
        view.setActiveMark(false);
        ovSetFocus(c.focused);
        ASSERT_EQ(ovFocusedWindow(), c.focused) << c.what;
        if (c.buttonHeld) kinemora::win::injectMouseButton(0, true);
        view.onMouseEnter(nullptr);
        if (c.buttonHeld) kinemora::win::injectMouseButton(0, false);
        kinemora::win::dispatchPending();
        EXPECT_EQ(ovFocusedWindow() == &view, c.takesFocus) << c.what;
        EXPECT_EQ(view.displayState().isActiveView, c.takesFocus) << c.what;
        views.clear();
    }
}

// Only the hole bevel (entry 1) can be locked, and only while bevels are shown with the hole not editable.
TEST_F(SceneViewSwitchesTest, EditedProfilesAreEditableUnlessTheShownHoleBevelIsLocked) {
    struct Case {
        int index;
        bool bevelMode, holeShown, holeEditable;
        bool editable;
    } cases[] = {
        {1, true, true, false, false}, {1, true, true, true, true},    {1, false, true, false, true},
        {1, true, false, false, true}, {0, true, true, false, true},   {2, true, true, false, true},
        {-1, true, true, false, true}, {0, false, false, false, true},
    };
    VellSceneView& view = makeView("|CamTop");
    for (const Case& c : cases) {
        SceneViewBevelSwitches& s = view.bevelSwitches();
        s.bevelMode = c.bevelMode;
        s.holeShown = c.holeShown;
        s.holeEditable = c.holeEditable;
        EXPECT_EQ(view.isEditedProfileEditable(c.index), c.editable)
            << c.index << " " << c.bevelMode << c.holeShown << c.holeEditable;
    }
}

TEST_F(SceneViewSwitchesTest, BevelSwitchesOfAPlainViewAndTheirReset) {
    VellSceneView& view = makeView("|CamTop");
    EXPECT_EQ(view.bevelResizeMark(), 0);
    EXPECT_FALSE(view.splitBevelDisplay());
    view.setSplitBevelDisplay(true);
    view.bevelSwitches().bevelMode = view.bevelSwitches().holeShown = true;
    EXPECT_TRUE(view.splitBevelDisplay());
    EXPECT_FALSE(view.isEditedProfileEditable(1));
    ovEvent event;
    view.onPaint(event);
    EXPECT_TRUE(view.splitBevelDisplay()) << "a paint keeps the switches";
    view.resetDisplayState();
    EXPECT_FALSE(view.splitBevelDisplay()) << "back with the renderer's display state";
    EXPECT_TRUE(view.isEditedProfileEditable(1));
}

// The picture button and the selection switch are only kept: the button belongs to the panel and outlives the view.
TEST_F(SceneViewSwitchesTest, ThePanelsSwitchesAreKeptAndTheButtonOutlivesTheView) {
    ovControl button(ovRect(0, 0, 20, 10), parent.get(), "b", 3);
    VellSceneView& view = makeView("|CamTop");
    EXPECT_EQ(view.pictureButton(), nullptr);
    EXPECT_TRUE(view.selectionEnabled());
    view.setPictureButton(&button);
    view.setSelectionEnabled(false);
    EXPECT_EQ(view.pictureButton(), &button);
    EXPECT_FALSE(view.selectionEnabled());
    view.setNeedsRedraw(false);
    view.noOp();
    EXPECT_FALSE(view.needsRedraw());
    views.clear();
    EXPECT_EQ(button.id(), 3) << "the view never deletes the button";
}

// The object-editing panels show a bare view: every overlay, guide and the floor go off; with keep all stay.
TEST_F(SceneViewSwitchesTest, ClearingTheOverlaysSwitchesOffEveryOverlay) {
    new CameraX(&scene, "dflt_cam");
    VellSceneView& view = makeView("|CamTop");
    auto allOn = [&view] {
        view.setCameraSlot(1);
        view.setShowOverlays(true);
        ViewDisplayState& s = view.displayState();
        s.showFloor = s.showCheckerboard = s.showFrameGuides = s.showPath3D = true;
        s.gridActionSafe = s.gridTitleSafe = s.gridLowerThird = s.gridUpperThird = s.grid12Field = s.grid4x3Inside16x9 =
            true;
    };
    struct Switch {
        const char* name;
        std::function<bool()> on;
    } switches[] = {
        {"main-camera view", [&view] { return view.mainCameraView(); }},
        {"overlays", [&view] { return view.showOverlays(); }},
        {"floor", [&view] { return view.displayState().showFloor; }},
        {"alpha checkers", [&view] { return view.displayState().showCheckerboard; }},
        {"frame guides", [&view] { return view.displayState().showFrameGuides; }},
        {"3D path overlay", [&view] { return view.displayState().showPath3D; }},
        {"action safe", [&view] { return view.displayState().gridActionSafe; }},
        {"title safe", [&view] { return view.displayState().gridTitleSafe; }},
        {"lower third", [&view] { return view.displayState().gridLowerThird; }},
        {"upper third", [&view] { return view.displayState().gridUpperThird; }},
        {"12 field grid", [&view] { return view.displayState().grid12Field; }},
        {"4:3 inside 16:9", [&view] { return view.displayState().grid4x3Inside16x9; }},
    };
    allOn();
    view.clearViewOverlays(true);
    for (const Switch& s : switches) EXPECT_TRUE(s.on()) << s.name << " kept";
    view.clearViewOverlays(false);
    for (const Switch& s : switches) EXPECT_FALSE(s.on()) << s.name << " cleared";
    EXPECT_TRUE(view.showsMainCamera()) << "the main camera's marks are not overlays";
}

namespace {
// Counts the losses it hears of, so that a loss told twice shows.
class FocusCountingView : public VellSceneView {
public:
    using VellSceneView::VellSceneView;
    void onFocusLost() override {
        ++losses;
        VellSceneView::onFocusLost();
    }
    int losses = 0;
};
} // namespace

// A view that loses the focus is no longer the active one and is drawn again, whether the focus goes to another
// native window (told by the focus message) or to a window inside the view (told by the toolkit), once a loss.
TEST_F(SceneViewSwitchesTest, LosingTheFocusClearsTheActiveMarkOnce) {
    FocusCountingView view(context, ovRect(0, 0, kWidth, kHeight), parent.get(), 9, "|CamTop", true);
    VellSceneView& other = makeView("|CamTop");
    ovWindow inside(ovRect(2, 2, 10, 10), &view, "inside", {.windowless = true});
    struct Case {
        const char* what;
        ovWindow* takes;
        int losses;
    } cases[] = {{"another view", &other, 1},
                 {"the parent", parent.get(), 1},
                 {"a window inside", &inside, 1},
                 {"the view itself", &view, 0}};
    for (const Case& c : cases) {
        ovSetFocus(&view);
        ASSERT_EQ(ovFocusedWindow(), &view) << c.what;
        view.losses = 0;
        view.setActiveMark(true);
        view.setNeedsRedraw(false);
        ovSetFocus(c.takes);
        EXPECT_EQ(view.losses, c.losses) << c.what;
        EXPECT_EQ(view.displayState().isActiveView, c.losses == 0) << c.what;
        EXPECT_EQ(view.needsRedraw(), c.losses != 0) << c.what;
    }
    ovSetFocus(parent.get());
}

TEST_F(SceneViewSwitchesTest, TheOverlayChildAndItsMouseFlagAreOnlyKept) {
    ovWindow child(ovRect(0, 0, 8, 8), parent.get(), "child");
    {
        VellSceneView& view = makeView("|CamTop");
        EXPECT_EQ(view.overlayChild(), nullptr);
        EXPECT_FALSE(view.overlayHasMouse());
        view.setOverlayChild(&child);
        view.setOverlayHasMouse(true);
        EXPECT_EQ(view.overlayChild(), &child);
        EXPECT_TRUE(view.overlayHasMouse());
        views.clear();
    }
    EXPECT_STREQ(child.title(), "child") << "the child belongs to the panel";
}

// The view takes its tool from the shelf only when told to; a paint of translucent objects then edits points
// exactly for the point-editing tools.
TEST_F(SceneViewSwitchesTest, ThePaintEditsPointsWithTheToolTakenFromTheShelf) {
    using namespace ToolShelfId;
    VellToolShelf shelf(ovRect(0, 0, 600, 70), parent.get(), 1, VellToolShelf::Options{.showSubTools = true});
    for (int id : {kArrow, kPen, kTumble}) shelf.addTool(id);
    VellSceneView& view = makeView("|CamTop");
    view.setToolShelf(&shelf);
    view.setTranslucentObjects(true);
    shelf.selectTool(kPen, -1, false);
    view.onToolChanged(false, false, false);
    EXPECT_FALSE(view.paintState().showCurvePoints) << "not taken from the shelf";
    struct Case {
        int tool, subTool;
        bool translucent, editsPoints;
    } cases[] = {{kPen, -1, true, true},
                 {kArrow, kPointSelect, true, true},
                 {kArrow, kObjectSelect, true, false},
                 {kTumble, -1, true, false},
                 {kPen, -1, false, false}};
    for (const Case& c : cases) {
        shelf.selectTool(c.tool, c.subTool, false);
        view.onToolChanged(false, true, false);
        view.setTranslucentObjects(c.translucent);
        EXPECT_EQ(view.paintState().showCurvePoints, c.editsPoints) << c.tool << "/" << c.subTool;
    }
}

// A flag that recorded its wind shows the wind of the current frame in the editing views, and only there: a clean
// view, a flag without a recording and another scene's flag show nothing.
TEST_F(SceneViewSwitchesTest, TheEditingViewsShowTheWindTheFlagRecordedForTheFrame) {
    VellTrackManager tracks;
    tracks.setSceneSource([this] { return &scene; });
    tracks.attachScene(&scene);
    tracks.setFrameEnd(100);
    VellFlagUnitManager units;
    tracks.setFlagUnits(&units);
    setApplicationTrackManager(&tracks);
    VellSceneView& editing = makeView("|CamTop");
    editing.setShowOverlays(true);
    VellSceneView& clean = makeView("|CamTop");
    tracks.setCurrentTime(3.0, true);
    EXPECT_FALSE(editing.paintState().showWindInfo) << "no flag";

    FlagUnit unit;
    units.setCurrent(&unit, nullptr);
    tracks.setCurrentTime(4.0, true);
    EXPECT_FALSE(editing.paintState().showWindInfo) << "a flag that recorded nothing";
    for (int i = 0; i < 10; ++i) {
        unit.windSpeedTable.append(2.0 * i);
        unit.windDirectionTable.append(Vector3(0, 0, i));
    }
    tracks.setCurrentTime(5.5, true);
    const ViewDisplayState shown = editing.paintState();
    EXPECT_TRUE(shown.showWindInfo);
    EXPECT_EQ(shown.windSpeed, 10.0);
    EXPECT_EQ(shown.windDirection.z, 5.0);
    EXPECT_FALSE(clean.paintState().showWindInfo) << "a clean view shows no aids";

    SceneX other("other");
    tracks.attachScene(&other);
    tracks.setSceneSource([&other] { return &other; });
    EXPECT_FALSE(editing.paintState().showWindInfo) << "the flag of another scene";
    units.setCurrent(nullptr, nullptr);
    setApplicationTrackManager(nullptr);
    views.clear();
}
