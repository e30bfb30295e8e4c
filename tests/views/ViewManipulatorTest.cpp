// The manipulator's gestures beyond their arithmetic: a drag depends only on its press and current point, each
// gesture records one undo step before its first change and none when it changes nothing, a collapsed pane
// changes nothing, a locked main camera and a track-locked object refuse with a beep, and the 3D preview's
// group editing gives the user's selection back after the drag.
#include <cmath>
#include <cstring>
#include <vector>

#include "ManipulatorFixture.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "foundation/Bounds3.h"
#include "foundation/BusyCursor.h"

using manipulatortest::ManipulatorFixture;

namespace {

int beeps = 0;
void countBeep() {
    ++beeps;
}

class ManipulatorTest : public ManipulatorFixture {
protected:
    void SetUp() override {
        ManipulatorFixture::SetUp();
        camera->setMode(Camera::kOrbit);
        camera->setDistance(100.0);
        camera->setTumbleLeftRight(15.0);
        camera->setTumbleUpDown(-10.0);
        a = square("A", 20.0, Vector3(0, 0, 0));
        b = square("B", 10.0, Vector3(30, 10, -5));
        a->transform().setRotate(Vector3(10, 20, 30));
        setUndoCapacity(&scene, 50);
        beeps = 0;
        installBeepHook(countBeep);
    }
    void TearDown() override {
        installBeepHook(nullptr);
        if (tracks) setApplicationTrackManager(nullptr);
        ManipulatorFixture::TearDown();
    }
    void withTracks() {
        tracks = std::make_unique<VellTrackManager>();
        tracks->setSceneSource([this] { return &scene; });
        tracks->attachScene(&scene);
    }
    int undoSteps() {
        int position = 0;
        undoPositionAndCount(&scene, &position, nullptr);
        return position;
    }
    std::vector<double> placements() {
        std::vector<double> values;
        for (ObjectP* object : {a, b}) {
            const Matrix4& m = object->worldMatrix();
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) values.push_back(m.m[r][c]);
        }
        const Vector3 cam[] = {camera->eye(), camera->target()};
        for (const Vector3& v : cam) values.insert(values.end(), {v.x, v.y, v.z});
        values.insert(values.end(), {camera->distance(), camera->tumbleLeftRight(), camera->tumbleUpDown(),
                                     camera->roll(), camera->orthoWidth()});
        return values;
    }
    static bool bitwiseEqual(const std::vector<double>& x, const std::vector<double>& y) {
        return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
    }
    static bool allFinite(const std::vector<double>& values) {
        for (double v : values)
            if (!std::isfinite(v)) return false;
        return true;
    }

    ObjectP* a = nullptr;
    ObjectP* b = nullptr;
    std::unique_ptr<VellTrackManager> tracks;
};

struct ToolCase {
    const char* name;
    int mode, tool;
    bool ctrl;
};

const ToolCase kTools[] = {
    {"object tumble", 0, 0, false}, {"object roll", 0, 1, false},      {"object track", 0, 2, false},
    {"object dolly", 0, 3, false},  {"object scale", 0, 6, false},     {"object scale z", 0, 6, true},
    {"camera tumble", 2, 0, false}, {"camera roll", 2, 1, false},      {"camera track", 2, 2, false},
    {"camera dolly", 2, 3, false},  {"camera swap dolly", 2, 2, true},
};

// The end point reached in one event and through 50 wandering ones leaves the same bits.
TEST_F(ManipulatorTest, ADragDependsOnlyOnItsPressAndCurrentPoint) {
    select(a);
    select(b);
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.name);
        const std::vector<double> start = placements();
        const Matrix4 startA = a->transform().matrix(), startB = b->transform().matrix();
        const Vector3 eye = camera->eye(), target = camera->target();
        const double distance = camera->distance(), lr = camera->tumbleLeftRight(), ud = camera->tumbleUpDown();
        const double roll = camera->roll(), width = camera->orthoWidth();
        auto restore = [&] {
            a->transform().setMatrix(startA);
            b->transform().setMatrix(startB);
            camera->setEye(eye);
            camera->setTarget(target);
            camera->setDistance(distance);
            camera->setTumbleLeftRight(lr);
            camera->setTumbleUpDown(ud);
            camera->setRoll(roll);
            camera->setOrthoWidth(width);
        };
        manipulator->setMode(c.mode);
        manipulator->setTool(c.tool);
        manipulator->press(120, 90, false, c.ctrl, false);
        manipulator->drag(310, 260, false, c.ctrl, false, false);
        const std::vector<double> once = placements();
        manipulator->release(false, nullptr, false);
        EXPECT_FALSE(bitwiseEqual(once, start)) << "the gesture changes something";
        restore();
        manipulator->press(120, 90, false, c.ctrl, false);
        for (int i = 1; i < 50; ++i)
            manipulator->drag(120 + 7 * i % 300, 90 + 13 * i % 250, false, c.ctrl, false, false);
        manipulator->drag(310, 260, false, c.ctrl, false, false);
        EXPECT_TRUE(bitwiseEqual(placements(), once));
        manipulator->release(false, nullptr, false);
        restore();
    }
}

