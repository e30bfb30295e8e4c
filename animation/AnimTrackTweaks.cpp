// The queries on the tweaks the user gave the elements of a track's poses.
#include <cmath>

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"

namespace {

// The tolerance is the single-precision value of 1e-6.
const double kTweakTolerance = static_cast<double>(1e-6f);

// One component at or past the tolerance is enough. A NaN component fails each comparison and so
// counts as at rest.
bool off(const Vector3& value, double rest) {
    return std::fabs(value.x - rest) >= kTweakTolerance || std::fabs(value.y - rest) >= kTweakTolerance ||
           std::fabs(value.z - rest) >= kTweakTolerance;
}

// Translation and rotation rest at 0 but scale rests at 1, so a scale of (1, 1, 1.5) is a tweak
// and (1, 1, 1) is not.
bool isTweaked(const AnimElementCache& cache) {
    const Transform& tweak = cache.tweak();
    return off(tweak.translate(), 0.0) || off(tweak.rotate(), 0.0) || off(tweak.scale(), 1.0);
}

bool contains(const DynArray<SceneMember*>& list, const SceneMember* member) {
    for (const SceneMember* entry : list)
        if (entry == member) return true;
    return false;
}

} // namespace

bool AnimTrack::hasPoseTweaks() const {
    for (const AnimTrackSegment* segment : segments_) {
        // Tweaks held by a transition's caches do not count; the answer is about poses alone.
        if (segment->isTransition()) continue;
        for (const AnimElementCache* cache : segment->elementCaches())
            if (isTweaked(*cache)) return true;
    }
    return false;
}

bool AnimTrack::hasObjectTweaks(const DynArray<SceneMember*>& objects) {
    DynArray<SceneMember*> animated;
    if (SceneMember* node = trackNodeMember()) animated.append(node);
    collectObjects(animated, -1.0);
    for (const AnimTrackSegment* segment : segments_) {
        if (segment->isTransition()) continue;
        for (const AnimElementCache* cache : segment->elementCaches()) {
            const SceneMember* object = cache->object();
            // Being in the caller's list is not enough: the object must also be among those
            // gathered for this track, the track's own node included.
            if (object && contains(objects, object) && contains(animated, object) && isTweaked(*cache)) return true;
        }
    }
    return false;
}
