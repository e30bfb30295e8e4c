// Turning the preview light by dragging: 360 degrees per window width about the vertical, 180 per height tilted
// and held to 90, one undo step per drag taken at its first move that turns the light; ambient and hidden lights stay; a window one
// pixel wide or high turns nothing; the preview camera follows another camera's direction nine units out.
#include <gtest/gtest.h>

#include <cmath>

#include "document/UndoSteps.h"
#include "scene/Group.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "views/LightingViewState.h"
#include "views/ViewManipulator.h"

namespace {

class LightingViewStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUndoCapacity(&scene, 20);
        light->transform().setRotate(Vector3(10.0, -20.0, 0.0));
        state.setLight(light);
    }
    int undoSteps() {
        int position = 0;
        undoPositionAndCount(&scene, &position, nullptr);
        return position;
    }
    Vector3 turn() { return light->transform().rotate(); }

    SceneX scene{"lit"};
    CameraX* camera = new CameraX(&scene, "dflt_cam");
    LightX* light = new LightX(&scene, "Key");
    LightingViewState state{camera, ViewportRect(0, 399, 299, 0)};
};

TEST_F(LightingViewStateTest, AcrossTheWindowTurnsThreeHundredSixtyAndTiltsAtMostNinety) {
    state.beginDrag(50, 60);
    state.drag(150, 60);
    EXPECT_NEAR(turn().y, -20.0 + 100.0 * 360.0 / 399.0, 1e-9) << "100 pixels right add 90.2 degrees";
    EXPECT_NEAR(turn().y + 20.0, 90.2, 0.05);
    EXPECT_NEAR(turn().x, 10.0, 1e-12);
    state.drag(50, 40);
    EXPECT_NEAR(turn().x, 10.0 - 20.0 * 180.0 / 299.0, 1e-9) << "moving up tilts back";
    state.drag(50, 60 + 299);
    EXPECT_DOUBLE_EQ(turn().x, 90.0) << "299 pixels down would add 180; the tilt stops at 90";
    state.drag(50, 60 - 600);
    EXPECT_DOUBLE_EQ(turn().x, -90.0);
    EXPECT_EQ(turn().z, 0.0);
}

TEST_F(LightingViewStateTest, EachDragIsOneUndoStepTakenAtItsFirstMove) {
    const int before = undoSteps();
    state.beginDrag(10, 10);
    EXPECT_EQ(undoSteps(), before) << "a press records nothing";
    state.endDrag();
    state.beginDrag(10, 10);
    for (int i = 1; i <= 10; ++i) state.drag(10 + i, 10 + i);
    EXPECT_EQ(undoSteps(), before + 1);
    state.beginDrag(30, 30);
    state.drag(60, 30);
    state.drag(80, 35);
    EXPECT_EQ(undoSteps(), before + 2);
    // The undo step gives the turn back.
    undoSceneStep(&scene);
    auto* restored = dynamic_cast<LightX*>(scene.findLight("Key"));
    ASSERT_NE(restored, nullptr);
    EXPECT_NEAR(restored->transform().rotate().y, -20.0 + 10.0 * 360.0 / 399.0, 1e-9);
}

// Moves that leave the light where it is, as a window reports them when the pointer is pressed and let go
// without going anywhere, record no step that a Ctrl+Z would have to take back for nothing.
TEST_F(LightingViewStateTest, MovesThatLeaveTheLightWhereItIsRecordNoStep) {
    const int before = undoSteps();
    const Vector3 start = turn();
    state.beginDrag(40, 40);
    state.drag(40, 40);
    state.drag(40, 40);
    state.endDrag();
    EXPECT_EQ(undoSteps(), before);
    EXPECT_NEAR(turn().x, start.x, 1e-12);
    EXPECT_NEAR(turn().y, start.y, 1e-12);
    // The first move that turns the light records the step, and a later move back to the press belongs to it.
    state.beginDrag(40, 40);
    state.drag(40, 40);
    state.drag(70, 50);
    state.drag(40, 40);
    EXPECT_EQ(undoSteps(), before + 1);
    undoSceneStep(&scene);
    auto* restored = dynamic_cast<LightX*>(scene.findLight("Key"));
    ASSERT_NE(restored, nullptr);
    EXPECT_NEAR(restored->transform().rotate().y, start.y, 1e-12);
}

