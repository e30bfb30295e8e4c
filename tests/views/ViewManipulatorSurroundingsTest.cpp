// What a scene view's manipulator shares with the rest of the program: its profile state follows the camera, the
// viewport and the tool, the local-axes switch reaches the scene manager, and a manipulator given no display
// state picks through the renderer's output settings.
#include <gtest/gtest.h>

#include <functional>

#include "SceneViewFixture.h"
#include "views/ProfileViewState.h"
#include "views/ViewManipulator.h"

using viewtest::SceneViewFixture;

namespace {

// The two helpers work as a pair: hoverSomething() gives the profile state a pick that differs
// from the cleared one, and pickCleared() tells whether a later change removed it.
class ManipulatorSurroundingsTest : public SceneViewFixture {
protected:
    // A pick under way on the profile state: a hovered row and parameter on the perimeter side.
    static void hoverSomething(ProfileViewState& profile) {
        profile.dragParameter = 0.5;
        profile.shape = 3;
        profile.side = ProfileViewEdit::kPerimeterSide;
    }
    static bool pickCleared(const ProfileViewState& profile) {
        // The parameter, the row and the side must all be back at their cleared values; a pick
        // dropped only in part counts as still there.
        return profile.hoverParameter() == -1.0 && profile.hoverRow() == -1 &&
               profile.side == ProfileViewEdit::kNeitherSide;
    }
};

} // namespace

TEST_F(ManipulatorSurroundingsTest, TheProfileStateLooksThroughTheViewsCameraAndViewport) {
    VellSceneView& view = makeView("|CamTop");
    // Held by reference so that the last check can compare addresses after the second attach().
    ProfileViewState& profile = *view.manipulator()->profileState();
    EXPECT_EQ(profile.camera(), top);
    view.manipulator()->attach(top, ViewportRect(0, 99, 79, 0));
    EXPECT_EQ(profile.camera(), top);
    EXPECT_EQ(view.manipulator()->profileState(), &profile) << "attached again, not made anew";
}

TEST_F(ManipulatorSurroundingsTest, ToolAndLightModeChangesDropTheProfilePickAndSplitStartsSplitEditing) {
    VellSceneView& view = makeView("|CamTop");
    ViewManipulator& manipulator = *view.manipulator();
    // The lambdas only capture the manipulator; each runs later, in its own round of the loop,
    // after the state has been reset.
    struct Case {
        const char* what;
        std::function<void()> change;
        int editKind;
        bool pickDropped;
    } cases[] = {
        {"Track", [&] { manipulator.setTool(ViewManipulator::kToolTrack); }, ProfileViewState::kEditMarkers, true},
        {"Split", [&] { manipulator.setTool(ViewManipulator::kToolSplit); }, ProfileViewState::kEditSplits, true},
        {"light mode", [&] { manipulator.setMode(ViewManipulator::kModeLight); }, ProfileViewState::kEditMarkers, true},
        {"camera mode", [&] { manipulator.setMode(ViewManipulator::kModeCamera); }, ProfileViewState::kEditMarkers,
         false},
        {"object mode", [&] { manipulator.setMode(ViewManipulator::kModeObjects); }, ProfileViewState::kEditMarkers,
         false},
    };
    for (const Case& c : cases) {
        ProfileViewState& profile = *manipulator.profileState();
        // Edit kind, tool and mode return to the same start each round, so no case depends on the
        // one before. The hover comes last because a tool change drops the pick, which would spoil
        // the setup.
        profile.resetPick(ProfileViewState::kEditMarkers);
        manipulator.setTool(ViewManipulator::kToolScale);
        manipulator.setMode(ViewManipulator::kModeObjects);
        hoverSomething(profile);
        c.change();
        EXPECT_EQ(profile.editKind(), c.editKind) << c.what;
        EXPECT_EQ(pickCleared(profile), c.pickDropped) << c.what;
    }
    EXPECT_EQ(manipulator.tool(), ViewManipulator::kToolScale) << "mode changes other than light keep the tool";
    // Light mode brings its own tool: the Scale left by the last round becomes Tumble.
    manipulator.setMode(ViewManipulator::kModeLight);
    EXPECT_EQ(manipulator.tool(), ViewManipulator::kToolTumble);
}

TEST_F(ManipulatorSurroundingsTest, LocalAxesReachTheSceneManagerForTheOtherViews) {
    VellSceneView& view = makeView("|CamTop");
    // The flag has to start off, or the check after switching it on would prove nothing.
    ASSERT_FALSE(scenes.objectAxisMode());
    view.manipulator()->setLocalAxes(true);
    EXPECT_TRUE(view.manipulator()->localAxes());
    EXPECT_TRUE(scenes.objectAxisMode());
    view.manipulator()->setLocalAxes(false);
    EXPECT_FALSE(scenes.objectAxisMode());
    // Without a scene manager the switch stays the manipulator's own.
    ViewManipulator alone(nullptr, top, ovRect(0, 0, kWidth, kHeight), false);
    // This manipulator was given neither a display state nor surroundings, so its switch has no
    // scene manager to reach and the shared flag stays as the lines above left it.
    alone.setLocalAxes(true);
    EXPECT_TRUE(alone.localAxes());
    EXPECT_FALSE(scenes.objectAxisMode());
}

TEST_F(ManipulatorSurroundingsTest, AManipulatorWithoutADisplayStatePicksThroughTheRenderersOutputSettings) {
    // Puts the square named "Red" under the centre of the view, where both picks below are made.
    twoSquares();
    ViewManipulator manipulator(nullptr, top, ovRect(0, 0, kWidth, kHeight), false);
    // The null first argument leaves it without a display state until surroundings are set.
    EXPECT_EQ(manipulator.displayState(), nullptr);
    EXPECT_EQ(manipulator.pickAt(kWidth / 2, kHeight / 2), nullptr) << "nothing to pick with";
    // Nothing else changes between the two picks at the same pixel, so the hit on "Red" comes from
    // these surroundings.
    manipulator.setSurroundings(ViewManipulator::Surroundings{&scenes, &renderer});
    // Compares addresses: the manipulator uses the renderer's own settings object, not a copy.
    EXPECT_EQ(manipulator.displayState(), &renderer.outputSettings());
    EXPECT_EQ(manipulator.pickAt(kWidth / 2, kHeight / 2), scene.findObject("Red"));
    // A view's own display state is never replaced.
    VellSceneView& view = makeView("|CamTop");
    // A view's manipulator points at the display state its view holds, although the fixture has a
    // renderer with output settings too.
    EXPECT_EQ(view.manipulator()->displayState(), &view.displayState());
}
