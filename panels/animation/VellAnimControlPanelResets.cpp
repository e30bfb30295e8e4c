// The Animation Controls panel's edit cycle (the target, the undo step, the refresh after an edit) and its four
// reset buttons.
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/TrackWarpObjects.h"
#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "effects/WarpAutoValues.h"
#include "foundation/BusyCursor.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "scene/WarpInstance.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Gives null for a null segment and for a transition, so callers can test and cast in one go. The
// cast relies on a segment that is not a transition being an AnimPose.
AnimPose* asPose(AnimTrackSegment* segment) {
    return segment != nullptr && !segment->isTransition() ? static_cast<AnimPose*>(segment) : nullptr;
}

} // namespace

// The result runs by ascending row and, within a row, by ascending index. resetPose depends on
// that row order. Without a manager the list is empty, and rows without a track are passed over.
std::vector<VellAnimControlPanel::SelectedSegment> VellAnimControlPanel::selectedSegments(bool posesOnly) const {
    std::vector<SelectedSegment> found;
    VellTrackManager* manager = tracks();
    if (manager == nullptr) return found;
    for (int row = 0; row < manager->trackCount(); ++row) {
        AnimTrack* track = manager->track(row);
        for (int i = 0; track != nullptr && i < track->segmentCount(); ++i) {
            AnimTrackSegment* segment = track->segment(i);
            if (!segment->isSelected() || (posesOnly && segment->isTransition())) continue;
            found.push_back({track, row, i});
        }
    }
    return found;
}

// A host's answer is final, even when it is null; the application's manager is used only by a
// panel that has no host.
VellTrackManager* VellAnimControlPanel::tracks() const {
    if (host_ != nullptr) return host_->trackManager();
    return applicationTrackManager();
}

// True means that track, row and index name an existing segment. On false the outputs must not be
// used: without a manager they are not written at all, and otherwise they may hold a negative row
// or a null track.
bool VellAnimControlPanel::findTarget(AnimTrack** track, int* row, int* index) const {
    VellTrackManager* manager = tracks();
    if (manager == nullptr) return false;
    *row = manager->firstRowWithSelectedSegment(index);
    *track = *row >= 0 ? manager->track(*row) : nullptr;
    return *track != nullptr && *index >= 0 && (*track)->segment(*index) != nullptr;
}

// One step of every track of the scene, without their nodes: what a segment edit changes.
void VellAnimControlPanel::recordUndoStep() {
    VellTrackManager* manager = tracks();
    if (manager == nullptr) return;
    DynArray<SceneMember*> list;
    manager->collectTracks(list, false);
    recordMembersUndo(list, false);
}

// Call this after the segment's values have been changed, with a row and index that belong to the
// current manager. An index without a segment is ignored, but the manager itself is not checked
// here.
void VellAnimControlPanel::segmentChanged(AnimTrack* track, int row, int index) {
    AnimTrackSegment* segment = track->segment(index);
    if (segment == nullptr) return;
    // The track manager marks the segment changed again, re-links the track and evaluates every changed segment
    // with its neighbours: evaluating the segment here first would only do the same work twice.
    segment->setModified(true);
    tracks()->evaluateTrackControl(row, index);
}

void VellAnimControlPanel::refreshAfterEdit(bool setTimelineTime) {
    VellTrackManager* manager = tracks();
    if (manager == nullptr) return;
    // The frame is read before the host is told, so the manager gets back the exact value whatever
    // the host does with its whole number. At frame 12.7 the timeline is set to 12 and the manager
    // to 12.7.
    const double frame = manager->currentFrame();
    if (setTimelineTime && host_ != nullptr) host_->setTimelineTime(static_cast<int>(std::trunc(frame)));
    manager->setCurrentTime(frame, true);
    if (host_ != nullptr) host_->refreshPreview();
}

// Works on the whole selected run of the target's row, not just on the target segment. The undo
// step waits until a pose is found, so a click that changes nothing leaves no step behind.
void VellAnimControlPanel::resetTweaks() {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    if (!findTarget(&track, &row, &index)) return;
    VellTrackManager* manager = tracks();
    // Starts as an empty run: if selectedRun leaves both values alone, the loop below finds no
    // pose and the method returns.
    int first = 0, last = -1;
    manager->selectedRun(row, &first, &last);
    bool anyPose = false;
    for (int i = first; i <= last; ++i) anyPose = anyPose || asPose(track->segment(i)) != nullptr;
    // Tweaks live on poses only; a run of transitions has nothing to reset.
    if (!anyPose) return;
    recordUndoStep();
    // While this flag is set selectionChanged returns early, so a selection notice raised during
    // the edit does not reload the controls from half-changed segments. It must be cleared again
    // on the way out.
    editing_ = true;
    for (int i = first; i <= last; ++i) {
        AnimTrackSegment* segment = track->segment(i);
        if (AnimPose* pose = asPose(segment)) pose->resetElementTweaks();
        // Transitions inside the run are evaluated again too, although nothing in them was reset.
        segmentChanged(track, row, i);
    }
    editing_ = false;
    // The controls take their values from the first segment of the run; when that is a transition
    // they are left as they are.
    if (AnimPose* pose = asPose(track->segment(first))) loadPose(*pose);
    refreshAfterEdit(false);
}

