// AnimTrack's segment list: inserting poses and transitions over spans, deleting, updating and re-linking
// segments, warps handed to every segment, dependencies between tracks and the remapping of a duplicated track.
#include "animation/AnimTrack.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/ElementObjectsReset.h"
#include "animation/ElementRemap.h"
#include "scene/Group.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

#include <cstdio>
#include <cstring>

namespace {

// Both ends belong to the span, so a segment from 10 to 19 holds 10 and 19 but not 20.
bool spanHolds(const AnimTrackSegment* segment, int frame) {
    return frame >= segment->frameStart() && frame <= segment->frameEnd();
}

// s0 when the frame lies before it, else the first segment whose span holds the frame or that starts after it;
// the list's count when there is none.
int firstAtOrAfter(const DynArray<AnimTrackSegment*>& segments, int frame) {
    if (segments.isEmpty()) return 0;
    if (frame < segments[0]->frameStart()) return 0;
    // Relies on the segments being sorted by start. With spans 0-9 and 20-29, frame 5 gives 0,
    // frame 15 falls into the gap and gives 1, and frame 40 gives the count, 2.
    for (int i = 0; i < segments.count(); ++i)
        if (spanHolds(segments[i], frame) || segments[i]->frameStart() > frame) return i;
    return segments.count();
}

// Where the new segment's span ends once it stops short of the segment it is inserted before.
int clippedEnd(const DynArray<AnimTrackSegment*>& segments, int start, int end) {
    // With a segment at 20-29, a new span 10-25 ends at 19. A span 22-35 starts inside that
    // segment and would also end at 19, before its own start; insertSegment rejects that case.
    const int next = firstAtOrAfter(segments, start);
    if (next < segments.count() && end > segments[next]->frameStart() - 1) return segments[next]->frameStart() - 1;
    return end;
}

} // namespace

