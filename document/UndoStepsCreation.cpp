// The creation step: undo and redo of a command that made new members, by what it changed alone.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "document/MemberCopying.h"
#include "document/UndoCreation.h"
#include "document/UndoHistory.h"
#include "document/UndoRecording.h"
#include "document/UndoSteps.h"
#include "scene/DAGNode.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>

namespace {

// The kinds a creation adds to, in the order a whole-scene step restores them.
constexpr int kCreatedKinds[] = {kMemberObject, kMemberTextBlock, kMemberTrack};

std::vector<SceneMember*> listCopy(SceneX* scene, int kind) {
    const DynArray<SceneMember*>& list = *scene->listForKind(kind);
    return std::vector<SceneMember*>(list.begin(), list.end());
}

// An object track the track check would remove when it stays without objects: nothing on it but its node and
// nulls. (Wider than the check itself: a track kept by it is only copied, never restored.)
bool mayBeRemoved(AnimTrack* track) {
    if (track->trackType() != AnimTrack::kObjectTrack) return false;
    for (const NameRef& entry : track->associatedObjects()) {
        auto* member = static_cast<SceneMember*>(entry.target());
        if (member == nullptr || member == track->trackNodeMember()) continue;
        auto* primitive = dynamic_cast<ObjectP*>(member);
        if (primitive == nullptr || !primitive->isNull()) return false;
    }
    return true;
}

bool isAnimTrack(SceneMember* member) {
    return std::strcmp(member->className(), "AnimTrack") == 0;
}

// A member found in both lists: its index before and after the creation.
struct KeptPlace {
    int before = 0;
    int after = 0;
};

// The list after the creation against the one before: the members before, in their order, less those the
// creation removed (which must be removable ones), then the new members. False for anything else. The members
// found in both, in their order, go to kept when it is given.
bool compareLists(SceneX* live, int kind, const std::vector<SceneMember*>& before, CreationRecord& record,
                  std::vector<KeptPlace>* kept = nullptr) {
    const DynArray<SceneMember*>& after = *live->listForKind(kind);
    const std::unordered_set<SceneMember*> removable(record.removable.begin(), record.removable.end());
    int j = 0;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        if (j < after.count() && after[j] == before[i]) {
            if (kept != nullptr) kept->push_back({i, j});
            ++j;
            continue;
        }
        // Gone: compared as a pointer, never followed.
        if (!removable.count(before[i])) return false;
        record.vanished.push_back({kind, {}, i});
    }
    for (; j < after.count(); ++j) record.created.push_back({kind, after[j]->name(), j});
    return true;
}

// The names of the vanished members were kept at the start, when they could still be read.
bool nameVanished(CreationRecord& record) {
    for (CreationRecord::Place& place : record.vanished) {
        const std::vector<SceneMember*>& before = place.kind == kMemberObject      ? record.objectsBefore
                                                  : place.kind == kMemberTextBlock ? record.textBlocksBefore
                                                                                   : record.tracksBefore;
        const auto at = std::find(record.removable.begin(), record.removable.end(), before[place.index]);
        if (at == record.removable.end()) return false;
        place.name = record.removableNames[static_cast<size_t>(at - record.removable.begin())];
    }
    return true;
}

void deselectAll(SceneX* scene, const UndoHooks* hooks) {
    if (hooks != nullptr && hooks->deselectAll)
        hooks->deselectAll(scene);
    else
        scene->clearSelection(true);
}

// Old tracks that hold a new member, found by name.
std::vector<std::string> tracksGaining(SceneX* live, const CreationRecord& record) {
    std::unordered_set<std::string> created, createdTracks;
    for (const CreationRecord::Place& place : record.created)
        (place.kind == kMemberTrack ? createdTracks : created).insert(place.name);
    std::vector<std::string> touched;
    for (int i = 0; i < live->trackCount(); ++i) {
        SceneMember* member = live->trackAt(i);
        if (!isAnimTrack(member) || createdTracks.count(member->name())) continue;
        for (const NameRef& entry : static_cast<AnimTrack*>(member)->associatedObjects())
            if (created.count(entry.name())) {
                touched.push_back(member->name());
                break;
            }
    }
    return touched;
}