TEST_F(ManipulatorTest, EachGestureRecordsOneUndoStepAndAShakyClickNone) {
    withTracks();
    select(a);
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.name);
        manipulator->setMode(c.mode);
        manipulator->setTool(c.tool);
        const int before = undoSteps();
        // A shaky click: many events, none away from the press point.
        manipulator->press(200, 150, false, c.ctrl, false);
        for (int i = 0; i < 20; ++i) manipulator->drag(200, 150, false, c.ctrl, false, false);
        manipulator->release(false, nullptr, false);
        EXPECT_EQ(undoSteps(), before) << "a click records nothing";
        manipulator->press(200, 150, false, c.ctrl, false);
        for (int i = 1; i <= 20; ++i) manipulator->drag(200 + i, 150 - i, false, c.ctrl, false, false);
        manipulator->release(false, nullptr, false);
        EXPECT_EQ(undoSteps(), before + 1) << "one step for the whole drag";
    }
    // Arrow keys: each step is a gesture of its own.
    scene.selectOnly(a, false);
    manipulator->setMode(0);
    manipulator->setTool(2);
    const int before = undoSteps();
    for (int direction = 0; direction < 4; ++direction) manipulator->keyStep(direction, false);
    EXPECT_EQ(undoSteps(), before + 4);
}

TEST_F(ManipulatorTest, AGestureThatChangesNothingRecordsNothing) {
    withTracks();
    const int before = undoSteps();
    const std::vector<double> start = placements();
    // Objects with nothing selected.
    manipulator->setMode(0);
    gesture(100, 100, 200, 200, 10);
    // A camera that keeps its own placement turns by no tool.
    camera->setMode(Camera::kTransform);
    manipulator->setMode(2);
    manipulator->setTool(0);
    gesture(100, 100, 200, 200, 10);
    // The rubber band and the zoom tool change nothing while dragging.
    manipulator->setTool(5);
    manipulator->press(100, 100, false, false, false);
    EXPECT_TRUE(manipulator->drag(150, 150, false, false, false, false)) << "the band leaves the drag to the view";
    manipulator->release(false, nullptr, false);
    EXPECT_EQ(undoSteps(), before);
    EXPECT_TRUE(bitwiseEqual(placements(), start));
}

