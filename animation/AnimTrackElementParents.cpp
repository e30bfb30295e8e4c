// AnimTrack: the parents its elements move with, set in the segments that are in force at a time.
#include "animation/AnimTrack.h"

#include "animation/AnimTrackSegment.h"

void AnimTrack::collectSegmentsInForce(DynArray<AnimTrackSegment*>& out, double time) {
    out.setCount(0);
    if (animType_ == kPerSegment) {
        if (AnimTrackSegment* one = segmentInForce(time)) out.append(one);
        return;
    }
    for (AnimTrackSegment* segment : segments_) out.append(segment);
}

void AnimTrack::setElementParent(int index, SceneMember* parent, double time) {
    SceneMember* under = parent != nullptr ? parent : trackNodeMember();
    DynArray<AnimTrackSegment*> inForce;
    collectSegmentsInForce(inForce, time);
    for (AnimTrackSegment* segment : inForce) segment->setElementParent(index, under);
}

bool AnimTrack::setObjectElementParent(SceneMember* object, SceneMember* parent, double time) {
    if (object == nullptr) return false;
    SceneMember* under = parent != nullptr ? parent : trackNodeMember();
    DynArray<AnimTrackSegment*> inForce;
    collectSegmentsInForce(inForce, time);
    bool found = false;
    // Each segment holds its own cache list, so the element's place is looked up per segment.
    for (AnimTrackSegment* segment : inForce) {
        int index = -1;
        if (AnimTrackSegment::findCacheByObject(segment->elementCaches(), object, &index) == nullptr) continue;
        segment->setElementParent(index, under);
        found = true;
    }
    return found;
}
