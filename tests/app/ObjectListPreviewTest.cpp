// The Object List's preview in the program: it shows the scene's animated objects (no nulls) on its own camera,
// frames them while auto-fit is on, follows the selection, and the splitter under it sets its height.
#include "tests/app/ObjectManagerFixture.h"

#include "app/ObjectControlsHost.h"
#include "app/VellFrameWindow.h"
#include "foundation/BusyCursor.h"
#include "panels/VellObjectPanels.h"
#include "panels/layers/VellLayerList.h"
#include "panels/objectlist/VellObjectListPanelUIState.h"
#include "document/UndoSteps.h"
#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "scene/ObjectP.h"
#include "shading/Camera.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

#include <cmath>
#include <string>
#include <vector>

namespace kinds = setup_panels;

namespace {

class ObjectListPreviewTest : public ObjectManagerTest {
protected:
    VellObjectListPanel* openList() {
        openPanels();
        app.frameManager()->setupWindow()->show();
        if (app.frameManager()->findPanel(kinds::kObjectList) == nullptr)
            app.frameManager()->togglePanel(kinds::kObjectList);
        auto* panel = dynamic_cast<VellObjectListPanel*>(app.frameManager()->findPanel(kinds::kObjectList));
        if (panel == nullptr) return nullptr;
        // Built behind another tab, the panel is brought to the front, where it has its size.
        ovRect client;
        panel->getClientRect(client);
        if (client.height() <= 0) app.frameManager()->togglePanel(kinds::kObjectList);
        panel->rebuildTrackRows();
        return panel;
    }
    Object* makeSphere() {
        objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
        return objects->currentObject();
    }
    Camera* previewCamera() { return dynamic_cast<Camera*>(scene->findCamera(VellObjectListPanel::kPreviewCamera)); }
    static std::vector<std::string> names(const DynArray<AString>& list) {
        std::vector<std::string> out;
        for (const AString& name : list) out.emplace_back(name.cString());
        return out;
    }
    static ovEvent mouseAt(int y) {
        ovEvent event;
        event.position.set(200, y);
        return event;
    }
    static int listTop(VellObjectListPanel* panel) {
        ovRect bounds;
        panel->layerList()->getBounds(bounds);
        return bounds.top();
    }
};

double distance(const Vector3& a, const Vector3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(ObjectListPreviewTest, ThePreviewShowsTheAnimatedObjectsWithoutNullsAndFollowsTheSelection) {
    Object* first = makeSphere();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->preview(), nullptr) << "the preview is made with the panel's window";
    ASSERT_NE(previewCamera(), nullptr) << "the panel gives the scene its preview camera";
    EXPECT_STREQ(panel->preview()->cameraName(), VellObjectListPanel::kPreviewCamera);
    panel->selectionChanged(0);
    // The sphere's track node is a null: the preview leaves it out.
    EXPECT_EQ(names(panel->shownObjectNames()), std::vector<std::string>{first->name()});
    Object* second = makeSphere();
    panel->selectionChanged(0);
    EXPECT_EQ(names(panel->shownObjectNames()), (std::vector<std::string>{first->name(), second->name()}));
    EXPECT_EQ(panel->preview()->editedObjects().count(), 2) << "the preview draws what the panel names";
    objects->deleteSelectedObjects(false, true, true);
    panel->selectionChanged(0);
    EXPECT_EQ(names(panel->shownObjectNames()), std::vector<std::string>{first->name()});
}

TEST_F(ObjectListPreviewTest, ThePreviewCameraFitsTheObjectsWhileAutoFitIsOnAndWhenForced) {
    Object* sphere = makeSphere();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    panel->selectionChanged(0);
    Camera* camera = previewCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(distance(camera->target(), Vector3{0, 0, 0}), 1.0) << "framed on the sphere at the origin";

    // Moved far aside: a geometry change frames it again while auto-fit is on.
    sphere->transform().setTranslate({400, 0, 0});
    panel->selectionChanged(VellObjectListPanel::kGeometryChanged);
    EXPECT_LT(distance(camera->target(), Vector3{400, 0, 0}), 1.0);

    // With auto-fit off the camera stays where it is, until a forced fit.
    panel->preview()->setAutoFit(false);
    sphere->transform().setTranslate({0, 300, 0});
    panel->selectionChanged(VellObjectListPanel::kGeometryChanged);
    panel->fitPreview(false);
    EXPECT_LT(distance(camera->target(), Vector3{400, 0, 0}), 1.0);
    panel->fitPreview(true);
    EXPECT_LT(distance(camera->target(), Vector3{0, 300, 0}), 1.0);

    // Auto-fit on again: a command of the Object Controls frames the changed objects.
    panel->preview()->setAutoFit(true);
    sphere->transform().setTranslate({0, 0, -250});
    ObjectControlsHost controls(app);
    controls.refreshPanelsAfterCommand();
    EXPECT_LT(distance(camera->target(), Vector3{0, 0, -250}), 1.0);
}

// A flag that an undo put back builds its members anew when first asked for its bounds, deleting the ones it came
// back with: the preview's fit brings it up to date before it lists the members, so that it never reads a member
// the rebuild deleted (the sanitizer build sees such a read).
TEST_F(ObjectListPreviewTest, FramingAChangedFlagReadsOnlyTheMembersItHasNow) {
    ASSERT_EQ(objects->createFlagObject(nullptr, true, false, 10.0, nullptr), 0);
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    panel->selectionChanged(0);
    for (int round = 0; round < 3; ++round) {
        auto* flag = dynamic_cast<FlagCluster*>(scene->findObject("Flag.1"));
        ASSERT_NE(flag, nullptr);
        // An edit of the flag's size as the Object Controls make it, then its undo: the flag put back must build
        // its members again.
        DynArray<SceneMember*> members;
        members.append(flag);
        ASSERT_EQ(recordMembersUndo(members, false), 0);
        flag->unit().Width = 20.0 + 10.0 * round;
        flag->updateGeometry(0);
        panel->selectionChanged(VellObjectListPanel::kGeometryChanged);
        app.sceneManager().undo();
        panel->selectionChanged(VellObjectListPanel::kGeometryChanged);
    }
    Camera* camera = previewCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(std::isfinite(camera->target().x) && std::isfinite(camera->eye().z));
}

TEST_F(ObjectListPreviewTest, TheSplitterDragSetsThePreviewHeightWithinThePanel) {
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    ovRect client;
    panel->getClientRect(client);
    ASSERT_GT(client.height(), 400) << "the workspace gives the list room";
    EXPECT_EQ(panel->shownPreviewHeight(), 185);
    EXPECT_EQ(listTop(panel), 185 + 76);

    // Over the strip the cursor is the splitter's; a press there and a drag 60 pixels down.
    ovEvent over = mouseAt(41 + 185 + 3);
    panel->onMouseMove(over);
    EXPECT_EQ(shownCursorResource(), VellObjectListPanel::kSplitterCursor);
    panel->onMouseDown(over);
    ASSERT_TRUE(panel->draggingSplitter());
    ovEvent down = mouseAt(41 + 185 + 3 + 60);
    panel->onMouseMove(down);
    EXPECT_EQ(panel->shownPreviewHeight(), 245);
    EXPECT_EQ(listTop(panel), 245 + 76);
    // Dragged above the panel's top, the preview keeps 20 pixels; below its bottom, the room the rows need.
    ovEvent high = mouseAt(-300);
    panel->onMouseMove(high);
    EXPECT_EQ(panel->shownPreviewHeight(), 20);
    ovEvent low = mouseAt(client.height() + 500);
    panel->onMouseMove(low);
    EXPECT_EQ(panel->shownPreviewHeight(), client.height() - 121);
    panel->onMouseUp(low);
    EXPECT_FALSE(panel->draggingSplitter());
    EXPECT_EQ(shownCursorResource(), -1);

    // The workspace keeps what the drag left.
    VellObjectListPanelUIState state;
    panel->captureUIState(state);
    EXPECT_EQ(state.previewHeight, client.height() - 121);

    // A press away from the strip starts no drag.
    ovEvent elsewhere = mouseAt(100);
    panel->onMouseDown(elsewhere);
    EXPECT_FALSE(panel->draggingSplitter());
}

TEST_F(ObjectListPreviewTest, TheSavedLookGoesToTheShelfAndThePreviewAndAWorkspaceHeightIsKeptInThePanel) {
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    VellObjectListPanelUIState saved;
    saved.previewHeight = 5000;
    saved.tool = ToolShelfId::kDolly;
    saved.autoFit = false;
    saved.viewQuality = 0;
    panel->restoreUIState(saved);
    ovRect client;
    panel->getClientRect(client);
    EXPECT_EQ(panel->shownPreviewHeight(), client.height() - 121) << "a workspace's height is kept in the panel";
    EXPECT_EQ(panel->shelf()->currentTool(), ToolShelfId::kDolly);
    EXPECT_FALSE(panel->preview()->autoFit());
    auto* box = dynamic_cast<ovCheckbox*>(panel->shelf()->findButton(ToolShelfId::kAutoFit));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(panel->preview()->displayState().shadingMode, 0);

    VellObjectListPanelUIState again;
    panel->captureUIState(again);
    EXPECT_EQ(again.previewHeight, client.height() - 121);
    EXPECT_EQ(again.tool, ToolShelfId::kDolly);
    EXPECT_FALSE(again.autoFit);
    EXPECT_EQ(again.viewQuality, 0);
}

} // namespace
