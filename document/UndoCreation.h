#pragma once

#include "foundation/Transform.h"

#include <string>
#include <vector>

class SceneMember;
class SceneX;
class UndoHistory;
struct UndoHooks;
struct UndoSlot;

// What a creation step (kind 5) and its redo (kind 6) know besides their snapshot scene. A creation only adds
// members at the end of the object, text block and track lists, puts them on a track (a new one or one that was
// there) and may let the track check remove object tracks that were empty. So a step holds the new members'
// names and places, the tracks that gained them and the empty tracks that went, and never a copy of the rest of
// the scene: its cost follows what the creation made, not the size of the scene.
//
// The snapshot of a kind-5 step holds copies of the members undo brings back: the tracks that went (with their
// nodes) and, once a redo recorded them, the tracks that gained members as they were before. The snapshot of a
// kind-6 step holds copies of the new members and of the tracks that gained them, as they were after.
struct CreationRecord {
    struct Place {
        int kind = 0;
        std::string name;
        int index = 0;
    };
    struct ParentLink {
        std::string child;
        std::string parent;
        Transform transform;
    };

    // The new members, with their places in their lists after the creation, objects first.
    std::vector<Place> created;
    // The members the creation removed, with their places in their lists before it.
    std::vector<Place> vanished;
    // Tracks that were there before and gained new members or a pose; a kind-5 step without copies of them (the
    // one the creation recorded, for the tracks that gained members) takes the new members off instead.
    std::vector<std::string> touchedTracks;
    bool touchedKnown = false;
    // Kind 6: where the new objects hang.
    std::vector<ParentLink> parents;
    // The objects that were there and that the creation moved: placing a new object evaluates its track again,
    // which puts the track's other objects back on their poses and so drops a placement no key holds.
    struct Placement {
        std::string object;
        Transform before;
        Transform after;
    };
    std::vector<Placement> placements;

    // Between the two halves of the recording: the lists as the creation found them, and the empty tracks and
    // their nodes the track check may remove. Only compared as pointers.
    bool open = false;
    std::vector<SceneMember*> objectsBefore, textBlocksBefore, tracksBefore, removable;
    // The placements of objectsBefore, in their order.
    std::vector<Transform> placementsBefore;
    std::vector<std::string> removableNames;
};

// The copies a step holds before its separator, brought back over the live members of the same name and class, else
// as value copies under their own names; the index of the separator.
int copySnapshotCopiesBack(SceneX* live, UndoSlot* step);
// The counterpart of a kind-5 or kind-6 step, recorded into the spare slot; 0, or -1 when the history is gone.
int recordCreationCounterpart(UndoHistory* history, SceneX* live, int stepIndex);
// Undoes a creation (kind 5) or redoes it (kind 6): the member kind of a track, or -1 when the step cannot be
// applied (a creation that never finished its recording).
int applyCreationStep(SceneX* live, UndoSlot* step, const UndoHooks* hooks);