// The tracks a creation changed: those that gained new members, and those it copied when it began.
std::vector<std::string> touchedBy(SceneX* live, const CreationRecord& record) {
    if (record.touchedKnown) return record.touchedTracks;
    std::vector<std::string> touched = record.touchedTracks;
    for (std::string& name : tracksGaining(live, record))
        if (std::find(touched.begin(), touched.end(), name) == touched.end()) touched.push_back(std::move(name));
    return touched;
}

// Takes the new objects off a track that had them put on, as the creation recorded it.
void takeOffTrack(AnimTrack* track, const DynArray<SceneMember*>& objects) {
    for (AnimTrackSegment* segment : track->segments()) segment->removeObjects(objects);
    track->removeAssociatedObjects(objects);
}

void destroyNamed(SceneX* live, const std::vector<CreationRecord::Place>& places, int kind) {
    for (const CreationRecord::Place& place : places) {
        if (place.kind != kind) continue;
        SceneMember* member = live->findOfKind(place.name.c_str(), kind);
        if (member != nullptr && live->holdsMember(member)) live->destroyMember(member);
    }
}

// Puts the named members at their places, lowest place first, so each later one counts the earlier ones.
void placeNamed(SceneX* live, std::vector<CreationRecord::Place> places, int kind) {
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    DynArray<SceneMember*>& list = *live->listForKind(kind);
    for (const CreationRecord::Place& place : places) {
        if (place.kind != kind) continue;
        SceneMember* member = live->findOfKind(place.name.c_str(), kind);
        const int at = member != nullptr ? list.indexOf(member) : -1;
        if (at < 0 || at == place.index) continue;
        list.removeAt(at, 1);
        live->insertMember(member, kind, place.index);
    }
}

// The placements of the listed objects, in their order (a member that is no node keeps an identity), in the room
// given.
void placementsOf(const std::vector<SceneMember*>& objects, std::vector<Transform>& placements) {
    placements.clear();
    placements.reserve(objects.size());
    for (SceneMember* member : objects) {
        auto* node = dynamic_cast<DAGNode*>(member);
        placements.push_back(node != nullptr ? node->transform() : Transform());
    }
}

// The objects that were there before and stand elsewhere now, taken where the list comparison found them: a kept
// object is the same pointer at both places, so a removed member is never read.
void notePlacements(SceneX* live, CreationRecord& record, const std::vector<KeptPlace>& kept) {
    for (const KeptPlace& place : kept) {
        Object* object = live->objectAt(place.after);
        const Transform& was = record.placementsBefore[static_cast<size_t>(place.before)];
        if (!object->transform().equals(was)) record.placements.push_back({object->name(), was, object->transform()});
    }
}

// Puts the objects the creation moved where they stood before it (or after it, for a redo).
void placeMoved(SceneX* live, const std::vector<CreationRecord::Placement>& placements, bool before) {
    for (const CreationRecord::Placement& placement : placements) {
        auto* object = dynamic_cast<Object*>(live->findOfKind(placement.object.c_str(), kMemberObject));
        if (object == nullptr) continue;
        object->transform() = before ? placement.before : placement.after;
        object->pushSettings();
    }
}

void selectAfterSeparator(SceneX* live, UndoSlot* step, int separator) {
    for (int i = separator + 1; i < step->members.count(); ++i)
        if (!step->members[i].isEmpty())
            if (SceneMember* member = live->findMember(step->members[i].name())) live->toggleSelected(member, true);
}

SceneMember* liveNamed(SceneX* live, const CreationRecord::Place& place) {
    return live->findOfKind(place.name.c_str(), place.kind);
}

