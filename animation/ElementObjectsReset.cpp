// ElementObjectsReset: the objects already reset during one reevaluation of a track.
#include "animation/ElementObjectsReset.h"

#include "animation/AnimTrackSegment.h"

ElementObjectsReset::ElementObjectsReset(const DynArray<AnimTrackSegment*>& segments) : segments_(segments) {
    for (AnimTrackSegment* segment : segments_) segment->shareObjectsReset(this);
}

ElementObjectsReset::~ElementObjectsReset() {
    // The list as it is now: a segment gone during the reevaluation took its pointer with it.
    for (AnimTrackSegment* segment : segments_) segment->shareObjectsReset(nullptr);
}
