#pragma once

#include "foundation/DynArray.h"

class Object;
class ovRect;
class SceneMember;
class SceneX;
class VellLayer;
class VellTrackManager;

// What a layer list asks of the program around it: the object manager's commands behind its buttons, the
// selection, the undo record of a switch change, the other panels it refreshes and, in the render queue, the
// queue's panel. The owner installs one; without it the buttons do nothing and the list only shows its rows.
class VellLayerListHost {
public:
    virtual ~VellLayerListHost() = default;

    // ---- the model
    virtual SceneX* scene() = 0;
    // The object manager's current object, shown in its own colour.
    virtual Object* currentObject() = 0;
    // A switch is about to change these members (the row's and the other selected rows'): one undo step.
    virtual void recordSwitchUndo(const DynArray<SceneMember*>& members) = 0;

    // ---- the button bar; ctrl is whether Ctrl was held
    // False when no lathe object was made.
    virtual bool createLatheObject(bool ctrl) = 0;
    virtual void createNullObject(bool ctrl) = 0;
    virtual void createPrimitiveObject(bool ctrl) = 0;
    virtual void createTextObject(bool ctrl) = 0;
    virtual void openIllustratorFile(bool ctrl) = 0;
    virtual void import3DModel(bool ctrl) = 0;
    virtual void convertSelectedObjects() = 0;
    virtual void deleteSelectedObjects() = 0;
    // The delete a row asks for: one undo step, the text blocks' missing fonts checked first.
    virtual void deleteSelectedObjectsUndoably() { deleteSelectedObjects(); }

    // ---- the selection and the other panels
    virtual void deselectAll() = 0;
    virtual void syncSelection() = 0;
    virtual void selectObjectByName(const char* name, bool additive) = 0;
    // The selection-changed refresh of the panel of that kind, when it is open.
    virtual void refreshPanel(int panelKind) = 0;
    // Rows dropped on the empty space below the rows: a new object track, when the timeline is open.
    virtual void newObjectTrackFromTimeline() = 0;

    // ---- hierarchy edits; each has a plain answer for a list that lives without the program (tests, benches)
    // The track manager of the list's scene; null: the rows change the scene alone.
    virtual VellTrackManager* trackManager() { return nullptr; }
    // One undo step of the selection, the hierarchy, the placements and the tracks, before an edit.
    virtual void recordSelectionUndo() {}
    // One undo step of a rename, after it.
    virtual void recordRenameUndo(const char* /*oldName*/, const char* /*newName*/) {}
    // A new Group-Null named from "Group.1" on the current track, the scene's only selection; null when none was
    // made.
    virtual Object* createGroupNull();
    // The scene selection becomes every descendant of the object.
    virtual void selectDescendants(Object* object);
    // The panels that show objects follow an edit of the hierarchy.
    virtual void refreshAfterObjectChange() {}
    // The Object Controls panel, when open, is told that the selection changed.
    virtual void tellObjectControls() {}

    // The text file shown read-only in a window of the rectangle with the title, until the user closes it (the
    // layer list's dump).
    virtual void showTextFile(const ovRect& /*rect*/, const char* /*title*/, const char* /*path*/) {}

    // ---- the render queue (mode 3)
    virtual void deleteSelectedRenderItems() = 0;
    // With a row, edits that item; else adds the current project (addCurrent) or one chosen from disk.
    virtual void addOrEditRenderItem(bool addCurrent, VellLayer* row) = 0;
    virtual void runRenderOptions(VellLayer* row) = 0;
    virtual void saveRenderList() = 0;
    virtual void layoutRenderList() = 0;
};