// A node and the objects right under it: removing a node puts them under the root, and the restore of their parent
// links needs their copies.
void appendWithChildren(SceneMember* member, DynArray<SceneMember*>& list) {
    list.append(member);
    auto* node = dynamic_cast<DAGNode*>(member);
    if (node == nullptr) return;
    for (int i = 0; i < node->childCount(false); ++i)
        if (DAGNode* child = node->childAt(i); child != nullptr && child->memberKind() == kMemberObject)
            list.append(child);
}

// Where the tracks of a list start: objects come before them.
int firstTrackIndex(const DynArray<SceneMember*>& list) {
    for (int i = 0; i < list.count(); ++i)
        if (list[i] != nullptr && list[i]->memberKind() == kMemberTrack) return i;
    return list.count();
}

void appendSelection(SceneX* live, DynArray<SceneMember*>& list) {
    list.append(nullptr);
    for (int i = 0; i < live->selectionCount(); ++i) list.append(live->selectionAt(i));
}

// The named tracks with their nodes, nodes first as a whole-scene step lists them: a track's copy finds its node
// only when the snapshot holds one.
void appendTracksWithNodes(SceneX* live, const std::vector<std::string>& names, DynArray<SceneMember*>& list) {
    DynArray<SceneMember*> tracks(0, 10);
    for (const std::string& name : names) {
        SceneMember* track = live->findTrack(name.c_str());
        if (track == nullptr || !isAnimTrack(track)) continue;
        tracks.append(track);
        if (SceneMember* node = static_cast<AnimTrack*>(track)->trackNodeMember())
            if (list.indexOf(node) < 0) list.insertAfter(node, firstTrackIndex(list) - 1);
    }
    for (SceneMember* track : tracks) list.append(track);
}

// Records the list into the spare slot with its record; 0, or -1 when the history is gone.
int recordSpare(UndoHistory* history, const DynArray<SceneMember*>& list, int kind,
                std::unique_ptr<CreationRecord> record) {
    if (recordMembersStep(history, list, kind, false, false) != 0) return -1;
    history->slot(history->spareIndex())->creation = record.release();
    return 0;
}

// Undoing a creation: the counterpart redoes it, with copies of the new members and of the tracks that gained them
// as they are now, and where the new objects hang.
int recordRedoCounterpart(UndoHistory* history, SceneX* live, CreationRecord& step) {
    auto record = std::make_unique<CreationRecord>();
    record->created = step.created;
    record->vanished = step.vanished;
    record->touchedTracks = touchedBy(live, step);
    record->touchedKnown = true;
    record->placements = step.placements;
    DynArray<SceneMember*> list(0, 10);
    for (const CreationRecord::Place& place : step.created)
        if (SceneMember* member = liveNamed(live, place)) {
            list.append(member);
            auto* node = dynamic_cast<DAGNode*>(member);
            if (place.kind == kMemberObject && node != nullptr && node->parent() != nullptr)
                record->parents.push_back({member->name(), node->parent()->name(), node->transform()});
        }
    appendTracksWithNodes(live, record->touchedTracks, list);
    appendSelection(live, list);
    return recordSpare(history, list, kUndoCreationRedo, std::move(record));
}

// Redoing a creation: the counterpart undoes it again, with copies of the tracks it will change and of the
// members it will remove, as they are now.
int recordUndoCounterpart(UndoHistory* history, SceneX* live, CreationRecord& step) {
    auto record = std::make_unique<CreationRecord>();
    record->created = step.created;
    record->touchedTracks = step.touchedTracks;
    record->touchedKnown = true;
    record->placements = step.placements;
    DynArray<SceneMember*> list(0, 10);
    for (int kind : kCreatedKinds)
        for (const CreationRecord::Place& place : step.vanished) {
            if (place.kind != kind) continue;
            SceneMember* member = liveNamed(live, place);
            if (member == nullptr) continue;
            appendWithChildren(member, list);
            record->vanished.push_back({kind, place.name, live->listForKind(kind)->indexOf(member)});
        }
    appendTracksWithNodes(live, step.touchedTracks, list);
    appendSelection(live, list);
    return recordSpare(history, list, kUndoCreation, std::move(record));
}

