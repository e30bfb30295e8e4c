#pragma once

#include "document/UndoSteps.h"

#include <functional>

class Object;
class SceneMember;
class SceneX;

// The panels the document asks to refresh, by the frame manager's panel kinds.
enum DocumentPanelKind : int {
    kPanelOutputSettings = 0,
    kPanel3DPreview = 1,
    kPanelAnimationTimeline = 2,
    kPanelAnimationControls = 3,
    kPanelObjectControls = 4,
    kPanelObjectStyleSwatches = 5,
    kPanelMaterialEditor = 6,
    kPanelMaterialDocks = 7,
    kPanelMaterialSwatches = 8,
    kPanelLightEditor = 9,
    kPanelLightSwatches = 10,
    kPanelLightingStyleSwatches = 11,
    kPanelMaterialSplits = 12,
    kPanelForces = 13,
    kPanelObjectDrawing = 14,
    kPanelObjectList = 15,
};

// What has to be shown again after an undo or redo, by the kind of member the step restored.
enum UndoRefreshGroup : int {
    kRefreshNothing = 0,
    kRefreshObjects,
    kRefreshLight,
    kRefreshTime,
    kRefreshTracks,
    kRefreshText,
};

// The group for an undo or redo result (a member kind, or -1).
int undoRefreshGroup(int resultCode);

// What the document asks of the object manager. Each call may be empty, as in a program without one; the empty
// ones do the scene's own part of the work (see deleteAllObjects of the scene manager).
struct ObjectManagerHooks {
    std::function<void(SceneX* scene)> deselectAll;
    // Selects every object of the scene (only the visible ones with visibleOnly).
    std::function<void(SceneX* scene, bool visibleOnly)> selectAllObjects;
    // Brings the object manager's own list of selected objects in line with the scene's selection.
    std::function<void()> syncSelection;
    // Deletes the selected objects with an undo step; 0, or -1 when the undo step could not be recorded.
    std::function<int(SceneX* scene)> deleteSelection;
    // The object manager forgets its current object and object style (they may be gone).
    std::function<void()> forgetCurrentObjectAndStyle;
    // After an undo or redo step: the texts are laid out again, so that their objects follow the restored text.
    std::function<void()> relayoutTextBlocks;
    // Applying swatches. The material goes to a part of every selected object, the part counted as on the hit
    // object (mapped through the objects' parents), with an undo step and the user's confirmation; to a part of
    // one object; the style to the selected objects (shared, or one copy made for them). Each answers whether
    // something changed; the empty ones do the scene's own part of the work.
    std::function<bool(Object* hit, int part, const char* material)> applyMaterialToSelection;
    std::function<bool(Object* object, int part, const char* material)> applyMaterialToObject;
    std::function<bool(SceneX* scene, SceneMember* style, bool share)> applyObjectStyleToSelection;
};

// How the document reaches the panels, the track and object managers and the speaker. The application fills it
// once its panels exist; until then every call is empty and the document runs headless.
struct DocumentPanelHooks {
    // The warning beep of a command with nothing to do.
    std::function<void()> beep;
    // Refreshes the open panel of a kind (nothing when it is not open), with the panel's refresh flag.
    std::function<void(int kind, bool flag)> refreshPanel;
    // The size of the open panel's viewer; false when the panel is not open.
    std::function<bool(int kind, int* width, int* height)> viewerSize;
    // The panels and managers that show one refresh group, in their order.
    std::function<void(int group)> refreshGroup;
    // The swatch records are about to go (a scene closes, opens or is replaced): the open Material Editor writes
    // what its last edit left to the idle pass and lets go of the record it shows.
    std::function<void()> swatchRecordsReleasing;
    // After an undo or redo step: the open Material Editor shows its material again.
    std::function<void()> materialEditorAfterUndo;
    // The open Light Editor lets go of the light it shows (nothing when it is not open).
    std::function<void()> lightEditorDropLight;
    // What the document asks of the object manager.
    ObjectManagerHooks objects;
    // What undo and redo themselves ask of the timeline and the object and track managers.
    UndoHooks undo;
};
