// VellTrackManager: objects put on a track, each under the right parent and after the right element.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <cmath>

namespace {

// The change bit that asks an object moved onto a track to be placed again.
constexpr uint32_t kObjectChangedTrack = 0x40;

// Tells plain null groups from the nulls of text blocks. On a per-segment track such a group is
// put into one segment only, and it is not marked as changed when it moves.
bool isGroupNullOnTrack(Object* object) {
    auto* primitive = dynamic_cast<ObjectP*>(object);
    return primitive && primitive->isNull() && !primitive->isTextBlockNull();
}

// The middle test matters: two objects without a text block both return null, which would
// otherwise compare as equal.
bool glyphsOfOneBlock(Object* a, Object* b) {
    return a && b && a->textBlockOfObject() && a->textBlockOfObject() == b->textBlockOfObject();
}

} // namespace

// Works object by object: choose the parent, add the object to the track's segments beside the
// previous one, then make it the previous one for the next. A negative trackIndex makes a new
// track, which needs a timeline. With keepParent and insertAfter together the objects are not
// taken off their tracks first, so they are only placed anew.
int VellTrackManager::moveObjectsToTrack(int trackIndex, const DynArray<SceneMember*>& objects,
                                         SceneMember* insertAfter, bool insert, bool keepParent) {
    SceneX* scene = currentScene();
    if (objects.isEmpty() || !scene) return 0;
    if (trackIndex < 0) {
        if (!timeline_) return 0;
        addTrack("Object Track.1", objects, AnimTrack::kObjectTrack, NewTrack{true, true, true, true, -1});
        // The new track is taken as the last one: with three tracks before the call, the index
        // becomes 3.
        trackIndex = trackCount() - 1;
    } else if (!(keepParent && insertAfter)) {
        // The objects leave their old tracks before they are added to the target, so that none is
        // left on two tracks.
        removeObjectsFromTracks(objects);
        relinkSegments();
    }
    AnimTrack* target = track(trackIndex);
    if (!target) return 0;
    DAGNode* root = scene->root();
    auto* node = dynamic_cast<Object*>(target->trackNodeMember());
    auto* previous = dynamic_cast<Object*>(insertAfter);
    bool after = insert;
    for (SceneMember* member : objects) {
        auto* object = dynamic_cast<Object*>(member);
        if (!object) continue;
        const bool groupNull = isGroupNullOnTrack(object);
        DAGNode* own = object->parent();
        DAGNode* parent = node;
        // The track's node is the default parent. An object already under something other than the
        // root or a top-level node keeps that parent, so nested groups stay together.
        if (own && own != root && !own->isTopLevel()) parent = own;
        // The track's node is itself among the objects; it cannot be its own parent, so it gets
        // none and the setElementParent call below is passed over.
        if (parent == object) {
            parent = nullptr;
        } else if (keepParent && previous) {
            if (own && own != root) parent = own->isTopLevel() ? static_cast<DAGNode*>(node) : own;
        } else if (!keepParent && previous && dynamic_cast<Object*>(previous->parent()) && previous->parent() != root) {
            // The object becomes a sibling of the one it follows, provided that one hangs below an
            // Object other than the root.
            parent = previous->parent();
            object->setParentByName(parent->name());
        } else if (parent && object->parent() != parent) {
            object->setParentByName(parent->name());
        }
        const bool isNode = object == node;
        // The node has no predecessor and asks for the place in front; the objects after it in the
        // list then follow it, since previous and after are set again at the end of the pass.
        if (isNode) {
            previous = nullptr;
            after = false;
        }
        // On a per-segment track a null group belongs only to the segment at the current frame.
        // Every other object goes into each segment of the track.
        const bool perSegmentGroup = groupNull && target->animType() == AnimTrack::kPerSegment;
        AnimTrackSegment* current =
            perSegmentGroup
                ? target->segmentAtFrame(static_cast<int>(std::trunc(currentFrame())), true, nullptr, nullptr)
                : nullptr;
        for (AnimTrackSegment* segment : target->segments()) {
            if (perSegmentGroup && segment != current) continue;
            if (!groupNull && !object->hasObjectFlag(kObjectIsFragment)) object->markChanged(kObjectChangedTrack);
            // A copy made for each segment, so that anything pickReferenceObject stores through
            // the pointer reaches neither parent nor the next segment.
            SceneMember* elementParent = parent;
            SceneMember* anchor = segment->pickReferenceObject(previous, &elementParent, !after);
            const int index = segment->addObject(object, anchor, after, glyphsOfOneBlock(object, previous));
            if (parent && index >= 0) segment->setElementParent(index, parent);
        }
        // Each object is the reference for the next, which keeps the list's order: A, B, C put
        // after X are asked to stand as X, A, B, C. The caller's insert flag therefore matters for
        // the first object only.
        previous = object;
        after = true;
    }
    // Takes the caller's insertAfter and insert, not previous and after, which the loop has
    // changed by now.
    target->addAssociatedObjects(objects, insertAfter, insert);
    target->setSelected(timeline_ != nullptr || target->isSelected());
    return 0;
}

// Turns scene object indexes into the reference object that moveObjectsToTrack expects. Index A is
// only checked for naming an object at all; B gives the reference. In a scene of five objects, A =
// 2 and B = -1 puts the object after the fifth one, while A = -1 and B = -1 passes no reference.
int VellTrackManager::moveObjectToTrackAt(SceneMember* object, int objectIndexA, int trackIndex, int objectIndexB,
                                          bool insert) {
    SceneX* scene = currentScene();
    if (!scene || !object) return 0;
    DynArray<SceneMember*> one;
    one.append(object);
    SceneMember* after = nullptr;
    const bool aNamesNone = objectIndexA < 0 || objectIndexA >= scene->objectCount();
    if (aNamesNone && objectIndexB < 0) {
        insert = true;
    } else if (objectIndexB >= 0 && objectIndexB < scene->objectCount()) {
        // The only case in which the caller's insert flag is kept; the others force true.
        after = scene->objectAt(objectIndexB);
    } else if (scene->objectCount() > 0) {
        after = scene->objectAt(scene->objectCount() - 1);
        insert = true;
    }
    return moveObjectsToTrack(trackIndex, one, after, insert, false);
}

// Gathers every object that selects as a unit and has no track, and puts them together on one new
// object track. The early return on an empty list avoids making a track with nothing on it.
int VellTrackManager::createTracksForUntrackedObjects() {
    SceneX* scene = currentScene();
    if (!scene) return 0;
    DynArray<SceneMember*> untracked;
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object->hasObjectFlag(kObjectSelectsAsUnit) && !trackOfObject(object)) untracked.append(object);
    }
    if (untracked.isEmpty()) return 0;
    addTrack("Object Track.1", untracked, AnimTrack::kObjectTrack, NewTrack{true, true, true, true, -1});
    return 0;
}