// As the whole-scene restore ends, kind by kind: what should not be there goes, what came back takes its place; then
// the selection of the step.
int endRestore(SceneX* live, UndoSlot* step, int separator, const std::vector<CreationRecord::Place>& gone,
               const std::vector<CreationRecord::Place>& back) {
    for (int kind : kCreatedKinds) {
        destroyNamed(live, gone, kind);
        placeNamed(live, back, kind);
    }
    selectAfterSeparator(live, step, separator);
    return kMemberTrack;
}

int undoCreation(SceneX* live, UndoSlot* step) {
    CreationRecord& record = *step->creation;
    const int separator = copySnapshotCopiesBack(live, step);
    // The step the creation recorded holds no copy of the tracks that gained members: they lose them again.
    DynArray<SceneMember*> createdObjects;
    for (const CreationRecord::Place& place : record.created)
        if (place.kind == kMemberObject)
            if (SceneMember* member = liveNamed(live, place)) createdObjects.append(member);
    const std::vector<std::string> touched = touchedBy(live, record);
    for (const std::string& name : touched) {
        SceneMember* track = live->findTrack(name.c_str());
        if (track == nullptr || !isAnimTrack(track) || step->snapshot->findTrack(name.c_str()) != nullptr) continue;
        takeOffTrack(static_cast<AnimTrack*>(track), createdObjects);
    }
    copyParentLinks(step->snapshot, live);
    placeMoved(live, record.placements, true);
    return endRestore(live, step, separator, record.created, record.vanished);
}

int redoCreation(SceneX* live, UndoSlot* step) {
    CreationRecord& record = *step->creation;
    const int separator = copySnapshotCopiesBack(live, step);
    copyParentLinks(step->snapshot, live);
    for (const CreationRecord::ParentLink& link : record.parents) {
        auto* node = dynamic_cast<DAGNode*>(live->findOfKind(link.child.c_str(), kMemberObject));
        SceneMember* parent = live->findOfKind(link.parent.c_str(), kMemberObject);
        if (node == nullptr || parent == nullptr || parent == node) continue;
        if (node->parent() != nullptr && std::strcmp(node->parent()->name(), link.parent.c_str()) == 0) continue;
        node->setParentByName(link.parent.c_str());
        node->transform() = link.transform;
    }
    placeMoved(live, record.placements, false);
    return endRestore(live, step, separator, record.vanished, record.created);
}

int beginRecording(UndoHistory* history, SceneX* scene, bool mayMakeTrack) {
    auto record = std::make_unique<CreationRecord>();
    record->open = true;
    record->objectsBefore = listCopy(scene, kMemberObject);
    record->textBlocksBefore = listCopy(scene, kMemberTextBlock);
    record->tracksBefore = listCopy(scene, kMemberTrack);
    record->placementsBefore.swap(history->placementRoom());
    placementsOf(record->objectsBefore, record->placementsBefore);
    // The empty tracks and their nodes, copied now: the track check may remove them before the command ends.
    DynArray<SceneMember*> list(0, 10);
    DynArray<SceneMember*> tracks(0, 10);
    for (int i = 0; i < scene->trackCount(); ++i) {
        SceneMember* member = scene->trackAt(i);
        if (!isAnimTrack(member) || !mayBeRemoved(static_cast<AnimTrack*>(member))) continue;
        tracks.append(member);
        if (SceneMember* node = static_cast<AnimTrack*>(member)->trackNodeMember()) {
            appendWithChildren(node, list);
            record->removable.push_back(node);
            record->removableNames.push_back(node->name());
        }
    }
    for (SceneMember* track : tracks) {
        list.append(track);
        record->removable.push_back(track);
        record->removableNames.push_back(track->name());
    }
    // Making a track gives it its first pose through the timeline, which may place a pose on, or capture the starts
    // of, a track that was there (its first selected row): such a creation keeps a copy of every track.
    if (mayMakeTrack) {
        for (int i = 0; i < scene->trackCount(); ++i) {
            SceneMember* member = scene->trackAt(i);
            if (!isAnimTrack(member)) continue;
            if (tracks.indexOf(member) < 0) record->touchedTracks.push_back(member->name());
        }
        appendTracksWithNodes(scene, record->touchedTracks, list);
    }
    appendSelection(scene, list);
    if (recordMembersStep(history, list, kUndoCreation, false, true) != 0) return -1;
    history->slot(history->position() - 1)->creation = record.release();
    return 0;
}

