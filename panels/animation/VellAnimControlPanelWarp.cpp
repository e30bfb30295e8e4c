// The edit cycle of the warp pose controls: they write straight into the selected warp pose's instance, which the
// warp track then hands on to its other poses (the menu choices belong to the whole track).
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "foundation/BusyCursor.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"

AnimTrackSegment* VellAnimControlPanel::warpTarget(AnimTrack** track, int* row, int* index) const {
    if (!findTarget(track, row, index)) return nullptr;
    AnimTrackSegment* segment = (*track)->segment(*index);
    if (segment->isTransition() || (*track)->trackType() != AnimTrack::kWarpTrack) return nullptr;
    return segment;
}

void VellAnimControlPanel::handleWarpCommand(ovEvent& event, bool oneShot) {
    if (warp_ == nullptr) return;
    const int id = event.commandId;
    if (!oneShot) {
        if (event.value == kDragStart) {
            AnimTrack* track = nullptr;
            int row = -1, index = -1;
            if (warpTarget(&track, &row, &index) != nullptr) recordUndoStep();
            return;
        }
        applyWarp(id, false);
        return;
    }
    // A pop-up closed without a choice, and a field announcing its commit, change nothing.
    if (event.value == kDragStart) return;
    if (WarpPoseControls::isCenterField(id) && event.value != ovEditField::kCommitted) return;
    applyWarp(id, true);
}

void VellAnimControlPanel::applyWarp(int command, bool recordFirst) {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    AnimTrackSegment* segment = warpTarget(&track, &row, &index);
    if (segment == nullptr) return;
    auto* pose = static_cast<AnimPose*>(segment);
    WarpInstance edited = pose->warpInstance() != nullptr ? *pose->warpInstance() : WarpInstance();
    if (!warp_->write(edited)) {
        // A centre field without a finite number is refused and shows the warp again.
        warningBeep();
        if (pose->warpInstance() != nullptr) warp_->load(*pose->warpInstance());
        return;
    }
    if (recordFirst) recordUndoStep();
    editing_ = true;
    if (pose->warpInstance() != nullptr)
        *pose->warpInstance() = edited;
    else
        pose->setWarpInstance(edited);
    WarpInstance& warp = *pose->warpInstance();
    track->applyWarpToSegments(warp, false);
    segmentChanged(track, row, index);
    editing_ = false;
    // The style and the ripple box decide which of the other controls apply.
    if (command == WarpPoseControls::kStyle || command == WarpPoseControls::kUseRipple) warp_->load(warp);
    VellTrackManager* manager = tracks();
    manager->setCurrentTime(manager->currentFrame(), true);
    if (host_ != nullptr) host_->refreshWarpViews();
}
