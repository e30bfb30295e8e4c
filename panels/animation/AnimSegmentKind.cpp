// The six kinds of segment the Animation Controls panel tells apart.
#include "panels/animation/AnimSegmentKind.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "shading/Camera.h"

namespace {

constexpr int kLastOldFormatMajor = 3;

bool isCameraSegment(const AnimTrackSegment& segment) {
    const DynArray<AnimElementCache*>& caches = segment.elementCaches();
    // An empty list or a null first cache makes the segment no camera, so it is sorted as warp or
    // object instead.
    if (caches.count() == 0 || caches[0] == nullptr) return false;
    return dynamic_cast<Camera*>(caches[0]->camera()) != nullptr;
}

} // namespace

AnimSegmentKind animSegmentKind(AnimTrackSegment& segment) {
    // The camera test comes before the warp tests, so a camera segment that also carries a warp is
    // still a camera kind.
    const bool camera = isCameraSegment(segment);
    if (!segment.isTransition()) {
        if (camera) return AnimSegmentKind::CameraPose;
        return segment.warpInstance() != nullptr ? AnimSegmentKind::WarpPose : AnimSegmentKind::ObjectPose;
    }
    if (camera) return AnimSegmentKind::CameraTransition;
    // A transition without an owner track cannot have a track warp and counts as an object
    // transition.
    AnimTrack* track = segment.owner();
    return track != nullptr && track->warp() != nullptr ? AnimSegmentKind::WarpTransition
                                                        : AnimSegmentKind::ObjectTransition;
}

bool isPoseKind(AnimSegmentKind kind) {
    return kind == AnimSegmentKind::ObjectPose || kind == AnimSegmentKind::CameraPose ||
           kind == AnimSegmentKind::WarpPose;
}

bool needsConversion(const AnimTrackSegment& segment) {
    // The bound is inclusive: major version 3 needs conversion, 4 does not.
    return segment.versionMajor() <= kLastOldFormatMajor;
}
