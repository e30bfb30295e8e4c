#pragma once

#include "foundation/DynArray.h"

class Object;
class ObjectXStyle;
class Profile;
class SceneMember;
class SceneX;

// What the Object Controls panel asks of the program around it: the object manager's selection walk, undo
// recording and commands, the bevel libraries of the preferences, and the other panels it refreshes. The
// application installs one; without it the panel shows nothing and changes nothing.
class VellObjectPanelHost {
public:
    virtual ~VellObjectPanelHost() = default;

    // ---- the model
    virtual SceneX* scene() = 0;
    // The selected objects as the object manager walks them (descendants of selected groups included).
    virtual void selectedObjects(DynArray<Object*>& out) = 0;
    // The object the panel shows becomes the object manager's primary object, its style the current style.
    virtual void setPrimaryObject(Object* object) = 0;
    virtual ObjectXStyle* currentStyle() = 0;
    // The name and extension of the file behind the primary object, into a buffer of 260 bytes; false when none.
    virtual bool primarySourceFileName(char* out) = 0;
    virtual bool hasTrackManager() = 0;
    // The change lands in the pose under the time marker.
    virtual void applyObjectPoseEdit() = 0;
    virtual void setCurrentTimeAgain() = 0;
    virtual void reevaluateTracks() = 0;

    // ---- undo
    virtual void recordSelectedObjectsUndo() = 0;
    virtual void recordExtrudedObjectsUndo() = 0;
    // A step of every object, text block and track, for the commands that remove members.
    virtual void recordWholeSceneUndo() = 0;

    // ---- the panel's commands
    virtual void selectAllObjects(bool visible) = 0;
    virtual void deselectAll() = 0;
    virtual void createObjectOfKind(int value) = 0;
    // Both ask first; true when the scene changed.
    virtual bool clearObjects() = 0;
    virtual bool clearScene() = 0;
    // The one tweak warning of a run: true when it is to be shown now.
    virtual bool claimTweakWarning() = 0;
    virtual void resetTweaks() = 0;
    virtual void moveToCenter() = 0;
    // False when the Material Editor took the delete itself.
    virtual bool deleteSelected() = 0;
    virtual void duplicateSelected() = 0;
    virtual void selectChildren(Object* parent) = 0;
    // Non-zero on failure.
    virtual int reloadFromIllustrator() = 0;
    virtual int replaceImportedModel() = 0;
    virtual int replaceFromIllustrator() = 0;
    virtual void editTextOfObject(Object* object) = 0;
    virtual void refreshAfterObjectChange() = 0;
    virtual void syncSelection() = 0;

    // ---- the other panels
    // The Object Drawing panel's selection refresh after a re-sync.
    virtual void tellObjectDrawingOfSelection() = 0;
    virtual void redrawObjectDrawing() = 0;
    virtual void refreshStyleSwatch(ObjectXStyle* style) = 0;
    // The Object List, 3D Preview, Object Drawing, Material Docks, Material Splits and Animation Controls, each
    // when open.
    virtual void refreshPanelsAfterCommand() = 0;
    virtual void rebuildObjectListRows() = 0;
    // The open Animation Timeline rebuilds its rows, the open Object List the rows of the owner's members.
    virtual void refreshRowsOfMembers(Object* owner) = 0;

    // ---- a cluster's members while the cluster is rebuilt
    // The members leave every track, keeping their parents; the owner stays on its track.
    virtual void takeMembersOffTracks(Object* owner, const DynArray<SceneMember*>& members) = 0;
    // The owner's track lists the members again, after the owner and where a new owner's members go; nothing when
    // no track holds the owner.
    virtual void relistMembers(Object* owner, const DynArray<SceneMember*>& members) = 0;
    virtual void markStyleForUpdate(ObjectXStyle* style) = 0;

    // ---- the bevel libraries
    virtual int customEdgeCount() = 0;
    // The custom edge's label: its file name with extension, a colon and its item name.
    virtual void customEdgeLabel(int index, char* out, int size) = 0;
    virtual int userDrawnBevelCount() = 0;
    virtual const char* userDrawnBevelName(int index) = 0;
    virtual void reloadCustomEdges() = 0;
    virtual void deleteUserDrawnBevel(int index) = 0;
    virtual void saveUserDrawnBevels() = 0;
    // Copies the library bevels the scene holds again from their sources.
    virtual void relinkLibraryBevels() = 0;
    // The scene's profile for an entry of the menus' index space (custom edges, user-drawn bevels, built-ins),
    // made in the scene when missing; null for an index outside it.
    virtual Profile* bevelProfileForIndex(int index) = 0;
};
