// The edit cycle of the transition controls: the sequence block and the path written from the timing and paths
// columns (a Cascade Order choice may empty or reverse the stored launch order, a style choice reseeds its
// style), Keyframe-Based over every selected transition, the smoothing sliders, and the camera window, which
// writes only the five values it shows.
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "panels/animation/AnimUiText.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTickSource.h"

namespace {

using Controls = TransitionControls;

// The \r in the text breaks the message into two lines, the warning and then what to do about it.
constexpr const char* kNoSelectionWarning = "Warning, there are no objects selected.\rFirst select the objects in "
                                            "the order you want them to launch, then pick this option.";

// A missing current scene counts as an empty selection, so the caller needs only one answer.
bool sceneHasSelection(VellTrackManager& manager) {
    SceneX* scene = manager.currentScene();
    return scene != nullptr && scene->selectionCount() > 0;
}

} // namespace

// Null means there is no target or the target is a pose. In the second case findTarget has already
// filled track, row and index, so callers must test the returned pointer and not those three.
AnimTransition* VellAnimControlPanel::transitionTarget(AnimTrack** track, int* row, int* index) const {
    if (!findTarget(track, row, index)) return nullptr;
    AnimTrackSegment* segment = (*track)->segment(*index);
    return segment->isTransition() ? dynamic_cast<AnimTransition*>(segment) : nullptr;
}

// Sets the time to the frame it already has, which asks for a new evaluation without moving along
// the timeline. With no track manager it does nothing.
void VellAnimControlPanel::evaluateAtCurrentFrame() {
    if (VellTrackManager* manager = tracks()) manager->setCurrentTime(manager->currentFrame(), true);
}

// True means that the command belongs to these controls, even if nothing was changed by it; false
// leaves the event to the caller.
bool VellAnimControlPanel::handleTransitionControlCommand(ovEvent& event) {
    if (transitions_ == nullptr) return false;
    const int id = event.commandId;
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    // Taken before the other groups because it works on every selected transition, while the
    // branches below edit only the one that transitionTarget finds.
    if (id == Controls::kKeyframeBased) {
        applyKeyframeBased();
        return true;
    }
    if (Controls::isOneShot(id)) {
        // A pop-up closed without a choice changes nothing.
        if (event.value != kDragStart) applySequenceAndPath(id, true);
        evaluateAtCurrentFrame();
        return true;
    }
    if (Controls::isSequenceOrPathCommand(id) || Controls::isSmoothingCommand(id)) {
        // A drag records its step at its start and applies every later event without one.
        if (event.value == kDragStart) {
            // The step has to be taken before the first value is written, so that it holds the
            // state from before the drag. Without a target transition the later events change
            // nothing, so no step is recorded.
            if (transitionTarget(&track, &row, &index) != nullptr) recordUndoStep();
            evaluateAtCurrentFrame();
        } else if (Controls::isSmoothingCommand(id)) {
            applySmoothing();
        } else {
            applySequenceAndPath(id, false);
        }
        return true;
    }
    return false;
}

// Writes the whole sequence block and the whole path from the controls, whichever of them sent the
// command; the command only decides the extra work for Cascade Order and the two style menus.
// Drags pass recordFirst as false because their step was recorded at the start.
void VellAnimControlPanel::applySequenceAndPath(int command, bool recordFirst) {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    AnimTransition* transition = transitionTarget(&track, &row, &index);
    if (transition == nullptr) return;
    const int order = transitions_->cascadeOrderItem();
    const bool orderChoice = command == Controls::kCascadeOrder;
    // Stays false for every command but Cascade Order, so moving a slider never touches the stored
    // launch order here.
    const bool selection = orderChoice && sceneHasSelection(*tracks());
    if (orderChoice && order == Controls::kSelectionOrder && !selection) {
        // Nothing changes, so nothing is recorded either.
        ovMessageBox(animUiText(458, kNoSelectionWarning), this);
        return;
    }
    if (recordFirst) recordUndoStep();
    // Raised only after the last early return, so no refused edit can leave the flag set.
    editing_ = true;
    if (orderChoice) {
        // Reverse Selection has two meanings: with objects selected it clears the stored order,
        // just as Selection Order does, and with none selected it turns the stored order round.
        if (order == Controls::kRandomOrder)
            transition->sequence.launchSeed = 1;
        else if ((order == Controls::kSelectionOrder || order == Controls::kReverseSelection) && selection)
            transition->clearLaunchOrder();
        else if (order == Controls::kReverseSelection)
            transition->reverseLaunchOrder();
    }
    transitions_->readSequence(transition->sequence);
    const bool styleChoice = command == Controls::kArchStyles || command == Controls::kDirectionStyles;
    // The choice goes to the controls before readPath collects their values below. Exactly one of
    // the two flags is true, so the other style is not reseeded.
    if (styleChoice) {
        transitions_->applyStyleChoice();
        transition->path.reseedStyles(command == Controls::kArchStyles, command == Controls::kDirectionStyles,
                                      &ovTickCount);
    }
    // The array starts without values, so readPath has to fill all that setAll uses.
    float values[12];
    transitions_->readPath(values);
    transition->path.setAll(values);
    segmentChanged(track, row, index);
    editing_ = false;
    refreshAfterEdit(true);
}

void VellAnimControlPanel::applyKeyframeBased() {
    const bool keyframeBased = transitions_->keyframeBased();
    // Poses in the selection are passed over. The list is completed before anything is written,
    // because an empty one must not leave an undo step behind.
    std::vector<SelectedSegment> chosen;
    for (const SelectedSegment& selected : selectedSegments(false))
        if (selected.track->segment(selected.index)->isTransition()) chosen.push_back(selected);
    if (chosen.empty()) {
        evaluateAtCurrentFrame();
        return;
    }
    // One step for all of them.
    recordUndoStep();
    editing_ = true;
    for (const SelectedSegment& selected : chosen) {
        if (auto* transition = dynamic_cast<AnimTransition*>(selected.track->segment(selected.index)))
            transition->doAutoSmooth = keyframeBased;
        segmentChanged(selected.track, selected.row, selected.index);
    }
    editing_ = false;
    // The controls show one transition while several may have changed, so they are loaded again
    // from the target, if that is a transition.
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    if (AnimTransition* transition = transitionTarget(&track, &row, &index)) loadTransition(*transition);
    refreshAfterEdit(true);
}

// Records no undo step of its own: the event that starts the drag has to come first and record it.
void VellAnimControlPanel::applySmoothing() {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    AnimTransition* transition = transitionTarget(&track, &row, &index);
    if (transition == nullptr) {
        evaluateAtCurrentFrame();
        return;
    }
    editing_ = true;
    transitions_->readSmoothing(transition->smoothing);
    segmentChanged(track, row, index);
    editing_ = false;
    refreshAfterEdit(true);
}

// The command's id plays no part: any event after the start of a drag reads all the window's
// values again. The target is looked up first, so a drag with no transition records no step.
void VellAnimControlPanel::handleCameraTransitionCommand(ovEvent& event) {
    if (transitions_ == nullptr) return;
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    AnimTransition* transition = transitionTarget(&track, &row, &index);
    if (transition == nullptr) {
        evaluateAtCurrentFrame();
        return;
    }
    if (event.value == kDragStart) {
        recordUndoStep();
        evaluateAtCurrentFrame();
        return;
    }
    // Only what the window shows: the sequence's other fields, the path and the path action stay as stored.
    editing_ = true;
    transitions_->readCameraTiming(transition->sequence, transition->smoothing);
    segmentChanged(track, row, index);
    editing_ = false;
    refreshAfterEdit(true);
}
