// AnimTrack: a run of segments turned around in time.
#include "animation/AnimTrack.h"

#include "animation/AnimTrackSegment.h"

#include <algorithm>

int AnimTrack::reverseSegments(int first, int last) {
    if (first < 0 || last >= segments_.count() || first > last) return -1;
    int start = segments_[first]->frameStart();
    std::reverse(segments_.begin() + first, segments_.begin() + last + 1);
    for (int i = first; i <= last; ++i) {
        AnimTrackSegment* moved = segments_[i];
        moved->setFrames(start, moved->duration());
        moved->setModified(true);
        start += moved->duration();
    }
    spansChanged();
    return 0;
}
