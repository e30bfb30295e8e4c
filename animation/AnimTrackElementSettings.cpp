// AnimTrack: the animated flags, group types, text groupings and origins of its elements, set in the segments in
// force at a time, and the groups the segments no longer fill.
#include "animation/AnimTrack.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrackSegment.h"
#include "scene/Object.h"

namespace {

// The frame a segment's elements stand still at: a pose's first frame, the last frame of what comes before a
// transition (where it starts from).
double ownTime(const DynArray<AnimTrackSegment*>& segments, const AnimTrackSegment& segment) {
    if (!segment.isTransition()) return segment.frameStart();
    const int at = segments.indexOf(const_cast<AnimTrackSegment*>(&segment));
    if (at > 0) return segments[at - 1]->frameEnd();
    return segment.frameStart();
}

} // namespace

void AnimTrack::reconcileSegmentGroups() {
    for (int i = 0; i < segments_.count(); ++i) segments_[i]->removeUnusedGroups(segments_, i);
}

void AnimTrack::regroupAtFrame(Object* textNull, double time, bool rebuild) {
    DynArray<AnimTrackSegment*> inForce;
    collectSegmentsInForce(inForce, time);
    if (inForce.isEmpty()) return;
    AnimTrackSegment::regroupTextNull(textNull, inForce, rebuild);
    DynArray<SceneMember*> objects;
    for (AnimElementCache* cache : inForce[0]->elementCaches())
        if (SceneMember* object = cache->object()) objects.append(object);
    setAssociatedObjects(objects);
}

void AnimTrack::setElementAnimated(SceneMember* object, double time, bool value) {
    if (time == kEverySegment) {
        for (AnimTrackSegment* segment : segments_) segment->setAnimatedOfObject(object, value);
        return;
    }
    if (AnimTrackSegment* governing = segmentAtFrame(frameOfTime(time), true, nullptr, nullptr))
        governing->setAnimatedOfObject(object, value);
}

void AnimTrack::copyGroupTypeToElements(SceneMember* object, double time) {
    DynArray<AnimTrackSegment*> inForce;
    collectSegmentsInForce(inForce, time);
    for (AnimTrackSegment* segment : inForce) segment->setGroupTypeFromObject(object);
}

void AnimTrack::reparentInSegments(SceneMember* newParent, const Vector3& pivot, const DynArray<SceneMember*>* objects,
                                   double time) {
    DynArray<AnimTrackSegment*> inForce;
    collectSegmentsInForce(inForce, time);
    const DynArray<SceneMember*> none;
    const DynArray<SceneMember*>& listed = objects ? *objects : none;
    for (AnimTrackSegment* segment : inForce) {
        Vector3 origin = pivot;
        const double at = ownTime(segments_, *segment);
        if (objects) {
            // The listed objects must stand where this segment puts them before the parent's centre is measured.
            evaluateAt(at, true, true);
            if (auto* parent = dynamic_cast<Object*>(newParent))
                origin = parent->hierarchyBounds(0, false, nullptr).center();
        }
        segment->setElementOrigin(newParent, origin, listed);
        if (!objects) continue;
        evaluateAt(at, true, false);
        for (SceneMember* member : listed) segment->resetStartOfObject(member);
    }
}
