// The set-up window's letters as the program wires them: what each command does to the scene, the selection and
// the viewer, with the application's own actions behind the window.
#include "tests/app/ObjectManagerFixture.h"

#include "app/VellFrameManager.h"
#include "app/VellFrameWindow.h"
#include "document/VellSceneManager.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "toolkit/ovEvent.h"

#include <string>

namespace {

class SetupWindowKeys : public AnsweredObjectManagerTest {
protected:
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        answerWith(VK_RETURN);
        openPanels();
    }
    void key(int code, bool ctrl = false, bool shift = false) {
        ovEvent event;
        event.eventKind = ovEvent::kKeyDown;
        event.key = code;
        event.control = ctrl;
        event.shift = shift;
        app.frameManager()->setupWindow()->onKeyDown(event);
    }
    // A sphere as Ctrl+P makes it: on a track of its own, selected.
    Object* makeSphere() {
        Object* made = nullptr;
        objects->createBasicObject(scene.get(), true, kPrimitiveSphere, false, false, nullptr, nullptr, &made);
        return made;
    }
    // The spheres by their names (a track's node is an object of the scene too).
    int sphereCount() {
        int count = 0;
        for (int i = 0; i < scene->objectCount(); ++i)
            count += std::string(scene->objectAt(i)->name()).rfind("Primitive.", 0) == 0 ? 1 : 0;
        return count;
    }
    std::string selectedName() {
        return scene->selectionCount() == 1 ? scene->selectionAt(0)->name() : std::to_string(scene->selectionCount());
    }
};

} // namespace

TEST_F(SetupWindowKeys, LettersGiveCommandsWithCtrlAndViewerModesAndToolsWithout) {
    const int others = sphereCount();
    Object* ball = makeSphere();
    ASSERT_NE(ball, nullptr);
    const std::string original = selectedName();
    ASSERT_EQ(sphereCount(), others + 1);

    key('d', true);
    ASSERT_EQ(sphereCount(), others + 2) << "Ctrl+D duplicates the selection";
    const std::string copy = selectedName();
    EXPECT_NE(copy, original) << "and selects the copy";
    ASSERT_NE(scene->findObject(copy.c_str()), nullptr);

    key('z', true);
    EXPECT_EQ(sphereCount(), others + 1) << "Ctrl+Z takes the copy back";
    EXPECT_EQ(scene->findObject(copy.c_str()), nullptr);
    key('Z', true, true);
    EXPECT_EQ(sphereCount(), others + 2) << "Ctrl+Shift+Z brings it again";
    EXPECT_NE(scene->findObject(copy.c_str()), nullptr);

    // Letters without Ctrl choose the 3D Preview's viewer mode and tool; others do nothing.
    key('c');
    EXPECT_EQ(app.sceneManager().viewerMode(), VellSceneManager::kViewerCamera);
    key('l', false, true);
    EXPECT_EQ(app.sceneManager().viewerMode(), VellSceneManager::kViewerLight);
    key('o');
    EXPECT_EQ(app.sceneManager().viewerMode(), VellSceneManager::kViewerObject);
    key('v');
    EXPECT_EQ(app.sceneManager().viewerTool(), VellSceneManager::kToolPick);
    key('z');
    EXPECT_EQ(app.sceneManager().viewerTool(), VellSceneManager::kToolZoom);
    const int objectsNow = scene->objectCount();
    key('q');
    EXPECT_EQ(app.sceneManager().viewerTool(), VellSceneManager::kToolZoom);
    EXPECT_EQ(scene->objectCount(), objectsNow);
}
