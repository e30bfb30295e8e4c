// VellTrackManager: the objects of a track reordered, taken off, placed in every pose, and the rows made again
// after a scene is read.
#include "animation/AnimElementCache.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "foundation/Matrix4.h"
#include "scene/Object.h"
#include "scene/PortVariant.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The offset goes into row 3, columns 0 to 2; the other cells stay as Matrix4's default
// constructor leaves them.
Matrix4 translation(const Vector3& by) {
    Matrix4 out;
    out.m[3][0] = by.x;
    out.m[3][1] = by.y;
    out.m[3][2] = by.z;
    return out;
}

} // namespace

// Moves the object's cache in the segments first, then rewrites the track's own list in the same
// order. One pair of positions serves both, so the caches and the collected objects are expected
// to run in the same order.
int VellTrackManager::moveObjectWithinTrack(int trackIndex, int from, int to) {
    AnimTrack* held = track(trackIndex);
    if (!held) return -1;
    DynArray<SceneMember*> objects;
    held->collectObjects(objects, currentFrame());
    if (from < 0 || from >= objects.count()) return -1;
    // A bad source is refused but a bad target is clamped: among four objects, 9 becomes 3 and -2
    // becomes 0.
    to = std::max(0, std::min(to, objects.count() - 1));
    if (held->animType() == AnimTrack::kPerSegment) {
        // A per-segment track may hold a different order in each segment, so only the one at the
        // current frame changes.
        if (AnimTrackSegment* segment =
                held->segmentAtFrame(static_cast<int>(std::trunc(currentFrame())), true, nullptr, nullptr))
            segment->moveCache(from, to);
    } else {
        for (AnimTrackSegment* segment : held->segments()) segment->moveCache(from, to);
    }
    SceneMember* moved = objects[from];
    objects.removeAt(from, 1);
    // The position counts in the list already shortened by one. Moving A from 0 to 2 in A B C D
    // leaves B C D, and inserting after position 1 gives B C A D, with A at 2. A target of 0
    // passes -1, the place in front of everything.
    objects.insertAfter(moved, to - 1);
    held->setAssociatedObjects(objects);
    return 0;
}

// The segments give up the object's cache first; then the track's list is collected, cleared of
// the object if it still shows up there, and stored back. An object without a track is left alone.
void VellTrackManager::removeObjectFromItsTrack(SceneMember* object) {
    AnimTrack* owner = trackOfObject(object);
    if (!owner) return;
    DynArray<SceneMember*> one;
    one.append(object);
    for (AnimTrackSegment* segment : owner->segments()) segment->removeObjects(one);
    DynArray<SceneMember*> kept;
    owner->collectObjects(kept, -1.0, true);
    if (const int at = kept.indexOf(object); at >= 0) kept.removeAt(at, 1);
    owner->setAssociatedObjects(kept);
}

// Runs in three stages that build on each other: the scene's object list is put in track order,
// each segment's caches are put in the order of its track's objects, and then all tracks are
// re-evaluated. Playback is stopped before anything is changed. Without a timeline or a scene it
// returns -1.
int VellTrackManager::rebuildTrackControlsFromScene() {
    SceneX* scene = currentScene();
    if (timeline_) timeline_->stopPlayback();
    if (!timeline_ || !scene) return -1;
    // The scene's object list follows the tracks' order.
    int position = 0;
    for (int t = 0; t < trackCount(); ++t) {
        AnimTrack* held = track(t);
        if (held->trackType() != AnimTrack::kObjectTrack) continue;
        DynArray<SceneMember*> objects;
        held->collectObjects(objects, -1.0);
        // position runs on across tracks, so the second track's objects follow the first's. With
        // tracks A B and C and the scene list C A B, moving A to 0 gives A C B, moving B to 1
        // gives A B C, and C already stands at 2.
        for (SceneMember* member : objects) {
            auto* object = dynamic_cast<Object*>(member);
            if (!object) continue;
            const int at = scene->objectIndex(object);
            if (at != position && at >= 0 && position < scene->objectCount()) {
                scene->removeObjectByName(object->name());
                scene->insertObject(object, position);
            }
            ++position;
        }
    }
    for (int t = 0; t < trackCount(); ++t) {
        AnimTrack* held = track(t);
        if (held->trackType() != AnimTrack::kObjectTrack) continue;
        for (AnimTrackSegment* segment : held->segments()) {
            DynArray<SceneMember*> order;
            // A per-segment track has its order read at each segment's own start; any other track
            // has one order for all its segments, read with -1.0.
            held->collectObjects(order, held->animType() == AnimTrack::kPerSegment ? segment->frameStart() : -1.0,
                                 held->animType() != AnimTrack::kPerSegment);
            for (int i = 0; i < order.count(); ++i) segment->moveCacheOfObject(order[i], i);
            // Comes after the caches of this segment have been put in order.
            segment->recentreGroups();
        }
    }
    reevaluateTracks();
    timeline_->refresh();
    return 0;
}

// Keeps the selection across clearTrackControls by holding name references, not pointers, since
// clearing may take members away. A reference without a target, or a member the scene no longer
// holds, is left out; the rest are selected again in their old order.
void VellTrackManager::clearTrackControlsKeepingSelection(bool deleteTracks) {
    SceneX* scene = currentScene();
    if (!scene) return;
    DynArray<NameRef> kept;
    for (int i = 0; i < scene->selectionCount(); ++i) kept.append(scene->selectionAt(i)->nameRef());
    scene->clearSelection(false);
    clearTrackControls(deleteTracks);
    for (NameRef& name : kept)
        if (auto* member = static_cast<SceneMember*>(name.target()); member && scene->holdsMember(member))
            scene->addToSelection(member, SelectionOptions{});
}

