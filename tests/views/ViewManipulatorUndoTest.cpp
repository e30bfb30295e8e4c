// Gestures on a saved title: each kind records one undo step, and undoing it gives back the project text byte
// for byte; a camera drag on the main camera lands in the camera track's pose and comes back with the project.
#include <gtest/gtest.h>

#include <memory>

#include "../document/UndoTestScene.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/Object.h"
#include "shading/Camera.h"
#include "views/ViewManipulator.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

// One row of the gesture table. The mode and tool go unchanged to setMode and setTool, ctrl goes
// to the press and to each move, and the name is used only in failure messages.
struct Gesture {
    const char* name;
    int mode, tool;
    bool ctrl;
};

// Each test starts from a fresh title scene with a track manager attached and a manipulator on the
// camera "Cam". The camera and scene pointers are borrowed from the manager, so they must not be
// used after it is gone.
class ManipulatorUndo : public ::testing::Test {
protected:
    void SetUp() override {
        manager = titleSceneManager();
        manager->setTrackManager(&tracks);
        scene = manager->currentScene();
        // Twenty steps leave room for all ten gestures of the table even if none were undone, so a
        // full undo list cannot hide a new step.
        setUndoCapacity(scene, 20);
        // The scene's timing block exists before the first gesture, as in every scene the program opens.
        tracks.setCurrentTime(0.0, true);
        auto* cam = dynamic_cast<Camera*>(scene->findCamera("Cam"));
        // A fatal failure here ends SetUp and skips the test body, so no test runs with a null
        // manipulator; TearDown still runs.
        ASSERT_NE(cam, nullptr);
        cam->setMode(Camera::kOrbit);
        cam->setDistance(500.0);
        display.viewWidth = display.frameWidth = kWidth;
        display.viewHeight = display.frameHeight = kHeight;
        manipulator = std::make_unique<ViewManipulator>(&display, cam, ovRect(0, 0, kWidth, kHeight), false);
    }
    // Members are destroyed in reverse order of declaration, so the manager goes before the
    // tracks. It is detached first, so that its end does not involve them.
    void TearDown() override { manager->setTrackManager(nullptr); }
    int undoSteps() {
        int position = 0;
        undoPositionAndCount(scene, &position, nullptr);
        return position;
    }
    void drag(const Gesture& g) {
        manipulator->setMode(g.mode);
        manipulator->setTool(g.tool);
        manipulator->press(100, 100, false, g.ctrl, false);
        // The moves run from (104, 97) to (200, 25), inside the 400 by 300 view. With 25 of them,
        // a gesture that recorded a step per move could not pass for one step.
        for (int i = 1; i <= 25; ++i) manipulator->drag(100 + 4 * i, 100 - 3 * i, false, g.ctrl, false, false);
        manipulator->release(false, nullptr, false);
    }

    VellTrackManager tracks;
    std::unique_ptr<VellSceneManager> manager;
    SceneX* scene = nullptr;
    ViewDisplayState display;
    std::unique_ptr<ViewManipulator> manipulator;
};

TEST_F(ManipulatorUndo, EachGestureKindIsOneStepAndUndoGivesTheProjectTextBack) {
    const Gesture gestures[] = {
        {"object tumble", 0, 0, false}, {"object roll", 0, 1, false},  {"object track", 0, 2, false},
        {"object dolly", 0, 3, false},  {"object scale", 0, 6, false}, {"camera tumble", 2, 0, false},
        {"camera roll", 2, 1, false},   {"camera track", 2, 2, false}, {"camera dolly", 2, 3, false},
        {"camera zoom", 2, 4, false},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // The object is looked up anew for each gesture, because the undo before it may have
        // replaced it. Selecting comes before the text is taken, so that only the gesture lies
        // between the two texts.
        scene->selectOnly(scene->findObject("Child"), false);
        const std::string before = projectText(*manager, "before.ova");
        const int steps = undoSteps();
        drag(g);
        EXPECT_EQ(undoSteps(), steps + 1);
        // Without this check a gesture that did nothing would pass the comparison after the undo.
        EXPECT_NE(projectText(*manager, "after.ova"), before) << "the gesture changed the project";
        // A failed undo stops the test, since the next gesture would start from a project that is
        // still changed.
        ASSERT_GE(undoSceneStep(scene), 0);
        EXPECT_EQ(firstDifference(projectText(*manager, "undone.ova"), before), "");
        // The undone members may be new ones: the view finds its camera again by name.
        manipulator->attach(scene->findCamera("Cam"), ViewportRect(0, kWidth - 1, kHeight - 1, 0));
    }
}

