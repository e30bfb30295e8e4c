// The edit cycle of the path action and visibility tabs: the tab switch, a choice of action, face or visibility
// and the Use Common Center box (one undo step each, a fresh random seed for an action), and the sliders and knob
// whose press records the step.
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTickSource.h"

namespace {

using Actions = PathActionControls;

} // namespace

void VellAnimControlPanel::handlePathActionCommand(ovEvent& event) {
    if (pathActions_ == nullptr) return;
    const int id = event.commandId;
    if (Actions::isTabCommand(id)) {
        if (id == Actions::kVisibilityTab) pathActions_->showTab(true);
        if (id == Actions::kMotionTabBack) pathActions_->showTab(false);
        evaluateAtCurrentFrame();
        return;
    }
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    if (Actions::isOneShot(id)) {
        // A pop-up closed without a choice changes nothing.
        if (event.value != kDragStart) {
            if (id == Actions::kAction) pathActions_->update(true);
            if (id == Actions::kVisibility) pathActions_->update(false);
            applyPathAction(id, true);
        }
        evaluateAtCurrentFrame();
        return;
    }
    if (event.value == kDragStart) {
        if (transitionTarget(&track, &row, &index) != nullptr) recordUndoStep();
        evaluateAtCurrentFrame();
        return;
    }
    applyPathAction(id, false);
}

void VellAnimControlPanel::applyPathAction(int command, bool recordFirst) {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    AnimTransition* transition = transitionTarget(&track, &row, &index);
    if (transition == nullptr) return;
    if (recordFirst) recordUndoStep();
    editing_ = true;
    if (Actions::isVisibilityCommand(command)) {
        AnimVis staging;
        pathActions_->readVisibility(staging);
        transition->assignVis(staging);
    } else {
        AnimPathAction staging;
        // The panel does not show the blending range: the transition keeps its own.
        staging.blendingRange = transition->pathAction.blendingRange;
        pathActions_->readAction(staging, command);
        transition->pathAction.copyFrom(staging, &ovTickCount);
    }
    segmentChanged(track, row, index);
    editing_ = false;
    refreshAfterEdit(true);
}
