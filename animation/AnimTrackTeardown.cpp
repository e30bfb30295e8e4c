// What a track leaves behind in the scene: its warp, made on first need, and its group nodes, dissolved when
// the track goes.
#include <memory>

#include "animation/AnimGroup.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/TrackWarpObjects.h"
#include "effects/WarpFitting.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

WarpInstance& AnimTrack::ensureWarp() {
    if (!warp_) {
        auto warp = std::make_unique<WarpInstance>();
        TrackWarpObjects objects(*this);
        fitWarpToTrack(*warp, objects);
        warp_ = warp.release();
    }
    return *warp_;
}

void AnimTrack::dissolveGroupNodes() {
    // Two segments (or two groups) naming one node delete it once; the first group naming it releases its members.
    DynArray<SceneMember*> nodes;
    DynArray<AnimGroup*> firstGroups;
    for (AnimTrackSegment* segment : segments_) {
        for (AnimGroup* group : segment->groups()) {
            SceneMember* node = group->groupMember();
            if (!node || node == scene()->root() || nodes.indexOf(node) >= 0) continue;
            nodes.append(node);
            firstGroups.append(group);
        }
    }
    for (int i = nodes.count() - 1; i >= 0; --i) {
        firstGroups[i]->releaseMembers();
        scene()->destroyMember(nodes[i]);
    }
}