// Returns the position of the new segment, or -1 with the segment list unchanged. All checks come
// before the first change. After that, existing segments make room, the new one gets its elements
// from a neighbour or from the arguments, and it enters the list last. The report is cleared even
// when the call fails.
int AnimTrack::insertSegment(const DynArray<SceneMember*>& objects, const DynArray<SceneMember*>& cameras, int kind,
                             int start, int end, InsertReport* report) {
    InsertReport local;
    InsertReport& out = report ? *report : local;
    out = InsertReport{};
    if ((kind != kPoseSegment && kind != kTransitionSegment) || end < start) return -1;

    int holderIndex = -1;
    segmentContaining(start, &holderIndex);
    int backIndex = -1;
    AnimTrackSegment* back = segmentAtFrame(start, true, &backIndex, nullptr);
    const int endIndex = firstAtOrAfter(segments_, end);
    AnimTrackSegment* atEnd = endIndex < segments_.count() ? segments_[endIndex] : nullptr;
    // True if the whole new span lies within one existing segment, which then has to be shortened
    // or split. In other cases existing segments keep their frames and the new span gives way.
    const bool reshapes = back && back == atEnd && spanHolds(back, start) && spanHolds(back, end);
    // A span that starts inside a segment and runs past it would end before it starts once it stops short of
    // that segment: nothing is changed for it.
    if (!reshapes && clippedEnd(segments_, start, end) < start) return -1;

    if (reshapes) {
        const int first = back->frameStart(), last = back->frameEnd();
        if (first == start && last == end) {
            out.splitIndex = backIndex;
        } else if (first == start) {
            back->setFrameStart(end + 1);
        } else if (last == end) {
            // Cuts the tail: a segment 10-29 with an insertion at 20-29 keeps 20 - 10 = 10 frames
            // and becomes 10-19.
            back->setDuration(start - first);
        } else {
            const int oldDuration = back->duration();
            // The copy must be of the same kind as the segment being split and is taken before
            // that one is shortened. The owner is set after assign, so it is this track whatever
            // assign brings along.
            AnimTrackSegment* copy = back->isTransition()
                                         ? static_cast<AnimTrackSegment*>(new AnimTransition(scene(), this))
                                         : new AnimPose(scene(), this);
            copy->assign(*back);
            copy->setOwner(this);
            segments_.insertAfter(copy, backIndex);
            back->setDuration(start - first);
            copy->setFrames(end + 1, oldDuration);
            back->setModified(true);
            copy->setModified(true);
            out.splitSegment = copy;
            out.splitIndex = backIndex + 1;
            spansChanged();
        }
    }

    // Both neighbours are looked up after the reshaping above, because a split or shortened
    // segment may now be one of them.
    AnimTrackSegment* before = segmentAtFrame(start - 1, true, nullptr, nullptr);
    const int position = firstAtOrAfter(segments_, start);
    AnimTrackSegment* next = position < segments_.count() ? segments_[position] : nullptr;
    if (next && end > next->frameStart() - 1) end = next->frameStart() - 1;

    AnimTrackSegment* created = kind == kPoseSegment ? static_cast<AnimTrackSegment*>(new AnimPose(scene(), this))
                                                     : new AnimTransition(scene(), this);
    created->setFrames(start, end - start + 1);
    created->setModified(true);
    if (kind == kPoseSegment) {
        for (int i : {holderIndex - 1, holderIndex + 1})
            if (AnimTrackSegment* neighbour = segment(i); neighbour && neighbour->isTransition())
                neighbour->setModified(true);
        // For a pose with a neighbour, the object list only says whether to take over elements at
        // all; its contents are used just when there is no segment on either side to copy from.
        // The segment before has precedence over the one after.
        if (before && !objects.isEmpty()) {
            created->copyStructureFrom(*before);
        } else if (next && !objects.isEmpty()) {
            created->copyStructureFrom(*next);
            // The new segment now stands in front of the one it was copied from, so the later
            // segment becomes the one that inherits.
            next->setElementsInherited();
        } else {
            created->addObjectCaches(objects);
            created->addCameraCaches(cameras);
        }
        static_cast<AnimPose*>(created)->captureStarts();
        static_cast<AnimPose*>(created)->drawSeeds();
    } else if (before) {
        created->copyStructureFrom(*before);
    } else if (next) {
        created->copyStructureFrom(*next);
        next->setElementsInherited();
        created->recentreGroups();
    } else {
        created->addObjectCaches(objects);
    }
    created->setElementsInherited();
    // Until the list accepts it, nothing owns the new segment, so it is deleted here if the
    // insertion throws. Position 0 inserts after -1, at the front.
    try {
        segments_.insertAfter(created, position - 1);
    } catch (...) {
        delete created;
        throw;
    }
    created->setOwner(this);
    spansChanged();
    return position;
}

// The segment leaves the list before the spans are announced and is deleted after that, so
// spansChanged() works on a list without it. An index out of range gives -1.
int AnimTrack::deleteSegment(int index) {
    if (index < 0 || index >= segments_.count()) return -1;
    AnimTrackSegment* gone = segments_[index];
    segments_.removeAt(index, 1);
    spansChanged();
    delete gone;
    return 0;
}

// With -1 all segments are updated, with a valid index just that one, marked as modified first;
// any other index does nothing. The result is 0 in each case.
int AnimTrack::updateSegments(int index) {
    const int count = segments_.count();
    if (index == -1) {
        ElementObjectsReset reset(segments_);
        // The first pass evaluates modified poses and passes their modified mark to the
        // transitions on both sides. Transitions wait for the second pass, because they depend on
        // the pose after them, which must have been evaluated by then.
        for (int i = 0; i < count; ++i) {
            AnimTrackSegment* current = segments_[i];
            AnimTrackSegment* following = segment(i + 1);
            if (!current->isTransition()) {
                if (current->isModified()) {
                    if (following && following->isTransition()) following->setModified(true);
                    current->evaluate(segments_, i, 0);
                }
            } else if (following && !following->isTransition() && following->isModified()) {
                current->setModified(true);
            }
        }
        for (int i = 0; i < count; ++i) segments_[i]->evaluate(segments_, i, 0);
    } else if (index >= 0 && index < count) {
        segments_[index]->setModified(true);
        segments_[index]->evaluate(segments_, index, 1);
    }
    return 0;
}