// Works in two passes: the first collects the changes without touching anything, the second
// carries them out. That way the undo step is recorded once, and only when there is something to
// change.
void VellAnimControlPanel::resetPose() {
    VellTrackManager* manager = tracks();
    if (manager == nullptr) return;
    // First what would change: object poses are reset, warp poses measured on the nearest object track above
    // them; a warp pose without one, and every other kind, is left alone.
    struct Change {
        // A null objectTrack marks an object pose to reset; otherwise it is the track on which a
        // warp pose is measured.
        SelectedSegment at;
        AnimTrack* objectTrack;
    };
    std::vector<Change> changes;
    bool refusedWarp = false;
    AnimTrack* latestObjectTrack = nullptr;
    int lastRow = -1;
    for (const SelectedSegment& selected : selectedSegments(true)) {
        // Continues from the last row looked at, so a row is examined once however many poses are
        // selected. With object tracks on rows 1 and 4 and warp poses selected on rows 2 and 5,
        // the first pose looks at rows 0 to 2 and gets track 1, the second at rows 3 to 5 and gets
        // track 4. A further pose on row 5 finds no rows left and keeps track 4.
        for (int row = lastRow + 1; row <= selected.row; ++row)
            if (AnimTrack* passed = manager->track(row);
                passed != nullptr && passed->trackType() == AnimTrack::kObjectTrack)
                latestObjectTrack = passed;
        lastRow = selected.row;
        const int type = selected.track->trackType();
        if (type == AnimTrack::kObjectTrack) {
            changes.push_back({selected, nullptr});
        } else if (type == AnimTrack::kWarpTrack) {
            if (latestObjectTrack == nullptr)
                refusedWarp = true;
            else
                changes.push_back({selected, latestObjectTrack});
        }
    }
    if (changes.empty()) {
        // The beep is kept for a click that achieves nothing: if another selected pose can be
        // changed, the refused warp pose is passed over silently.
        if (refusedWarp) warningBeep();
        return;
    }
    recordUndoStep();
    editing_ = true;
    bool warpsSet = false;
    for (const Change& change : changes) {
        AnimTrack* track = change.at.track;
        AnimPose* pose = asPose(track->segment(change.at.index));
        if (change.objectTrack == nullptr) {
            pose->resetToDefaults();
            pose->action().resetDefaults();
            pose->resetElementTweaks();
        } else {
            // The pose's own warp is preferred; a pose without one is measured with the track's
            // warp.
            WarpInstance* warp = pose->warpInstance() != nullptr ? pose->warpInstance() : &track->ensureWarp();
            TrackWarpObjects objects(*change.objectTrack);
            // The values are passed on to the track's segments only when the measuring succeeds.
            if (autoSetWarpValues(*warp, objects)) {
                track->applyWarpToSegments(*warp, false);
                warpsSet = true;
            }
        }
        segmentChanged(track, change.at.row, change.at.index);
    }
    editing_ = false;
    // Sent once after the loop, however many warps were set, and not at all when none was.
    if (warpsSet && host_ != nullptr) host_->sendTimelineCommand(kSetWarpTarget, 0);
    refreshSegment();
    refreshAfterEdit(false);
}

// Unlike resetPose, this takes selected poses from every kind of track and resets them the same
// way, with one undo step for all. Transitions are left out by selectedSegments(true), so the
// result of asPose is used without a test.
void VellAnimControlPanel::resetAll() {
    VellTrackManager* manager = tracks();
    if (manager == nullptr) return;
    const std::vector<SelectedSegment> poses = selectedSegments(true);
    if (poses.empty()) return;
    recordUndoStep();
    editing_ = true;
    for (const SelectedSegment& selected : poses) {
        AnimPose* pose = asPose(selected.track->segment(selected.index));
        pose->resetElementTweaks();
        // The starts come back from the objects themselves, where they were before any pose moved them.
        pose->captureStarts();
        pose->resetToDefaults();
        pose->action().resetDefaults();
        // Detaches the pose from its parent but hands back the parent flag it already had.
        pose->setParentNode(nullptr, Matrix4(), pose->parentFlag());
        if (WarpInstance* warp = pose->warpInstance()) warp->reset();
        segmentChanged(selected.track, selected.row, selected.index);
    }
    editing_ = false;
    refreshSegment();
    refreshAfterEdit(false);
}

// Resets the target segment alone, not a selected run. A pose as target returns before the undo
// step is recorded.
void VellAnimControlPanel::resetTransition() {
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    if (!findTarget(&track, &row, &index)) return;
    AnimTrackSegment* segment = track->segment(index);
    if (!segment->isTransition()) return;
    recordUndoStep();
    editing_ = true;
    static_cast<AnimTransition*>(segment)->resetToDefaults();
    segmentChanged(track, row, index);
    editing_ = false;
    // The kind of segment has not changed, so loading the values is enough and the visible
    // sections can stay.
    loadTransition(*segment);
    refreshAfterEdit(false);
}
