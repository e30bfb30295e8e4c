#pragma once

#include "animation/AnimTrackSegment.h"

// A transition: the change of its elements from the pose before it to the pose after it. Its own blocks (launch sequence, smoothing, path, actions) join it with the transition records; until then it reads and writes the lines every segment shares.
class AnimTransition : public AnimTrackSegment {
public:
    AnimTransition(SceneX* scene, AnimTrack* track);

    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;
    bool isTransition() const override { return true; }
};
