// The edit cycle of the pose positioning controls: which pose they edit, when a gesture records its undo step,
// and how the read settings reach the pose, keeping its shuffle and random patterns unless the edit asks for new
// ones.
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "foundation/BusyCursor.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTickSource.h"

namespace {

using Controls = PosePositioningControls;

bool isMoveField(int id) {
    return id == Controls::kMoveX || id == Controls::kMoveY || id == Controls::kMoveZ;
}

} // namespace

AnimTrackSegment* VellAnimControlPanel::positioningTarget(AnimTrack** track, int* row, int* index) const {
    if (!findTarget(track, row, index)) return nullptr;
    AnimTrackSegment* segment = (*track)->segment(*index);
    if (segment->isTransition() || animSegmentKind(*segment) != AnimSegmentKind::ObjectPose) return nullptr;
    return segment;
}

void VellAnimControlPanel::handlePositioningCommand(ovEvent& event, bool oneShot) {
    if (positioning_ == nullptr) return;
    const int id = event.commandId;
    if (!oneShot) {
        // A drag records its step at its start and applies every later event without one.
        if (event.value == kDragStart) {
            AnimTrack* track = nullptr;
            int row = -1, index = -1;
            if (positioningTarget(&track, &row, &index) != nullptr) recordUndoStep();
            return;
        }
        applyPositioning(id, false);
        return;
    }
    // A pop-up closed without a choice and a field's announcement of its commit change nothing; a field applies
    // once its text is committed.
    if (event.value == kDragStart) return;
    if (isMoveField(id) && event.value != ovEditField::kCommitted) return;
    if (id == Controls::kDistribute) positioning_->updateDistribution(true);
    applyPositioning(id, true);
}

void VellAnimControlPanel::applyPositioning(int command, bool recordFirst) {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    AnimTrackSegment* segment = positioningTarget(&track, &row, &index);
    if (segment == nullptr) return;
    auto* pose = static_cast<AnimPose*>(segment);
    AnimPoseSettings staging;
    if (!positioning_->read(staging, command)) {
        // A field without a finite number is refused: the pose stays and the fields show it again.
        warningBeep();
        positioning_->load(pose->settings());
        return;
    }
    if (staging.shuffleSeed != 0) staging.shuffleSeed = pose->settings().shuffleSeed;
    if (staging.randomizeSeed != 0) staging.randomizeSeed = pose->settings().randomizeSeed;
    if (recordFirst) recordUndoStep();
    editing_ = true;
    pose->settings().assignFrom(staging, &ovTickCount);
    segmentChanged(track, row, index);
    editing_ = false;
    // The XYZ box swaps the move slider and pointer for the fields.
    if (command == Controls::kXyzBox) positioning_->load(pose->settings());
    // The move slider's value field borders on the XYZ box, which is drawn again so no trace of the slider is left
    // on it.
    if (command == Controls::kMoveSlider) positioning_->checkbox(Controls::kXyzBox)->redraw();
    refreshAfterEdit(true);
}
