// Bringing every segment of a track to the elements of the one governing a time.
#include <cmath>

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"

// Refreshes the element caches of the other segments from the one governing the floored time, then
// makes the objects named by the governing caches the track's associated objects.
void AnimTrack::syncToSegmentAt(double time) {
    if (segments_.isEmpty()) return;
    const double frame = std::floor(time);
    // Casting NaN or a value outside int's range is undefined, so those times count as frame 0.
    const int whole = frame > -2147483648.0 && frame < 2147483647.0 ? static_cast<int>(frame) : 0;
    AnimTrackSegment* governing = segmentAtFrame(whole, true, nullptr, nullptr);
    if (governing == nullptr) return;
    for (AnimTrackSegment* segment : segments_)
        if (segment != governing) segment->refreshElementCaches(*governing);
    DynArray<SceneMember*> objects;
    for (const AnimElementCache* cache : governing->elementCaches())
        if (SceneMember* object = cache->object()) objects.append(object);
    setAssociatedObjects(objects);
}
