// The shape every track edit keeps.
#include "animation/TrackShape.h"

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"

namespace {

// Walks a track's segments in order and stops at the first broken rule, so the text names a single
// fault. The order of the checks matters: a transition's neighbours are read only after the
// end-of-track test has shown that both exist. The text is written on failure alone, so a valid
// track leaves the caller's string as it was.
bool fail(std::string* fault, const std::string& text) {
    if (fault) *fault = text;
    return false;
}

} // namespace

bool trackShapeIsValid(AnimTrack& track, std::string* fault) {
    const int count = track.segmentCount();
    for (int i = 0; i < count; ++i) {
        const AnimTrackSegment* segment = track.segment(i);
        const std::string at = "segment " + std::to_string(i);
        if (segment->duration() < 0) return fail(fault, at + " has a negative length");
        if (!segment->isTransition() && segment->duration() < 1) return fail(fault, at + " is a pose without frames");
        // Ends are inclusive: after a segment ending at frame 10 the next may start at 11, not at
        // 10.
        if (i > 0 && segment->frameStart() <= track.segment(i - 1)->frameEnd())
            return fail(fault, at + " overlaps the one before");
        if (!segment->isTransition()) continue;
        if (i == 0 || i == count - 1) return fail(fault, at + " is a transition at an end of the track");
        const AnimTrackSegment* before = track.segment(i - 1);
        const AnimTrackSegment* after = track.segment(i + 1);
        if (before->isTransition() || after->isTransition()) return fail(fault, at + " is beside another transition");
        if (segment->frameStart() != before->frameEnd() + 1 || segment->frameEnd() != after->frameStart() - 1)
            return fail(fault, at + " does not touch both poses");
    }
    return true;
}
