// Undo and redo of the steps of a scene's history.
#include "document/UndoSteps.h"

#include "animation/AnimGlobals.h"
#include "document/ForcesUndo.h"
#include "document/MemberCopying.h"
#include "document/UndoCreation.h"
#include "document/UndoHistory.h"
#include "document/UndoRecording.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

constexpr const char* kTrackSuffix = "_AnimTrack";

enum Direction { kUndo, kRedo };

void deselectAll(SceneX* scene, const UndoHooks* hooks) {
    if (hooks != nullptr && hooks->deselectAll)
        hooks->deselectAll(scene);
    else
        scene->clearSelection(true);
}

void rebuildTrackControls(const UndoHooks* hooks) {
    if (hooks != nullptr && hooks->rebuildTrackControls) hooks->rebuildTrackControls();
}

// The live member a step's name stands for now, or null.
SceneMember* liveMember(SceneX* scene, const NameRef& name) {
    return name.isEmpty() ? nullptr : scene->findMember(name.name());
}

// The live list of a kind put in the snapshot's order: the members the snapshot names first, in its order, then
// the others as they were. An undone deletion so brings a glyph back to its place, not to the end.
void followSnapshotOrder(SceneX* live, SceneX* snapshot, int kind) {
    DynArray<SceneMember*>& list = *live->listForKind(kind);
    DynArray<SceneMember*>& order = *snapshot->listForKind(kind);
    std::unordered_map<SceneMember*, bool> placed;
    DynArray<SceneMember*> sorted(list.count(), 10);
    for (SceneMember* member : order) {
        SceneMember* namesake = live->findOfKind(member->name(), kind);
        if (namesake != nullptr && !placed[namesake]) {
            placed[namesake] = true;
            sorted.append(namesake);
        }
    }
    if (sorted.count() == 0) return;
    for (SceneMember* member : list)
        if (!placed.count(member)) sorted.append(member);
    if (sorted.count() == list.count()) list = sorted;
}

// Members of the whole-scene kinds that the snapshot does not hold were made after it was taken: they go, so that
// redoing a deletion deletes again and undoing a paste takes the pasted objects away.
void removeMembersNotIn(SceneX* live, SceneX* snapshot, int kind) {
    DynArray<SceneMember*> members = *live->listForKind(kind);
    for (SceneMember* member : members) {
        if (!live->holdsMember(member)) continue;
        if (snapshot->findOfKind(member->name(), kind) == nullptr) live->destroyMember(member);
    }
}

void restoreWholeScene(SceneX* live, UndoSlot* step) {
    int i = copySnapshotCopiesBack(live, step);
    copyParentLinks(step->snapshot, live);
    for (int kind : {kMemberObject, kMemberTextBlock, kMemberTrack}) {
        removeMembersNotIn(live, step->snapshot, kind);
        followSnapshotOrder(live, step->snapshot, kind);
    }
    for (++i; i < step->members.count(); ++i)
        if (SceneMember* member = liveMember(live, step->members[i])) live->toggleSelected(member, true);
}

void reselect(SceneX* live, const DynArray<NameRef>& names) {
    for (const NameRef& name : names) {
        name.resolve();
        if (SceneMember* member = liveMember(live, name)) live->toggleSelected(member, true);
    }
}

// The selection as it was before the step, by name: renamed members are found under their names of now.
void selectAgain(SceneX* live, const DynArray<NameRef>& names, const UndoHooks* hooks) {
    deselectAll(live, hooks);
    for (const NameRef& name : names)
        if (SceneMember* member = liveMember(live, name)) live->addToSelection(member, {true, true, true});
}

