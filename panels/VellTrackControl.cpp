// VellTrackControl: one row of the animation timeline, showing one track.
#include "panels/VellTrackControl.h"

#include "animation/AnimTrack.h"

void VellTrackControl::objectsAtTime(DynArray<SceneMember*>& out, double time) {
    if (!track_) {
        out.freeStorage();
        return;
    }
    track_->collectObjects(out, time);
}

void VellTrackControl::cameraMembers(DynArray<SceneMember*>& out) {
    if (!track_) {
        out.freeStorage();
        return;
    }
    track_->cameraObjects(out);
}

void VellTrackControl::setObjectParent(SceneMember* object, SceneMember* parent, double time) {
    if (track_ != nullptr) track_->setObjectElementParent(object, parent, time);
}
