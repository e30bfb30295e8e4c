#pragma once

#include "foundation/DynArray.h"

class SceneMember;
class SceneX;
class UndoHistory;

// The recording steps undo and redo share with the edits: each writes one slot of the history (a new step, or
// the spare when `newStep` is false). 0, or -1 after a failure, which clears the history.
int recordMembersStep(UndoHistory* history, const DynArray<SceneMember*>& members, int kind, bool copyFlag,
                      bool newStep);
int recordSelectionNamesStep(UndoHistory* history, SceneX* scene, bool newStep);
int recordRenameStep(UndoHistory* history, const char* oldName, const char* newName, bool newStep);
// The counterpart of a members step: the live version of every member the step names, into the spare.
int recordMembersCounterpart(UndoHistory* history, SceneX* live, int stepIndex);
// Brings every member of the snapshot into the target: over the target's member of the same name and class (copy
// mode 4), else as a new member (the unique copy with copyFlag, else a value copy under the member's own name).
void copySnapshotMembers(SceneX* target, SceneX* snapshot, bool copyFlag);
// Every object, text block and track of the scene, an empty entry, then the selected members.
void collectWholeScene(SceneX* scene, DynArray<SceneMember*>& list);
