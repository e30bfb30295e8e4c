// The program's Object List panel: its layer list follows the tracks, a switch click is one undo step, and its
// buttons reach the object manager.
#include "tests/app/ObjectManagerFixture.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "document/UndoSteps.h"
#include "panels/VellObjectPanels.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPictureButton.h"
#include "animation/VellTrackManager.h"
#include "foundation/Matrix4.h"

#include <string>

namespace kinds = setup_panels;

namespace {

class ObjectListPanelTest : public ObjectManagerTest {
protected:
    VellObjectListPanel* openList() {
        openPanels();
        app.frameManager()->setupWindow()->show();
        if (app.frameManager()->findPanel(kinds::kObjectList) == nullptr)
            app.frameManager()->togglePanel(kinds::kObjectList);
        auto* panel = dynamic_cast<VellObjectListPanel*>(app.frameManager()->findPanel(kinds::kObjectList));
        if (panel != nullptr) panel->rebuildTrackRows();
        return panel;
    }
    int undoPosition() {
        int position = 0, redo = 0;
        undoPositionAndCount(scene.get(), &position, &redo);
        return position;
    }
};

TEST_F(ObjectListPanelTest, TheListShowsEachTrackWithItsObjectsAndFollowsTheSelection) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    VellLayerList* list = panel->layerList();
    ASSERT_NE(list, nullptr) << "the list is made with the panel's window";
    EXPECT_EQ(list->id(), VellObjectListPanel::kListId);
    ASSERT_EQ(list->countRows(false), app.trackManager().trackCount());
    Object* sphere = objects->currentObject();
    ASSERT_NE(sphere, nullptr);
    VellLayer* row = list->findRowOfMember(sphere);
    ASSERT_NE(row, nullptr) << "the new sphere has a row below its track's";
    EXPECT_TRUE(row->isSelected()) << "made objects are selected";
    DynArray<NameRef> members;
    panel->collectRowMembers(members);
    EXPECT_GE(members.count(), 2);
    objects->deselectAll();
    panel->selectionChanged(0);
    EXPECT_FALSE(list->findRowOfMember(sphere)->isSelected());
}

TEST_F(ObjectListPanelTest, AVisibilityClickIsOneUndoStep) {
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    Object* sphere = objects->currentObject();
    VellLayer* row = panel->layerList()->findRowOfMember(sphere);
    ASSERT_NE(row, nullptr);
    const int before = undoPosition();
    // A press and release on the switch, as the mouse gives them.
    ovEvent press;
    press.position.set(10, 10);
    row->visibilitySwitch()->onMouseDown(press);
    row->visibilitySwitch()->onMouseUp(press);
    EXPECT_FALSE(sphere->isVisible(false));
    EXPECT_EQ(undoPosition(), before + 1);
    app.sceneManager().undo();
    EXPECT_TRUE(sphere->isVisible(false)) << "undo brings the object back";
}

TEST_F(ObjectListPanelTest, TheNullButtonMakesANullOnATrack) {
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    const int tracks = app.trackManager().trackCount();
    ovEvent event;
    event.eventKind = ovControl::kNotifyKind;
    event.commandId = VellLayerList::kCreateNull;
    event.value = 0;
    panel->layerList()->onCommand(event);
    Object* made = objects->currentObject();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name(), "Null.1");
    EXPECT_GE(app.trackManager().trackCount(), tracks);
    panel->rebuildTrackRows();
    EXPECT_NE(panel->layerList()->findRowOfMember(made), nullptr);
}

// Two spheres on one track, apart, the second selected with the first.
class ObjectListEditTest : public ObjectListPanelTest {
protected:
    void makeTwoSpheresApart() {
        objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
        first = objects->currentObject();
        objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
        second = objects->currentObject();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        second->transform().setTranslate({40, 10, -5});
        second->transform().setScale({2, 2, 2});
        scene->clearSelection(true);
        scene->addToSelection(second, {});
        VellTrackManager::PoseEdit edit;
        edit.showMessage = false;
        app.trackManager().applyPoseEdit(edit);
        app.trackManager().setCurrentTime(app.trackManager().currentFrame(), true);
        firstWorld = first->worldMatrix();
        secondWorld = second->worldMatrix();
        firstParent = first->parent()->name();
        scene->clearSelection(true);
        scene->addToSelection(first, {});
        scene->addToSelection(second, {});
        objects->syncSelection(false);
    }
    void expectPlacesKept() {
        app.trackManager().setCurrentTime(app.trackManager().currentFrame(), true);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(first->worldMatrix().m[r][c], firstWorld.m[r][c], 1e-9) << r << c;
                EXPECT_NEAR(second->worldMatrix().m[r][c], secondWorld.m[r][c], 1e-9) << r << c;
            }
    }

    Object* first = nullptr;
    Object* second = nullptr;
    Matrix4 firstWorld, secondWorld;
    std::string firstParent;
};

TEST_F(ObjectListEditTest, GroupInTheProgramKeepsPlacementsThroughTheTracksAndOneUndoPutsItBack) {
    makeTwoSpheresApart();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    const int before = undoPosition();
    panel->groupSelection();
    Object* group = scene->findObject("Group.1");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(first->parent(), group);
    EXPECT_EQ(second->parent(), group);
    EXPECT_STREQ(group->parent()->name(), firstParent.c_str());
    expectPlacesKept();
    EXPECT_NE(panel->layerList()->findRowOfMember(group), nullptr) << "the rows show the group";
    EXPECT_EQ(undoPosition(), before + 1) << "one undo step";
    app.sceneManager().undo();
    first = scene->findObject("Primitive.1");
    second = scene->findObject("Primitive.2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(scene->findObject("Group.1"), nullptr);
    EXPECT_STREQ(first->parent()->name(), firstParent.c_str());
    EXPECT_STREQ(second->parent()->name(), firstParent.c_str());
}

TEST_F(ObjectListEditTest, UngroupInTheProgramDeletesTheGroupAndKeepsPlacements) {
    makeTwoSpheresApart();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    panel->groupSelection();
    ASSERT_NE(scene->findObject("Group.1"), nullptr);
    scene->clearSelection(true);
    scene->addToSelection(scene->findObject("Group.1"), {});
    objects->syncSelection(false);
    panel->rebuildTrackRows();
    panel->ungroupSelection(true);
    EXPECT_EQ(scene->findObject("Group.1"), nullptr);
    first = scene->findObject("Primitive.1");
    second = scene->findObject("Primitive.2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->parent()->name(), firstParent.c_str());
    expectPlacesKept();
}

TEST_F(ObjectListEditTest, DeletingAGroupsMembersDeletesTheEmptyGroupWhenThePanelsFollow) {
    makeTwoSpheresApart();
    VellObjectListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    panel->groupSelection();
    ASSERT_NE(scene->findObject("Group.1"), nullptr);
    scene->clearSelection(true);
    scene->addToSelection(first, {});
    scene->addToSelection(second, {});
    scene->deleteSelection(true);
    objects->refreshAfterObjectChange(true);
    EXPECT_EQ(scene->findObject("Group.1"), nullptr) << "the group its rows left empty goes";
    EXPECT_EQ(panel->layerList()->findRowOfMember(scene->findObject("Group.1")), nullptr);
}

} // namespace