TEST(ManipulatorCommit, AMainCameraDragIsInThePoseAfterSaveAndReopen) {
    std::string text = titleSceneText(2);
    const std::string camera = "begin CameraX\n name \"dflt_cam\"\n mode \"orbit\"\n distance 400\nend CameraX\n"
                               "begin AnimTrack\n name \"Camera_AnimTrack\"\n trackType \"camera\"\n"
                               " begin AnimPose\n  animVersion \"4.2\"\n  frameStart 0\n  frameEnd 29\n"
                               "  begin AnimElementCache\n   camera \"dflt_cam\"\n  end AnimElementCache\n"
                               " end AnimPose\nend AnimTrack\n";
    // The new camera goes in front of the first one in the text, which makes it the scene's camera
    // 0. The text must already hold a camera: otherwise find answers npos and insert throws.
    text.insert(text.find("begin CameraX"), camera);
    VellTrackManager tracks;
    auto manager = newProjectManager();
    manager->setTrackManager(&tracks);
    ASSERT_EQ(readProjectText(*manager, text), 0);
    SceneX* scene = manager->currentScene();
    auto* cam = dynamic_cast<Camera*>(scene->findCamera("dflt_cam"));
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(scene->cameraAt(0), cam) << "the main camera comes first";
    ViewDisplayState display;
    ViewManipulator manipulator(&display, cam, ovRect(0, 0, kWidth, kHeight), false);
    manipulator.setMode(ViewManipulator::kModeCamera);
    manipulator.setTool(ViewManipulator::kToolTumble);
    manipulator.press(100, 100, false, false, false);
    manipulator.drag(180, 160, false, false, false, false);
    manipulator.release(false, nullptr, false);
    const double lr = cam->tumbleLeftRight(), ud = cam->tumbleUpDown();
    // The angles are set to zero below, so an angle of zero here would make the later comparisons
    // prove nothing.
    ASSERT_NE(lr, 0.0);
    // The time marker moves away and back: the pose, not the camera's own values, places the camera now.
    cam->setTumbleLeftRight(0.0);
    cam->setTumbleUpDown(0.0);
    // Time 0 lies in the pose's range of frames 0 to 29. No text has been written and read yet,
    // hence the narrow tolerance of the next check.
    tracks.setCurrentTime(0.0, true);
    EXPECT_NEAR(cam->tumbleLeftRight(), lr, 1e-9);
    const std::string saved = projectText(*manager, "posed.ova");
    manager->setTrackManager(nullptr);

    // A second manager with its own tracks ensures that only the saved text carries the pose over.
    VellTrackManager reopenedTracks;
    auto reopened = newProjectManager();
    reopened->setTrackManager(&reopenedTracks);
    ASSERT_EQ(readProjectText(*reopened, saved, nullptr, "reopened.ova"), 0);
    auto* again = dynamic_cast<Camera*>(reopened->currentScene()->findCamera("dflt_cam"));
    ASSERT_NE(again, nullptr);
    // The camera was saved with the angles already put back, so its own values are cleared again
    // to show that the pose supplies them.
    again->setTumbleLeftRight(0.0);
    again->setTumbleUpDown(0.0);
    reopenedTracks.setCurrentTime(0.0, true);
    // The project keeps camera angles to four decimals.
    EXPECT_NEAR(again->tumbleLeftRight(), lr, 1e-4);
    EXPECT_NEAR(again->tumbleUpDown(), ud, 1e-4);
    reopened->setTrackManager(nullptr);
}

} // namespace
