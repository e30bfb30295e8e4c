// VellTrackManager: the lookups the panels and the object manager ask of the timeline's rows, and the selection of
// the rows' objects.
#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <cmath>
#include <cstring>

AnimTrack* VellTrackManager::trackControlByName(const char* name) const {
    return trackControl(trackIndexByName(name));
}

// Only row 0 is looked at, and it must be an object track holding exactly one segment. An empty
// list, a camera or light track in front, or a second segment gives null, so a result leaves no
// doubt which segment is meant.
AnimTrackSegment* VellTrackManager::soleSegmentOfFirstObjectTrack() const {
    AnimTrack* first = trackControl(0);
    if (!first || first->trackType() != AnimTrack::kObjectTrack || first->segmentCount() != 1) return nullptr;
    return first->segment(0);
}

void VellTrackManager::listTracks(DynArray<AnimTrack*>& out) const {
    out.setCount(0);
    for (int i = 0; i < trackCount(); ++i) out.append(track(i));
}

// The tracks go in first and the nodes follow in a second pass, so out[i] is the track of row i
// whether or not nodes were asked for. A track without a node adds nothing, so node entries cannot
// be matched to rows by position: three tracks, the second without a node, give five entries.
void VellTrackManager::collectTracks(DynArray<SceneMember*>& out, bool withNodes) const {
    out.setCount(0);
    for (int i = 0; i < trackCount(); ++i) out.append(track(i));
    for (int i = 0; withNodes && i < trackCount(); ++i)
        if (SceneMember* node = track(i)->trackNodeMember()) out.append(node);
}

// Looks for objects standing directly under the track's node at the current frame; deeper ones are
// passed over. The loop does not stop at a match, so with several candidates the last in collected
// order is returned. A track whose node is missing or is no DAGNode gives null.
SceneMember* VellTrackManager::topObjectOfTrack(int index) const {
    AnimTrack* held = track(index);
    if (!held) return nullptr;
    auto* node = dynamic_cast<DAGNode*>(held->trackNodeMember());
    DynArray<SceneMember*> objects;
    held->collectObjects(objects, currentFrame());
    SceneMember* top = nullptr;
    for (SceneMember* member : objects)
        if (auto* object = dynamic_cast<DAGNode*>(member); object && node && object->parent() == node) top = member;
    return top;
}

// Finds the object's track, picks the segment that governs the current frame, and looks the object
// up among that segment's caches. Frames outside the track's span use its first or last segment,
// so the lookup still works with the time marker before or after the animation.
AnimElementCache* VellTrackManager::elementCacheOfObject(SceneMember* object) const {
    AnimTrack* owner = trackOfObject(object);
    if (!owner || owner->segmentCount() == 0) return nullptr;
    // Segment bounds are whole frames, so the fraction is dropped before comparing: 12.9 counts as
    // frame 12.
    const int frame = static_cast<int>(std::trunc(currentFrame()));
    AnimTrackSegment* governing = nullptr;
    if (frame < owner->segment(0)->frameStart())
        governing = owner->segment(0);
    else if (frame > owner->segment(owner->segmentCount() - 1)->frameEnd())
        governing = owner->segment(owner->segmentCount() - 1);
    else
        governing = owner->poseAtFrame(frame);
    // Reached with null only when the frame lies within the track's span but poseAtFrame found
    // nothing there.
    if (!governing) governing = owner->segmentAtFrame(frame, true, nullptr, nullptr);
    return governing ? AnimTrackSegment::findCacheByObject(governing->elementCaches(), object, nullptr) : nullptr;
}

