// AnimTrack: a run of segments turned around in time, and segments changing places in the list.
#include "animation/AnimTrack.h"

#include "animation/AnimTrackSegment.h"

#include <algorithm>

// The run keeps its first start frame and is laid end to end from there, so gaps inside it close
// up: durations 10, 5 and 20 from frame 0 become 20, 5 and 10, starting at 0, 20 and 25.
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

// Only the places in the list change; each segment keeps its own start and duration.
int AnimTrack::swapSegments(int i, int j) {
    if (i < 0 || j < 0 || i >= segments_.count() || j >= segments_.count()) return -1;
    std::swap(segments_[i], segments_[j]);
    spansChanged();
    return 0;
}

int AnimTrack::moveSegment(int from, int to) {
    if (from < 0 || from >= segments_.count() || to < 0 || to >= segments_.count()) return -1;
    AnimTrackSegment* moved = segments_[from];
    segments_.removeAt(from, 1);
    // With the segment taken out, inserting after to - 1 lands it at index to: moving 0 to 2 in A
    // B C D gives B C A D.
    segments_.insertAfter(moved, to - 1);
    spansChanged();
    return 0;
}
