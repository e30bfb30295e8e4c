#pragma once

#include "foundation/DynArray.h"

#include <functional>

class SceneMember;
class SceneX;
class UndoHistory;

// What undo and redo ask of the parts of the program that show the scene. Each call may be empty, as in a program
// without panels; an empty deselectAll clears the scene's selection itself.
struct UndoHooks {
    std::function<void()> stopPlayback;
    std::function<void(SceneX* scene)> deselectAll;
    std::function<void()> rebuildTrackControls;
};

// The scene's history, made on first request; null for a null scene.
UndoHistory* sceneUndoHistory(SceneX* scene);
void clearUndoHistory(SceneX* scene);
// Held to 0 .. UndoHistory::kMostSteps.
void setUndoCapacity(SceneX* scene, int n);
// P and R (0 and 0 without a scene); answers R.
int undoPositionAndCount(SceneX* scene, int* position, int* redoCount);

// Recording, before an edit changes the scene. Each answers 0, or -1 when the step could not be recorded (memory
// ran out or a member could not be copied): the scene's history is then cleared, so no step refers to a state
// that was never kept. A ring without slots records nothing and answers 0. newStep false records into the spare
// slot, which only undo and redo do.
int recordSelectionUndo(SceneX* scene, bool newStep = true);
// The same content; what deleting the selection and the timeline's edits record.
int recordSelectionUndoAlt(SceneX* scene, bool newStep = true);
int recordSelectionNamesUndo(SceneX* scene);
int recordMembersUndo(const DynArray<SceneMember*>& members, bool copyFlag);
int recordMemberUndo(SceneMember* member, bool copyFlag);
int recordRenameUndo(SceneX* scene, const char* oldName, const char* newName);
// A command that only makes new members records them in two halves: begin before it changes the scene (the
// selection, and the empty tracks its track check may remove), finish once the new members are placed (their names
// and places). Undo and redo then restore what a whole-scene step would, at the cost of what was made. A creation
// that changed the lists otherwise clears the history at finish (-1).
// mayMakeTrack: the creation may make a track, whose first pose can change a track that was there (copies of the
// tracks are kept; a creation onto a track that exists copies none).
int beginCreationUndo(SceneX* scene, bool mayMakeTrack = true);
int finishCreationUndo(SceneX* scene);

// Undoes the step at P-1 (redoes the step at P): the member kind of what changed, which tells the panels what
// to refresh (12 after whole-scene steps, 1 after selection steps), or -1 when there was nothing to do.
int undoSceneStep(SceneX* scene, const UndoHooks* hooks = nullptr);
int redoSceneStep(SceneX* scene, const UndoHooks* hooks = nullptr);