// The first selected scene member decides if it belongs to an object track. Otherwise, with
// preferSelected, the first selected row that is not a camera track is returned, and then object
// stays null because no scene member led to it. Both out pointers may be null.
AnimTrack* VellTrackManager::currentTrackControl(int* index, SceneMember** object, bool preferSelected,
                                                 bool walkUp) const {
    // The outputs are cleared before the first return, so a caller that gets null also reads null
    // and -1 and not its own old values.
    if (object) *object = nullptr;
    if (index) *index = -1;
    SceneX* scene = currentScene();
    if (!timeline_ || !scene) return nullptr;
    if (scene->selectionCount() > 0) {
        SceneMember* first = scene->selectionAt(0);
        const int row = trackControlOfObject(first);
        AnimTrack* rowTrack = trackControl(row);
        if (rowTrack && rowTrack->trackType() == AnimTrack::kObjectTrack) {
            auto* node = dynamic_cast<Object*>(first);
            // A top-level object with children stands for its track, so the track's top object is
            // reported in its place; if there is none, the selected object stays.
            if (node && node->isTopLevel() && node->childCount(false) > 0) {
                if (SceneMember* top = topObjectOfTrack(row)) first = top;
            } else if (node && !node->isTopLevel() && walkUp) {
                const bool fragment = node->hasObjectFlag(kObjectIsFragment);
                // The climb ends at the first text block null or, for a fragment, the first
                // ancestor that has fragments. Reaching the root or a parent that is no Object
                // leaves the selected member as it was. The row was found from the selected member
                // and is not looked up again for the ancestor.
                for (DAGNode* up = node->parent(); up && up != scene->root(); up = up->parent()) {
                    auto* ancestor = dynamic_cast<Object*>(up);
                    if (!ancestor) break;
                    if (isTextBlockNullObject(ancestor) || (fragment && ancestor->hasObjectFlag(kObjectHasFragments))) {
                        first = ancestor;
                        break;
                    }
                }
            }
            if (object) *object = first;
            if (index) *index = row;
            return rowTrack;
        }
    }
    if (preferSelected)
        for (int row = 0; row < trackCount(); ++row)
            if (rowHasSelection(row) && track(row)->trackType() != AnimTrack::kCameraTrack) {
                if (index) *index = row;
                return track(row);
            }
    return nullptr;
}

int VellTrackManager::sortByTrackOrder(DynArray<SceneMember*>& members) const {
    SceneX* scene = currentScene();
    if (members.isEmpty() || !scene) return 0;
    // Stable: by row, then by place in the scene's object list (members without a row first).
    DynArray<long long> keys;
    for (SceneMember* member : members) {
        auto* object = dynamic_cast<Object*>(member);
        const long long place = object ? scene->objectIndex(object) : -1;
        // The row fills the upper part of the key and the place the lower 32 bits, so the place
        // only decides within one row. Adding 1 turns a missing row or place (-1) into 0. Row 2,
        // place 5 gives 3 * 2^32 + 6; no row, place 9 gives 10 and sorts ahead of it.
        keys.append((static_cast<long long>(trackControlOfObject(member)) + 1) * (1LL << 32) + (place + 1));
    }
    // An insertion sort that swaps only on a strictly smaller key, which is what keeps equal
    // members in their given order. Keys and members are swapped together, so keys[j] keeps
    // describing members[j].
    for (int i = 1; i < members.count(); ++i)
        for (int j = i; j > 0 && keys[j] < keys[j - 1]; --j) {
            std::swap(keys[j], keys[j - 1]);
            std::swap(members[j], members[j - 1]);
        }
    return 0;
}

// Replaces the scene's selection with the objects of the selected rows at the current frame. The
// old selection is dropped even when no row is selected, and rows are visited from last to first,
// so the objects of the lowest rows are added last.
int VellTrackManager::selectObjectsOfSelectedTracks(SceneMember* deselected) {
    SceneX* scene = currentScene();
    if (!scene) return 0;
    scene->clearSelection(false);
    for (int row = trackCount() - 1; row >= 0; --row) {
        if (!rowHasSelection(row)) continue;
        AnimTrack* held = track(row);
        // The object manager refuses the objects of a locked track.
        if (held->lockState() != AnimTrack::kOff) continue;
        DynArray<SceneMember*> objects;
        held->collectObjects(objects, currentFrame());
        for (SceneMember* object : objects)
            if (object) scene->addToSelection(object, SelectionOptions{});
    }
    // Done after the loop, because the object's own row may just have selected it again.
    if (deselected && scene->isSelected(deselected)) scene->deselectMember(deselected, false);
    return 0;
}
