// The 3D Preview's view input as the program wires it, with real X input on a private Xvfb display
// (app_preview_input_on_x11): xdotool presses Alt+Home and Alt with the arrows over the main view and drags an
// object in it, and the timeline, its selected segments and the run's one tweak warning answer. Skipped on other
// back-ends.
#include "tests/app/ObjectManagerFixture.h"
#include "tests/app/TrackSegmentsFixture.h"
#include "tests/views/DispatchUntil.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "panels/Vell3DPanel.h"
#include "panels/VellAnimTimelinePanel.h"
#include "platform/win/WinConstants.h"
#include "tests/toolkit/X11Tools.h"
#include "views/VellSceneView.h"
#include "toolkit/ovEvent.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

#include <string>
#include <vector>

namespace kinds = setup_panels;
namespace kw = kinemora::win;
using viewtest::dispatchUntil;

namespace {

class PreviewInputOnX11 : public ObjectManagerTest {
protected:
    void SetUp() override {
        if (std::string(kw::displayName()) != "x11") GTEST_SKIP() << "needs the X11 back-end";
        ObjectManagerTest::SetUp();
        openPanels();
        VellFrameWindow* setup = app.frameManager()->setupWindow();
        setup->show();
        auto* preview = dynamic_cast<Vell3DPanel*>(app.frameManager()->findPanel(kinds::k3DPreview));
        ASSERT_NE(preview, nullptr);
        view = preview->mainCameraView();
        ASSERT_NE(view, nullptr);
        timeline = dynamic_cast<VellAnimTimelinePanel*>(app.frameManager()->findPanel(kinds::kAnimationTimeline));
        ASSERT_NE(timeline, nullptr);
        // Mapped, with the X keyboard focus: the window the layer shows is the one xdotool finds focused.
        ASSERT_TRUE(dispatchUntil([] { return toolkittest::runTool({"xdotool", "getwindowfocus"}); }));
        RECT r{};
        GetWindowRect(view->nativeHandle(), &r);
        centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ASSERT_TRUE(pointAt(0, 0));
        ovSetFocus(view);
        ASSERT_TRUE(dispatchUntil([&] { return ovFocusedWindow() == view; }));
    }
    void TearDown() override {
        kw::setDialogResponder(nullptr);
        if (view == nullptr) return;
        toolkittest::runTool({"xdotool", "keyup", "alt", "mouseup", "1"});
        kw::dispatchPending();
        ObjectManagerTest::TearDown();
    }
    // The pointer at a point of the view, measured from its centre.
    bool pointAt(int dx, int dy) const {
        return toolkittest::runTool(
            {"xdotool", "mousemove", std::to_string(centre.x + dx), std::to_string(centre.y + dy)});
    }
    // A press dy pixels below the centre, a drag of 30 pixels right and the release, each seen by the view before the
    // next; the press counts as seen once the manipulator's gesture began or the user was told of tweaks (which ends
    // it). Drags soon after one another start apart, or the second press would be a double click.
    void dragAcross(const std::vector<std::string>& told, int dy) {
        const size_t toldBefore = told.size();
        ASSERT_TRUE(pointAt(0, dy));
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mousedown", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return view->manipulator()->inGesture() || told.size() > toldBefore; }))
            << "the press reaches the view";
        ASSERT_TRUE(pointAt(12, dy));
        ASSERT_TRUE(pointAt(30, dy));
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "mouseup", "1"}));
        ASSERT_TRUE(dispatchUntil([&] { return !view->manipulator()->inGesture() && !view->inputState().mouseIsDown; }))
            << "the release reaches the view";
    }

    VellSceneView* view = nullptr;
    VellAnimTimelinePanel* timeline = nullptr;
    POINT centre{};
};

// Home alone leaves the time marker; with Alt it goes to the scene's first frame.
TEST_F(PreviewInputOnX11, AltHomeTakesTheTimelineToTheFirstFrame) {
    const int start = app.setupActions().frameRange().start;
    timeline->setTime(start + 40, false);
    VellToolShelf* shelf = view->toolShelf();
    ASSERT_NE(shelf, nullptr);
    // "t" after Home: once the shelf shows Tumble, Home has been read too.
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "Home", "t"}));
    ASSERT_TRUE(dispatchUntil([&] { return shelf->currentTool() == ToolShelfId::kTumble; }));
    EXPECT_EQ(timeline->shownFrame(), start + 40) << "Home alone";
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "alt+Home"}));
    EXPECT_TRUE(dispatchUntil([&] { return timeline->shownFrame() == start; })) << "frame " << timeline->shownFrame();
}

// Alt+Right moves the selection to the next segment of its row, Alt+Shift+Left extends it back.
TEST_F(PreviewInputOnX11, AltArrowsStepTheSelectedSegment) {
    AnimTrack* track =
        tracksegments::laidOut(app.trackManager(), scene.get(), "Stepped", {{'P', 0, 9}, {'P', 20, 29}, {'T', 10, 19}});
    ASSERT_EQ(track->segmentCount(), 3);
    app.trackManager().selectSegmentControl(track->segment(0), true, false);
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "alt+Right"}));
    EXPECT_TRUE(dispatchUntil([&] { return tracksegments::selectedOf(track) == "1*"; }))
        << tracksegments::selectedOf(track);
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "key", "alt+shift+Left"}));
    EXPECT_TRUE(dispatchUntil([&] { return tracksegments::selectedOf(track) == "0,1*"; }))
        << tracksegments::selectedOf(track);
}

// The first drag of a selected object in object mode tells of tweaks, once in the run; the second drag is not told.
TEST_F(PreviewInputOnX11, TheFirstObjectDragTellsOfTweaksOnce) {
    ObjectP* ball = sphere("ball");
    select({ball});
    app.sceneManager().preferences().alertAboutTweaks = true;
    std::vector<std::string> told;
    kw::setDialogResponder([&told](HWND dialog) {
        char text[2048] = {};
        if (GetDlgItemTextA(dialog, 11, text, sizeof text) == 0) GetDlgItemTextA(dialog, -1, text, sizeof text);
        told.push_back(text);
        EndDialog(dialog, IDOK);
    });
    view->toolShelf()->selectMode(ToolShelfId::kModeObject);
    view->toolShelf()->selectTool(ToolShelfId::kTrack, -1, true);
    dragAcross(told, 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("You are about to Tweak", 0), 0u) << told[0];
    dragAcross(told, 20);
    EXPECT_EQ(told.size(), 1u) << "once in the run";
}

} // namespace