// Offers the placement to every pose of every track without first asking which track holds the
// object; segments that are not an AnimPose are passed over. It only stores, so nothing is
// re-evaluated here.
int VellTrackManager::setObjectTransformInPoses(SceneMember* object, const Transform& transform,
                                                const ObjectPlacement& placement) {
    for (int t = 0; t < trackCount(); ++t)
        for (AnimTrackSegment* segment : track(t)->segments())
            if (auto* pose = dynamic_cast<AnimPose*>(segment))
                pose->storeElementPlacement(object, transform, placement.asStart, placement.markGroup,
                                            placement.asTweak, placement.resetTweak);
    return 0;
}

// Moves the object's origin in its track's segments, or only in the one at the current frame on a
// per-segment track, and then re-evaluates that track. A null members pointer counts as an empty
// list.
void VellTrackManager::setElementOrigin(SceneMember* object, const Vector3& point,
                                        const DynArray<SceneMember*>* members) {
    AnimTrack* owner = trackOfObject(object);
    if (!owner || owner->segmentCount() == 0) return;
    const DynArray<SceneMember*> none;
    const DynArray<SceneMember*>& listed = members ? *members : none;
    for (AnimTrackSegment* segment : owner->segments()) {
        if (owner->animType() == AnimTrack::kPerSegment &&
            segment != owner->segmentAtFrame(static_cast<int>(std::trunc(currentFrame())), true, nullptr, nullptr))
            continue;
        segment->setElementOrigin(object, point, listed);
        // The starts are reset after the origin has moved, so that they are taken from the new
        // origin and not the old one.
        for (SceneMember* member : listed) segment->resetStartOfObject(member);
    }
    reevaluateTracks(indexOfTrack(owner));
}

// Gives each character the centre of its own 2D preview bounds as its origin. Nothing happens
// unless the block's null object is in the scene and on a track.
void VellTrackManager::recentreTextCharacters(SceneTextBlock* block) {
    SceneX* scene = currentScene();
    Object* textNull = scene && block ? scene->findObject(block->officialName()) : nullptr;
    AnimTrack* nullTrack = textNull ? trackOfObject(textNull) : nullptr;
    if (!nullTrack) return;
    std::vector<std::vector<Object*>> whole;
    block->collectElementGroups(1, whole);
    for (const std::vector<Object*>& characters : whole)
        for (Object* character : characters)
            setElementOrigin(character, character->localBounds(kVariantPreview2D).center(), nullptr);
    // setElementOrigin has re-evaluated the tracks of the characters; this covers the track of the
    // null, which need not be the same one.
    reevaluateTracks(indexOfTrack(nullTrack));
}

// Finds the block's null object by the block's name, has its elements regrouped in all segments of
// its track, and re-evaluates that track alone.
void VellTrackManager::updateTextBlockElements(SceneTextBlock* block) {
    SceneX* scene = currentScene();
    Object* textNull = scene && block ? scene->findObject(block->officialName()) : nullptr;
    AnimTrack* nullTrack = textNull ? trackOfObject(textNull) : nullptr;
    if (!nullTrack) return;
    AnimTrackSegment::regroupTextNull(textNull, nullTrack->segments(), true);
    reevaluateTracks(indexOfTrack(nullTrack));
}

// The group type is read at the current frame. An object without a track, or on a track without
// segments, changes nothing.
void VellTrackManager::updateElementGroupType(SceneMember* object) {
    AnimTrack* owner = trackOfObject(object);
    if (!owner || owner->segmentCount() == 0) return;
    owner->copyGroupTypeToElements(object, currentFrame());
    reevaluateTracks(indexOfTrack(owner));
}

// Carries tweaks between an object and its fragments, in the direction fromFirst gives, separately
// in each pose of the track. Only direct children flagged as fragments count. Transitions are
// skipped, and so is a pose that has no cache for the object.
void VellTrackManager::propagateFragmentTweaks(SceneMember* object, bool fromFirst) {
    auto* parent = dynamic_cast<Object*>(object);
    AnimTrack* owner = trackOfObject(object);
    if (!parent || !owner) return;
    DynArray<Object*> fragments;
    for (int i = 0; i < parent->childCount(false); ++i)
        if (auto* child = dynamic_cast<Object*>(parent->childAt(i)); child && child->hasObjectFlag(kObjectIsFragment))
            fragments.append(child);
    if (fragments.isEmpty()) return;
    for (AnimTrackSegment* segment : owner->segments()) {
        if (segment->isTransition()) continue;
        const DynArray<AnimElementCache*>& caches = segment->elementCaches();
        AnimElementCache* own = AnimTrackSegment::findCacheByObject(caches, parent, nullptr);
        if (!own) continue;
        if (fromFirst) {
            // Each pose is handled by itself, so one in which the first fragment has no cache
            // leaves the object's tweak as it was.
            if (AnimElementCache* first = AnimTrackSegment::findCacheByObject(caches, fragments[0], nullptr))
                own->setTweak(first->tweak());
            continue;
        }
        const Matrix4& turn = own->tweak().matrix();
        for (Object* fragment : fragments) {
            AnimElementCache* cache = AnimTrackSegment::findCacheByObject(caches, fragment, nullptr);
            if (!cache) continue;
            const Vector3 pivot = cache->startTransform().pivot();
            // Each fragment has its own pivot, so the object's tweak is wrapped in that pivot's
            // translations anew for each one. With a pivot at zero both translations drop out and
            // the fragment gets the object's matrix itself.
            const Matrix4 about = translation(pivot) * turn * translation(Vector3(-pivot.x, -pivot.y, -pivot.z));
            cache->setTweak(Transform::fromMatrix(about, Vector3(), "trs", "xyz"));
        }
    }
}
