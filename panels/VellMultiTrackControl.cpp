// VellMultiTrackControl: the timeline's Add Pose and Add Transition commands over the track manager's rows.
#include "panels/VellMultiTrackControl.h"

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "toolkit/ovAlert.h"

#include <cmath>

VellMultiTrackControl::VellMultiTrackControl(VellTrackManager& manager) : manager_(manager) {
    manager_.setTimeline(this);
}

VellMultiTrackControl::~VellMultiTrackControl() {
    if (manager_.timeline() == this) manager_.setTimeline(nullptr);
}

int VellMultiTrackControl::chosenRow() const {
    const int selected = manager_.firstSelectedTrackIndex();
    return selected >= 0 ? selected : manager_.trackCount() - 1;
}

void VellMultiTrackControl::addPose(PoseUndo) {
    const int row = chosenRow();
    if (row < 0) return;
    const int start = static_cast<int>(std::trunc(manager_.currentFrame()));
    if (manager_.insertPose(row, start, manager_.newPoseEnd(start), -1, true) < 0)
        ovAlert(nullptr, "\rYou cannot place a pose here.", "OK", nullptr, nullptr, 0, nullptr);
}

void VellMultiTrackControl::addTransition() {
    const int row = chosenRow();
    AnimTrack* track = manager_.track(row);
    if (!track) return;
    const int frame = static_cast<int>(std::trunc(manager_.currentFrame()));
    AnimTrackSegment* before = nullptr;
    AnimTrackSegment* after = nullptr;
    for (AnimTrackSegment* segment : track->segments()) {
        if (segment->isTransition()) continue;
        if (segment->frameEnd() < frame) before = segment;
        if (!after && segment->frameStart() >= frame) after = segment;
    }
    // Only a gap between two neighbouring poses takes a transition.
    if (!before || !after || after->frameStart() - 1 < before->frameEnd() + 1) return;
    if (track->segments().indexOf(after) != track->segments().indexOf(before) + 1) return;
    manager_.insertTransition(row, before->frameEnd() + 1, after->frameStart() - 1, before);
}