// A top-level primitive's track is named after it; the two are renamed together.
void renameBack(SceneX* live, SceneMember* member, const char* oldName) {
    const bool primitive = member->memberKind() == kMemberObject && static_cast<Object*>(member)->classCode() == 1;
    if (primitive && static_cast<DAGNode*>(member)->isTopLevel()) {
        char trackName[512];
        std::snprintf(trackName, sizeof trackName, "%s%s", member->name(), kTrackSuffix);
        if (SceneMember* track = live->findTrack(trackName)) {
            std::snprintf(trackName, sizeof trackName, "%s%s", oldName, kTrackSuffix);
            track->rename(trackName);
        }
    }
    member->rename(oldName);
}

// Records the counterpart of the step into the spare slot; 0, or -1 when that failed and the history is gone.
int recordCounterpart(UndoHistory* history, SceneX* live, int stepIndex) {
    UndoSlot* step = history->slot(stepIndex);
    switch (step->kind) {
    case kUndoWholeScene:
    case kUndoWholeSceneAlt: {
        DynArray<SceneMember*> list(0, 10);
        collectWholeScene(live, list);
        return recordMembersStep(history, list, step->kind, false, false);
    }
    case kUndoSelectionNames: return recordSelectionNamesStep(history, live, false);
    case kUndoMembers: return recordMembersCounterpart(history, live, stepIndex);
    case kUndoRename: return recordRenameStep(history, step->members[1].name(), step->members[0].name(), false);
    case kUndoCreation:
    case kUndoCreationRedo: return recordCreationCounterpart(history, live, stepIndex);
    case kUndoForces: return recordForcesCounterpart(history, live);
    default: return 0;
    }
}

int applyStep(SceneX* live, UndoSlot* step, const UndoHooks* hooks) {
    switch (step->kind) {
    case kUndoWholeScene:
    case kUndoWholeSceneAlt:
        deselectAll(live, hooks);
        rebuildTrackControls(hooks);
        restoreWholeScene(live, step);
        return kMemberTrack;
    case kUndoSelectionNames:
        deselectAll(live, hooks);
        reselect(live, step->members);
        return kMemberObject;
    case kUndoMembers: {
        copySnapshotMembers(live, step->snapshot, step->copyFlag);
        // The timing block is no member of a list: its values go back into the scene's one block, and only when
        // the step recorded it.
        auto* timing = dynamic_cast<AnimGlobals*>(live->timing());
        auto* recorded = dynamic_cast<AnimGlobals*>(step->snapshot->timing());
        for (NameRef& ref : step->members)
            if (timing != nullptr && recorded != nullptr && ref.name() != nullptr &&
                std::strcmp(ref.name(), timing->name()) == 0)
                timing->assign(*recorded);
        SceneMember* first = step->members.count() > 0 ? static_cast<SceneMember*>(step->members[0].target()) : nullptr;
        SceneMember* restored = first != nullptr ? live->findMember(first->name()) : nullptr;
        return restored != nullptr ? restored->memberKind() : -1;
    }
    case kUndoRename: {
        deselectAll(live, hooks);
        SceneMember* member = live->findMember(step->members[1].name());
        if (member == nullptr) return -1;
        const int kind = member->memberKind();
        renameBack(live, member, step->members[0].name());
        return kind;
    }
    case kUndoCreation:
    case kUndoCreationRedo: return applyCreationStep(live, step, hooks);
    case kUndoForces: return step->forces != nullptr ? applyForcesStep(live, *step->forces) : -1;
    default: return -1;
    }
}

