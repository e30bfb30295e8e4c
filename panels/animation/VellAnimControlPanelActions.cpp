// The edit cycle of the pose action and visibility tabs: the tab switch, a choice of action or visibility (one
// undo step, a fresh random seed for an action), and the sliders and knob whose press records the step.
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTickSource.h"

namespace {

using Actions = PoseActionControls;

} // namespace

void VellAnimControlPanel::handleActionCommand(ovEvent& event) {
    if (actions_ == nullptr) return;
    const int id = event.commandId;
    if (Actions::isTabCommand(id)) {
        if (id == Actions::kVisibilityTab) actions_->showTab(true);
        if (id == Actions::kMotionTabBack) actions_->showTab(false);
        return;
    }
    if (Actions::isOneShot(id)) {
        // A pop-up closed without a choice changes nothing.
        if (event.value == kDragStart) return;
        AnimTrack* track = nullptr;
        int row = -1, index = -1;
        if (positioningTarget(&track, &row, &index) == nullptr) return;
        if (id != Actions::kCommonCenter) actions_->update(true);
        applyAction(id, true);
        return;
    }
    if (event.value == kDragStart) {
        AnimTrack* track = nullptr;
        int row = -1, index = -1;
        if (positioningTarget(&track, &row, &index) != nullptr) recordUndoStep();
        return;
    }
    applyAction(id, false);
}

void VellAnimControlPanel::applyAction(int command, bool recordFirst) {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    AnimTrackSegment* segment = positioningTarget(&track, &row, &index);
    if (segment == nullptr) return;
    auto* pose = static_cast<AnimPose*>(segment);
    if (recordFirst) recordUndoStep();
    editing_ = true;
    if (Actions::isVisibilityCommand(command)) {
        AnimVis staging;
        actions_->readVisibility(staging);
        pose->assignVis(staging);
    } else {
        AnimPathAction staging;
        actions_->readAction(staging, command);
        pose->action().copyFrom(staging, &ovTickCount);
    }
    segmentChanged(track, row, index);
    editing_ = false;
    refreshAfterEdit(true);
}
