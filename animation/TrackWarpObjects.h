#pragma once

#include "effects/WarpTrackObjects.h"

class AnimTrack;

// What fitting a warp asks of an animation track: the objects it animates at any time and its node's object.
class TrackWarpObjects : public WarpTrackObjects {
public:
    explicit TrackWarpObjects(AnimTrack& track) : track_(track) {}

    void collectObjects(DynArray<Object*>& out) override;
    Object* nodeObject() override;
    // Fitting measures the objects as the previews show them.
    int boundsVariant() override { return 0; }

private:
    AnimTrack& track_;
};