int runStep(SceneX* live, const UndoHooks* hooks, Direction direction) {
    UndoHistory* history = sceneUndoHistory(live);
    if (history == nullptr) return -1;
    if (direction == kUndo && hooks != nullptr && hooks->stopPlayback) hooks->stopPlayback();
    const int available = direction == kUndo ? history->position() : history->redoCount();
    if (available < 1 || !history->hasSlots()) return -1;
    const int stepIndex = direction == kUndo ? history->position() - 1 : history->position();
    UndoSlot* step = history->slot(stepIndex);
    DynArray<NameRef> selected(0, 10);
    for (int i = 0; i < live->selectionCount(); ++i)
        selected.append(NameRef(&live->nameTable(), live->selectionAt(i)->name()));
    if (step->kind < kUndoWholeScene || step->kind > kUndoForces) {
        selectAgain(live, selected, hooks);
        return -1;
    }
    // Without its counterpart the step could never be redone (or undone again): the history was cleared and
    // nothing of it may be read any more.
    if (recordCounterpart(history, live, stepIndex) != 0) return -1;
    const int result = applyStep(live, step, hooks);
    if (step->kind == kUndoRename) selectAgain(live, selected, hooks);
    history->clearSlot(stepIndex);
    history->swapSlots(stepIndex, history->spareIndex());
    if (direction == kUndo)
        history->stepUndone();
    else
        history->stepRedone();
    return result;
}

} // namespace

UndoHistory* sceneUndoHistory(SceneX* scene) {
    return scene != nullptr ? static_cast<UndoHistory*>(scene->undoHistory()) : nullptr;
}

void clearUndoHistory(SceneX* scene) {
    if (UndoHistory* history = sceneUndoHistory(scene)) history->clear();
}

void setUndoCapacity(SceneX* scene, int n) {
    if (n < 0) n = 0;
    if (n > UndoHistory::kMostSteps) n = UndoHistory::kMostSteps;
    if (UndoHistory* history = sceneUndoHistory(scene)) history->resize(n);
}

int undoPositionAndCount(SceneX* scene, int* position, int* redoCount) {
    UndoHistory* history = sceneUndoHistory(scene);
    const int p = history != nullptr ? history->position() : 0;
    const int r = history != nullptr ? history->redoCount() : 0;
    if (position != nullptr) *position = p;
    if (redoCount != nullptr) *redoCount = r;
    return r;
}

int recordSelectionUndo(SceneX* scene, bool newStep) {
    UndoHistory* history = sceneUndoHistory(scene);
    if (history == nullptr) return 0;
    DynArray<SceneMember*> list(0, 10);
    collectWholeScene(scene, list);
    return recordMembersStep(history, list, kUndoWholeScene, false, newStep);
}

int recordSelectionUndoAlt(SceneX* scene, bool newStep) {
    UndoHistory* history = sceneUndoHistory(scene);
    if (history == nullptr) return 0;
    DynArray<SceneMember*> list(0, 10);
    collectWholeScene(scene, list);
    return recordMembersStep(history, list, kUndoWholeSceneAlt, false, newStep);
}

int recordSelectionNamesUndo(SceneX* scene) {
    UndoHistory* history = sceneUndoHistory(scene);
    return history != nullptr ? recordSelectionNamesStep(history, scene, true) : 0;
}

int recordMembersUndo(const DynArray<SceneMember*>& members, bool copyFlag) {
    if (members.count() == 0 || members[0] == nullptr) return 0;
    UndoHistory* history = sceneUndoHistory(members[0]->scene());
    return history != nullptr ? recordMembersStep(history, members, kUndoMembers, copyFlag, true) : 0;
}

int recordMemberUndo(SceneMember* member, bool copyFlag) {
    if (member == nullptr) return 0;
    DynArray<SceneMember*> list(1, 10);
    list.append(member);
    return recordMembersUndo(list, copyFlag);
}

int recordRenameUndo(SceneX* scene, const char* oldName, const char* newName) {
    UndoHistory* history = sceneUndoHistory(scene);
    if (history == nullptr || oldName == nullptr || newName == nullptr) return 0;
    return recordRenameStep(history, oldName, newName, true);
}

int undoSceneStep(SceneX* scene, const UndoHooks* hooks) {
    return scene != nullptr ? runStep(scene, hooks, kUndo) : -1;
}

int redoSceneStep(SceneX* scene, const UndoHooks* hooks) {
    return scene != nullptr ? runStep(scene, hooks, kRedo) : -1;
}