// Each segment inherits from the one before it, so a change travels forward one step at a time.
// The walk stops at the first segment that stays the same, since those behind it have nothing new
// to take over. Index 2 begins with segment 3; a negative index begins with 1, as segment 0 has no
// predecessor.
void AnimTrack::relinkSegmentsFrom(int index) {
    for (int i = index < 0 ? 1 : index + 1; i < segments_.count(); ++i)
        if (!segments_[i]->inheritFrom(*segments_[i - 1])) break;
}

void AnimTrack::applyWarpToSegments(const WarpInstance& warp, bool keepKind) {
    // The argument may be the track's own warp, in which case there is nothing to copy.
    if (&warp != warp_) ensureWarp() = warp;
    for (AnimTrackSegment* segment : segments_)
        if (auto* pose = dynamic_cast<AnimPose*>(segment)) pose->adoptWarpSettings(warp, keepKind);
    // Runs after all poses have adopted the settings, because a transition lies between poses and
    // has to see both of them updated.
    for (int i = 0; i < segments_.count(); ++i)
        if (segments_[i]->isTransition()) segments_[i]->evaluate(segments_, i, 1);
}

// True if a segment is parented to the other track's node or to one of its objects. This is more
// than a query: on true, every segment of this track is marked as modified, not just the one that
// matched.
bool AnimTrack::dependsOnTrack(AnimTrack* other) {
    if (!other) return false;
    SceneMember* otherNode = other->trackNodeMember();
    DynArray<SceneMember*> animated;
    other->collectObjects(animated, -1.0);
    bool depends = false;
    for (const AnimTrackSegment* segment : segments_) {
        SceneMember* parent = segment->parentNode();
        // Without the null test, a segment without a parent would match a track without a node.
        if (parent && (parent == otherNode || animated.indexOf(parent) >= 0)) {
            depends = true;
            break;
        }
    }
    if (depends)
        for (AnimTrackSegment* segment : segments_) segment->setModified(true);
    return depends;
}

// Turns a copied track's references from the old objects to their duplicates. The two lists are
// paired by position, and an old object is recognised by its exact name; names without a partner
// are left as they are.
void AnimTrack::remapCopy(AnimTrack* source, const DynArray<SceneMember*>& oldObjects,
                          const DynArray<SceneMember*>& newObjects) {
    if (!source) return;
    auto renamed = [&](const char* name) -> SceneMember* {
        for (int i = 0; i < oldObjects.count() && i < newObjects.count(); ++i)
            if (oldObjects[i] && std::strcmp(oldObjects[i]->name(), name) == 0) return newObjects[i];
        return nullptr;
    };
    if (trackNode_.name())
        if (SceneMember* replacement = renamed(trackNode_.name())) setTrackNode(replacement);
    for (NameRef& entry : associatedObjects_)
        if (entry.name())
            if (SceneMember* replacement = renamed(entry.name())) entry = referTo(replacement);

    ElementRemap remap;
    remap.sourceTrack = source;
    remap.targetTrack = this;
    remap.sourceObjects = oldObjects;
    remap.targetObjects = newObjects;
    // Gathers each group node once over all segments of the source, so a group that runs through
    // several segments gets one duplicate and keeps its identity across them.
    for (const AnimTrackSegment* segment : source->segments_)
        for (const AnimGroup* group : segment->groups())
            if (SceneMember* member = group->groupMember()) remap.sourceGroups.appendUnique(member);
    for (SceneMember* group : remap.sourceGroups) {
        char name[300];
        std::snprintf(name, sizeof name, "%s", group->name());
        // Tries numbers until the name is free: with Arm and Arm1 taken, the result is Arm2. The
        // number is put after the original name each time, not after the last attempt.
        for (int n = 1; scene()->findMember(name); ++n) std::snprintf(name, sizeof name, "%s%d", group->name(), n);
        new Group(scene(), name);
        // Names are added in the order of sourceGroups, so both lists match by index.
        remap.targetGroupNames.emplace_back(name);
    }
    // Segments are paired by position, which needs both tracks to have the same segment order. The
    // groups must exist by now, since the remap refers to them by name.
    for (int j = 0; j < segments_.count(); ++j)
        if (const AnimTrackSegment* from = source->segment(j)) segments_[j]->copyCommonFrom(*from, remap);
    if (warp_ && source->warp_) *warp_ = *source->warp_;
}
