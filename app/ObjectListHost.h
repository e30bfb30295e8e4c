#pragma once

#include "panels/layers/VellLayerListHost.h"

class OrvalisApp;

// The Object List's layer list as the application sees it: the object manager's creation, conversion, deletion
// and selection, the undo step of a switch and the other open panels.
class ObjectListHost : public VellLayerListHost {
public:
    explicit ObjectListHost(OrvalisApp& app) : app_(app) {}

    SceneX* scene() override;
    Object* currentObject() override;
    void recordSwitchUndo(const DynArray<SceneMember*>& members) override;

    bool createLatheObject(bool ctrl) override;
    void createNullObject(bool ctrl) override;
    void createPrimitiveObject(bool ctrl) override;
    void createTextObject(bool ctrl) override;
    void openIllustratorFile(bool ctrl) override;
    void import3DModel(bool ctrl) override;
    void convertSelectedObjects() override;
    void deleteSelectedObjects() override;
    void deleteSelectedObjectsUndoably() override;

    void deselectAll() override;
    void syncSelection() override;
    void selectObjectByName(const char* name, bool additive) override;
    void refreshPanel(int panelKind) override;
    void newObjectTrackFromTimeline() override;

    VellTrackManager* trackManager() override;
    void recordSelectionUndo() override;
    void recordRenameUndo(const char* oldName, const char* newName) override;
    Object* createGroupNull() override;
    void selectDescendants(Object* object) override;
    void refreshAfterObjectChange() override;
    void tellObjectControls() override;
    void showTextFile(const ovRect& rect, const char* title, const char* path) override;

    // The Object List has no render queue.
    void deleteSelectedRenderItems() override {}
    void addOrEditRenderItem(bool, VellLayer*) override {}
    void runRenderOptions(VellLayer*) override {}
    void saveRenderList() override {}
    void layoutRenderList() override {}

private:
    OrvalisApp& app_;
};