int finishRecording(UndoHistory* history, SceneX* scene, UndoSlot* step) {
    CreationRecord& record = *step->creation;
    std::vector<KeptPlace> keptObjects;
    const bool exact = compareLists(scene, kMemberObject, record.objectsBefore, record, &keptObjects) &&
                       compareLists(scene, kMemberTextBlock, record.textBlocksBefore, record) &&
                       compareLists(scene, kMemberTrack, record.tracksBefore, record) && nameVanished(record);
    if (exact) notePlacements(scene, record, keptObjects);
    record.open = false;
    record.objectsBefore = {};
    record.textBlocksBefore = {};
    record.tracksBefore = {};
    history->placementRoom().swap(record.placementsBefore);
    record.placementsBefore = {};
    record.removable = {};
    record.removableNames = {};
    if (exact) return 0;
    // A creation that changed the lists in a way this step cannot put back: no step may stand for a state that was
    // never kept.
    history->clear();
    return -1;
}

} // namespace

int beginCreationUndo(SceneX* scene, bool mayMakeTrack) {
    UndoHistory* history = sceneUndoHistory(scene);
    if (history == nullptr || !history->hasSlots()) return 0;
    try {
        return beginRecording(history, scene, mayMakeTrack);
    } catch (const std::bad_alloc&) {
        history->clear();
        return -1;
    }
}

int finishCreationUndo(SceneX* scene) {
    UndoHistory* history = sceneUndoHistory(scene);
    if (history == nullptr) return 0;
    // The command's own edits (a centring) may have recorded steps after it.
    UndoSlot* step = nullptr;
    for (int i = history->position() - 1; i >= 0; --i) {
        UndoSlot* candidate = history->slot(i);
        if (candidate->kind != kUndoCreation || candidate->creation == nullptr) continue;
        if (candidate->creation->open) step = candidate;
        break;
    }
    if (step == nullptr) return 0;
    try {
        return finishRecording(history, scene, step);
    } catch (const std::bad_alloc&) {
        history->clear();
        return -1;
    }
}

int copySnapshotCopiesBack(SceneX* live, UndoSlot* step) {
    int i = 0;
    for (; i < step->members.count() && !step->members[i].isEmpty(); ++i) {
        auto* copy = static_cast<SceneMember*>(step->members[i].target());
        if (copy == nullptr) continue;
        // A member that is gone comes back as a value copy under its own name: the replacing copy would give a
        // glyph a second character outline under a numbered name instead of the outline it had.
        SceneMember* namesake = live->findMember(copy->name());
        const bool replace = namesake != nullptr && std::strcmp(namesake->className(), copy->className()) == 0;
        copyMemberIntoScene(live, copy, replace ? kCopyReplace : kCopyInto, nullptr);
    }
    return i;
}

int recordCreationCounterpart(UndoHistory* history, SceneX* live, int stepIndex) {
    UndoSlot* step = history->slot(stepIndex);
    if (step->creation == nullptr || step->creation->open) {
        // A creation that stopped half-way (its construction failed): what it changed was never recorded.
        history->clear();
        return -1;
    }
    return step->kind == kUndoCreation ? recordRedoCounterpart(history, live, *step->creation)
                                       : recordUndoCounterpart(history, live, *step->creation);
}

int applyCreationStep(SceneX* live, UndoSlot* step, const UndoHooks* hooks) {
    deselectAll(live, hooks);
    if (hooks != nullptr && hooks->rebuildTrackControls) hooks->rebuildTrackControls();
    return step->kind == kUndoCreation ? undoCreation(live, step) : redoCreation(live, step);
}