// A pane collapsed to one pixel has no span to divide a drag by: nothing changes and nothing turns NaN.
TEST_F(ManipulatorTest, AOnePixelViewportChangesNothing) {
    select(a);
    select(b);
    const std::vector<double> start = placements();
    const int before = undoSteps();
    for (const ViewportRect& pane : {ViewportRect(0, 0, 299, 0), ViewportRect(0, 399, 0, 0)}) {
        manipulator->attach(camera, pane);
        for (const ToolCase& c : kTools) {
            SCOPED_TRACE(c.name);
            manipulator->setMode(c.mode);
            manipulator->setTool(c.tool);
            manipulator->press(0, 0, false, c.ctrl, false);
            manipulator->drag(40, 30, false, c.ctrl, false, false);
            manipulator->release(false, nullptr, false);
        }
        // The rubber band keeps the selection as it was.
        manipulator->setMode(0);
        manipulator->setTool(5);
        gesture(0, 0, 40, 30);
        EXPECT_EQ(scene.selectionCount(), 2);
    }
    EXPECT_TRUE(allFinite(placements()));
    EXPECT_TRUE(bitwiseEqual(placements(), start));
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(ManipulatorTest, ALockedMainCameraBeepsAndStays) {
    withTracks();
    DynArray<SceneMember*> members;
    members.append(camera);
    AnimTrack* track = tracks->addTrack("Camera", members, AnimTrack::kCameraTrack, VellTrackManager::NewTrack{});
    ASSERT_NE(track, nullptr);
    track->setLock(AnimTrack::kOn);
    const std::vector<double> start = placements();
    const int before = undoSteps();
    manipulator->setMode(2);
    for (int tool : {0, 2, 3}) {
        manipulator->setTool(tool);
        beeps = 0;
        gesture(100, 100, 220, 180, 5);
        EXPECT_GE(beeps, 1) << "tool " << tool;
    }
    EXPECT_TRUE(bitwiseEqual(placements(), start));
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(ManipulatorTest, AClickOnATrackLockedObjectBeepsAndKeepsTheSelection) {
    withTracks();
    camera->setTumbleLeftRight(0.0);
    camera->setTumbleUpDown(0.0);
    camera->setAspect(static_cast<double>(kWidth) / kHeight);
    DynArray<SceneMember*> members;
    members.append(a);
    AnimTrack* track = tracks->addTrack("Letters", members, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
    ASSERT_NE(track, nullptr);
    manipulator->setMode(0);
    manipulator->setTool(2);
    ASSERT_EQ(manipulator->pickAt(250, 200), a) << "the square under the view's centre";
    gesture(250, 200, 250, 200);
    EXPECT_TRUE(a->isSelected()) << "a click selects what it hits";
    scene.selectOnly(b, false);
    track->setLock(AnimTrack::kOn);
    beeps = 0;
    gesture(250, 200, 250, 200);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());
    // A click on nothing clears the selection.
    gesture(10, 10, 10, 10);
    EXPECT_EQ(scene.selectionCount(), 0);
}

// In the 3D preview the selection is the working list while the drag runs and the user's own afterwards.
TEST_F(ManipulatorTest, GroupEditingGivesTheUsersSelectionBackAfterADrag) {
    manipulator->setGroupEditing(true);
    DAGNode* title = a->parent();
    ASSERT_NE(title, nullptr);
    select(title);
    select(a);
    manipulator->setMode(0);
    manipulator->setTool(0);
    manipulator->press(100, 100, false, false, false);
    EXPECT_EQ(scene.selectionCount(), 1) << "the part moves with its selected parent";
    EXPECT_TRUE(title->isSelected());
    manipulator->drag(180, 140, false, false, false, false);
    manipulator->release(false, nullptr, false);
    EXPECT_EQ(scene.selectionCount(), 2);
    EXPECT_TRUE(title->isSelected());
    EXPECT_TRUE(a->isSelected());
}

} // namespace

namespace {

// On the drawing canvases a Zoom drag of more than 10 pixels both ways zooms to its rectangle; 10 in one
// direction is a click, which narrows the view by 0.6 about the clicked point.
TEST_F(ManipulatorTest, AZoomBandNeedsMoreThanTenPixelsBothWays) {
    camera->setTumbleLeftRight(0.0);
    camera->setTumbleUpDown(0.0);
    camera->setProjection(Camera::kOrthographic);
    camera->setOrthoWidth(100.0);
    manipulator->setViewSwitches({true, false});
    manipulator->setMode(ViewManipulator::kModeCamera);
    manipulator->setTool(ViewManipulator::kToolZoom);
    gesture(100, 100, 110, 150, 4);
    EXPECT_DOUBLE_EQ(camera->orthoWidth(), 60.0) << "a click zoom";
    camera->setOrthoWidth(100.0);
    camera->setTarget(Vector3());
    gesture(100, 100, 300, 150, 4);
    // 200 of 500 pixels across a view 100 wide: the band is 40 wide and its height fits inside.
    EXPECT_NEAR(camera->orthoWidth(), 40.0, 1e-9);
    EXPECT_NEAR(camera->target().x, -50.0 + 200.0 * 100.0 / 500.0, 1e-9) << "centred on the band";
    EXPECT_NEAR(camera->target().y, -40.0 + (400.0 - 125.0) * 100.0 / 500.0, 1e-9);
}

// With the band tool a click without movement selects at most the one object under it on a canvas, and
// elsewhere is an ordinary click.
TEST_F(ManipulatorTest, ABandClickSelectsOneObjectAtMost) {
    camera->setTumbleLeftRight(0.0);
    camera->setTumbleUpDown(0.0);
    camera->setAspect(static_cast<double>(kWidth) / kHeight);
    b->transform().setTranslate(Vector3(0, 0, 5));
    manipulator->setMode(ViewManipulator::kModeObjects);
    manipulator->setTool(ViewManipulator::kToolRubberBand);
    for (bool canvas : {true, false}) {
        SCOPED_TRACE(canvas ? "canvas" : "scene view");
        manipulator->setViewSwitches({canvas, false});
        scene.clearSelection(false);
        gesture(250, 200, 250, 200);
        EXPECT_EQ(scene.selectionCount(), 1);
        scene.clearSelection(false);
        gesture(3, 3, 3, 3);
        EXPECT_EQ(scene.selectionCount(), 0) << "nothing under the pointer";
    }
}

} // namespace

namespace {

// Without tracks a selected group scales in depth only, whatever the drag's direction.
TEST_F(ManipulatorTest, AGroupWithoutTracksScalesInDepthOnly) {
    DAGNode* title = a->parent();
    ASSERT_NE(title, nullptr);
    select(title);
    manipulator->setMode(ViewManipulator::kModeObjects);
    manipulator->setTool(ViewManipulator::kToolScale);
    gesture(250, 200, 350, 100);
    const Matrix4& world = title->worldMatrix();
    EXPECT_NEAR(world.row(0).length(), 1.0, 1e-12);
    EXPECT_NEAR(world.row(1).length(), 1.0, 1e-12);
    EXPECT_NEAR(world.row(2).length(), std::exp(0.01 * 200.0 * -100.0 / -400.0), 1e-12);
}

} // namespace

namespace {

// With group selection a band that meets a letter of a numbered group selects the group and names its number.
TEST_F(ManipulatorTest, AGroupSelectingBandTakesTheNumberedGroup) {
    camera->setTumbleLeftRight(0.0);
    camera->setTumbleUpDown(0.0);
    auto* group = new Group(&scene, "|VELL_GROUP3");
    a->setParentByName("|VELL_GROUP3");
    manipulator->setMode(ViewManipulator::kModeObjects);
    manipulator->setTool(ViewManipulator::kToolRubberBand);
    int number = -1;
    manipulator->press(230, 180, false, false, false);
    manipulator->drag(270, 220, false, false, false, false);
    manipulator->release(true, &number, false);
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(group->isSelected());
    EXPECT_FALSE(a->isSelected());
    // A plain click names no group.
    manipulator->press(250, 200, false, false, false);
    manipulator->release(true, &number, false);
    EXPECT_EQ(number, 0);
}

} // namespace

namespace {

// A handheld camera tracks and dollies by the scene's diagonal: the scene follows the pointer, and dragging up
// walks the camera forward.
TEST_F(ManipulatorTest, AHandheldCameraMovesByTheScenesDiagonal) {
    camera->setMode(Camera::kHandheld);
    camera->setTumbleLeftRight(0.0);
    camera->setTumbleUpDown(0.0);
    camera->setEye(Vector3(5, 4, 90));
    const Bounds3 box = scene.bounds();
    const double diagonal = Vector3(box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin).length();
    ASSERT_GT(diagonal, 10.0);
    manipulator->setMode(ViewManipulator::kModeCamera);
    manipulator->setTool(ViewManipulator::kToolTrack);
    gesture(250, 200, 300, 150);
    const double aspect = camera->aspect();
    EXPECT_NEAR(camera->eye().x, 5 - diagonal * 0.52 * 50 / 500, 1e-9);
    EXPECT_NEAR(camera->eye().y, 4 - diagonal / aspect * 0.52 * -50 / -400, 1e-9);
    EXPECT_NEAR(camera->eye().z, 90, 1e-9);
    camera->setEye(Vector3(5, 4, 90));
    manipulator->setTool(ViewManipulator::kToolDolly);
    gesture(250, 200, 250, 150);
    EXPECT_NEAR(camera->eye().z, 90 - diagonal * 0.67 * -50 / -400, 1e-9);
    EXPECT_NEAR(camera->eye().x, 5, 1e-9);
}

} // namespace
