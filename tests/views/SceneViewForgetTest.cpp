// A scene view that outlives the scene it looked at: once it has forgotten the scene, its manipulator keeps
// nothing of it, so a gesture under way, the next gesture and the view's own end touch no freed memory.
#include <gtest/gtest.h>

#include "SceneViewFixture.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "views/LightingViewState.h"
#include "views/ProfileViewState.h"
#include "views/ViewManipulator.h"

using viewtest::SceneViewFixture;

namespace {

class SceneViewForgetTest : public SceneViewFixture {
protected:
    void SetUp() override {
        SceneViewFixture::SetUp();
        here = ObjectP::createCubeObject(&scene, "Here", 10, 10, 10);
        scene.selectOnly(here, false);
    }
    // A scene of its own with the view's camera and two objects, current while the view looks at it.
    SceneX* otherScene() {
        auto* other = new SceneX("Other");
        auto* camera = new CameraX(other, "|CamTop");
        camera->setMode(Camera::kOrbit);
        camera->setDistance(100.0);
        camera->setProjection(Camera::kOrthographic);
        camera->setOrthoWidth(100.0);
        // Under a group, as letters stand under their title: a gesture takes no top-level primitive.
        new Group(other, "Title");
        for (const char* name : {"A", "B"})
            ObjectP::createCubeObject(other, name, 10, 10, 10)->setParentByName("Title");
        scenes.setCurrentScene(other);
        return other;
    }
    void dragAcross(ViewManipulator& manipulator) {
        manipulator.press(10, 10, false, false, false);
        manipulator.drag(40, 30, false, false, false, false);
        manipulator.release(false, nullptr, false);
        manipulator.keyStep(1, true);
    }
    Object* here = nullptr;
};

} // namespace

TEST_F(SceneViewForgetTest, AViewOutlivingItsSceneKeepsNothingOfItAndEndsCleanly) {
    SceneX* other = otherScene();
    VellSceneView& view = makeView("|CamTop");
    DynArray<AString> names;
    for (const char* name : {"A", "B"}) names.append(AString::fromCString(name));
    view.setObjects(names, false);
    ViewManipulator& manipulator = *view.manipulator();
    ASSERT_EQ(manipulator.pickList().count(), 2);
    ASSERT_NE(manipulator.camera(), nullptr);
    manipulator.setMode(ViewManipulator::kModeObjects);
    manipulator.setTool(ViewManipulator::kToolTrack);
    other->selectOnly(other->findObject("A"), false);
    // The scene goes in the middle of a drag.
    manipulator.press(10, 10, false, false, false);
    ASSERT_EQ(manipulator.workingList().count(), 1);

    view.forgetScene();
    EXPECT_EQ(manipulator.camera(), nullptr);
    EXPECT_EQ(manipulator.pickList().count(), 0);
    EXPECT_EQ(manipulator.workingList().count(), 0);
    EXPECT_FALSE(manipulator.inGesture());
    EXPECT_EQ(manipulator.lightState()->camera(), nullptr);
    EXPECT_EQ(manipulator.lightState()->light(), nullptr);
    EXPECT_EQ(manipulator.profileState()->camera(), nullptr);
    scenes.setCurrentScene(&scene);
    delete other;

    // The rest of the old drag and every later gesture of any mode leave the current scene as it was.
    const Matrix4 at = here->transform().matrix();
    const Vector3 eye = top->eye();
    const double width = top->orthoWidth();
    manipulator.drag(40, 30, false, false, false, false);
    manipulator.release(false, nullptr, false);
    for (int mode : {ViewManipulator::kModeObjects, ViewManipulator::kModeLight, ViewManipulator::kModeCamera})
        for (int tool : {ViewManipulator::kToolTrack, ViewManipulator::kToolTumble, ViewManipulator::kToolRubberBand}) {
            manipulator.setMode(mode);
            manipulator.setTool(tool);
            dragAcross(manipulator);
        }
    EXPECT_EQ(here->transform().matrix(), at);
    EXPECT_EQ(top->eye().x, eye.x);
    EXPECT_EQ(top->eye().y, eye.y);
    EXPECT_EQ(top->eye().z, eye.z);
    EXPECT_EQ(top->orthoWidth(), width);
    ASSERT_EQ(scene.selectionCount(), 1);
    EXPECT_EQ(scene.selectionAt(0), here);
    EXPECT_EQ(manipulator.pickAt(20, 20), nullptr);

    // The view ends after its scene; the sanitizer build sees any release into the freed scene.
    views.clear();
}