TEST_F(LightingViewStateTest, AmbientAndHiddenLightsStay) {
    auto* group = new Group(&scene, "Rig");
    const Vector3 start = turn();
    const int before = undoSteps();
    struct Case {
        const char* name;
        void (*hide)(LightX*, Group*);
    };
    const Case cases[] = {
        {"ambient", [](LightX* l, Group*) { l->setType(Light::kAmbient); }},
        {"hidden", [](LightX* l, Group*) { l->setVisible(false); }},
        {"below a hidden group",
         [](LightX* l, Group* g) {
             l->setParentByName("Rig");
             g->setVisible(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* other = new LightX(&scene, c.name);
        other->transform().setRotate(start);
        c.hide(other, group);
        state.setLight(other);
        state.beginDrag(0, 0);
        state.drag(120, 80);
        EXPECT_EQ(other->transform().rotate().x, start.x);
        EXPECT_EQ(other->transform().rotate().y, start.y);
    }
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(LightingViewStateTest, AWindowOnePixelWideOrHighTurnsNothing) {
    const Vector3 start = turn();
    for (const ViewportRect& pane : {ViewportRect(0, 0, 299, 0), ViewportRect(0, 399, 0, 0)}) {
        state.init(camera, pane);
        state.beginDrag(0, 0);
        state.drag(35, 70);
        state.dragTo(35, 70);
        EXPECT_TRUE(std::isfinite(turn().x) && std::isfinite(turn().y));
        EXPECT_EQ(turn().x, start.x);
        EXPECT_EQ(turn().y, start.y);
    }
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(LightingViewStateTest, ThePreviewCameraLooksFromTheMembersDirectionNineUnitsOut) {
    auto* preview = new CameraX(&scene, "lighting_cam");
    LightingViewState previewState(preview, ViewportRect(0, 99, 99, 0));
    auto* source = new CameraX(&scene, "Main");
    source->setMode(Camera::kLookAt);
    source->setEye(Vector3(0, 0, 20));
    source->setTarget(Vector3(0, 0, 5));
    source->setRoll(12.0);
    previewState.matchLight(source);
    EXPECT_EQ(preview->mode(), Camera::kLookAt);
    EXPECT_EQ(preview->projection(), Camera::kPerspective);
    EXPECT_NEAR(preview->eye().x, 0.0, 1e-12);
    EXPECT_NEAR(preview->eye().y, 0.0, 1e-12);
    EXPECT_NEAR(preview->eye().z, 9.0, 1e-12);
    EXPECT_EQ(preview->target().lengthSquared(), 0.0);
    EXPECT_EQ(preview->distance(), 9.0);
    EXPECT_EQ(preview->roll(), 12.0);
    // A camera placed by its transform gives its z axis through the whole matrix and looks at the origin.
    source->setMode(Camera::kTransform);
    source->DAGNode::transform().setTranslate(Vector3(0, 30, 0));
    previewState.matchLight(source);
    const Vector3 toward = Vector3::normalized(Vector3(0, 30, 1)) * 9.0;
    EXPECT_EQ(preview->mode(), Camera::kLookAt);
    EXPECT_NEAR(preview->eye().y, toward.y, 1e-12);
    EXPECT_NEAR(preview->eye().z, toward.z, 1e-12);
    EXPECT_EQ(preview->roll(), 0.0);
    previewState.matchLight(nullptr);
    EXPECT_NEAR(preview->eye().z, toward.z, 1e-12);
}

// The manipulator's light mode turns the scene's second light, the first being the scene's default one.
TEST_F(LightingViewStateTest, TheManipulatorsLightModeTurnsTheSecondLight) {
    auto* fill = new LightX(&scene, "Fill");
    ViewManipulator manipulator(nullptr, camera, ovRect(0, 0, 400, 300), false);
    ASSERT_NE(manipulator.lightState(), nullptr);
    EXPECT_EQ(manipulator.lightState()->light(), fill);
    manipulator.setMode(ViewManipulator::kModeLight);
    EXPECT_EQ(manipulator.tool(), ViewManipulator::kToolTumble);
    manipulator.press(100, 100, false, false, false);
    manipulator.drag(200, 100, false, false, false, false);
    manipulator.release(false, nullptr, false);
    EXPECT_NEAR(fill->transform().rotate().y, 100.0 * 360.0 / 399.0, 1e-9);
    EXPECT_EQ(undoSteps(), 1);
}

} // namespace
