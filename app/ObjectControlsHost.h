/*
 * Declares the adapter through which an Object Controls panel reaches the application without
 * knowing OrvalisApp itself. The panel calls the VellObjectPanelHost interface, and the overrides
 * here answer with the one thing the adapter holds, a reference to the application.
 * createPanelChild makes one for each panel it builds of that kind and hands it over as a
 * unique_ptr, so the adapter belongs to its panel. Without an application instance the panel is
 * left with no such host set.
 */
#pragma once

#include "panels/objects/VellObjectPanelHost.h"

// The forward declaration is enough because the class keeps only a reference, so including this
// header does not pull in the application's own.
class OrvalisApp;

// The Object Controls panel's view of the application: the object manager's selection, undo steps and
// commands, the preferences' bevel libraries and the other open panels.
class ObjectControlsHost : public VellObjectPanelHost {
public:
    explicit ObjectControlsHost(OrvalisApp& app) : app_(app) {}

    SceneX* scene() override;
    void selectedObjects(DynArray<Object*>& out) override;
    void setPrimaryObject(Object* object) override;
    ObjectXStyle* currentStyle() override;
    bool primarySourceFileName(char* out) override;
    bool hasTrackManager() override;
    void applyObjectPoseEdit() override;
    void setCurrentTimeAgain() override;
    void reevaluateTracks() override;

    void recordSelectedObjectsUndo() override;
    void recordExtrudedObjectsUndo() override;
    void recordWholeSceneUndo() override;

    void selectAllObjects(bool visible) override;
    void deselectAll() override;
    void createObjectOfKind(int value) override;
    bool clearObjects() override;
    bool clearScene() override;
    bool claimTweakWarning() override;
    void resetTweaks() override;
    void moveToCenter() override;
    bool deleteSelected() override;
    void duplicateSelected() override;
    void selectChildren(Object* parent) override;
    int reloadFromIllustrator() override;
    int replaceImportedModel() override;
    int replaceFromIllustrator() override;
    void editTextOfObject(Object* object) override;
    void refreshAfterObjectChange() override;
    void syncSelection() override;

    void tellObjectDrawingOfSelection() override;
    void redrawObjectDrawing() override;
    void refreshStyleSwatch(ObjectXStyle* style) override;
    void refreshPanelsAfterCommand() override;
    void rebuildObjectListRows() override;
    void refreshRowsOfMembers(Object* owner) override;
    void takeMembersOffTracks(Object* owner, const DynArray<SceneMember*>& members) override;
    void relistMembers(Object* owner, const DynArray<SceneMember*>& members) override;
    void markStyleForUpdate(ObjectXStyle* style) override;

    int customEdgeCount() override;
    void customEdgeLabel(int index, char* out, int size) override;
    int userDrawnBevelCount() override;
    const char* userDrawnBevelName(int index) override;
    void reloadCustomEdges() override;
    void deleteUserDrawnBevel(int index) override;
    void saveUserDrawnBevels() override;
    void relinkLibraryBevels() override;
    Profile* bevelProfileForIndex(int index) override;

private:
    // Borrowed, not owned: the application must outlive the panel that holds this host. A
    // reference cannot be reseated, so a host serves one application for its whole life.
    OrvalisApp& app_;
};
