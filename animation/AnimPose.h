#pragma once

#include "animation/AnimTrackSegment.h"

// A held pose: the placements its elements keep over its span. Its own blocks (distribution, action, fade, warp) join it with the pose records; until then it reads and writes the lines every segment shares.
class AnimPose : public AnimTrackSegment {
public:
    AnimPose(SceneX* scene, AnimTrack* track);

    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;
    bool isTransition() const override { return false; }
};
