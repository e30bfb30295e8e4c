// VellTrackManager: inserting, deleting and flipping segments, the shape a track is repaired to afterwards, and
// the re-evaluation of tracks after an edit.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/TrackShape.h"
#include "animation/VellTrackManager.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "shading/Camera.h"
#include "toolkit/ovAlert.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void tellUser(const char* message) {
    ovAlert(nullptr, message, "OK", nullptr, nullptr, 0, nullptr);
}

// Ends a transition so that it touches the segment after it; a transition left without frames goes.
bool fitTransitionBetween(AnimTrack& track, int index) {
    AnimTrackSegment* transition = track.segment(index);
    const AnimTrackSegment* before = track.segment(index - 1);
    const AnimTrackSegment* after = track.segment(index + 1);
    // Frame ranges include both ends. A pose ending at 10 and one starting at 15 give start 11 and
    // length 4, so the transition covers 11 to 14.
    const int start = before->frameEnd() + 1;
    const int length = after->frameStart() - start;
    // The poses touch or overlap. The true result tells repairTrackStructure that the indexes have
    // shifted and its scan must start over.
    if (length <= 0) {
        track.deleteSegment(index);
        return true;
    }
    // A transition that already fits is not marked as modified.
    if (transition->frameStart() != start || transition->duration() != length) {
        transition->setFrames(start, length);
        transition->setModified(true);
    }
    return false;
}

} // namespace

// Inserts a segment over start to end, both included, and mends what the insertion cut. The order
// matters: place and trim first, then links and parent, then the source's settings, and evaluation
// last. Returns 0 on success and -1 when the row, the range or the place is refused.
int VellTrackManager::insertSegment(int row, bool transition, int start, int end, AnimTrackSegment* source, bool select,
                                    bool keepLabel, AnimTrackSegment* parentSource) {
    AnimTrack* into = track(row);
    if (!into || end < start) return -1;
    AnimTrackSegment* holder = into->segmentContaining(start, nullptr);
    // A pose may start on free frames or inside a transition that reaches at least to its end. In
    // a transition over 10 to 20, a pose at 12 to 18 is accepted, one at 12 to 25 is refused, and
    // so is one starting inside another pose.
    if (!transition && holder && !(holder->isTransition() && holder->frameEnd() >= end)) return -1;
    // Read before the insertion, which may move or shorten the holder.
    const int holderEnd = holder ? holder->frameEnd() : 0;
    DynArray<SceneMember*> objects, cameras;
    into->collectObjects(objects, currentFrame());
    into->cameraObjects(cameras);
    AnimTrack::InsertReport report;
    const int kind = transition ? AnimTrack::kTransitionSegment : AnimTrack::kPoseSegment;
    const int index = into->insertSegment(objects, cameras, kind, start, end, &report);
    if (index < 0) return -1;
    AnimTrackSegment* created = into->segment(index);
    // The track moves or splits the segment it inserts into without shortening what lies after the new one: the
    // piece after it ends where the segment ended, so it never overlaps its successor.
    AnimTrackSegment* after = report.splitSegment ? report.splitSegment : holder;
    // With a holder over 10 to 20 and a new segment at 12 to 15, the piece after it starts at 16
    // with length 5 and so still ends at 20. The indexOf test makes sure that the piece is still
    // in the track.
    if (after && after != created && after->frameStart() > end && into->segments().indexOf(after) >= 0) {
        after->setFrames(end + 1, holderEnd - end);
        after->setModified(true);
    }
    if (!report.splitSegment && report.splitIndex >= 0) {
        // The new segment takes the place of one over exactly its span.
        into->deleteSegment(index + 1);
        created->setFrames(start, end - start + 1);
    }
    if (!transition && into->warp()) created->setWarpInstance(*into->warp());
    if (parentSource) created->copyParentFrom(*parentSource);
    // Starts one segment early, so that the link from the predecessor to the new segment is
    // renewed too; a segment inserted at the front passes -1.
    into->relinkSegmentsFrom(index > 0 ? index - 1 : -1);
    if (source && into->trackType() != AnimTrack::kCameraTrack) {
        created->copySettingsFrom(*source);
        created->setModified(true);
        if (!keepLabel) created->setDescription("");
        into->updateSegments(-1);
        into->evaluateAt(start, false, false);
        // A pose copied without its label is then captured through applyPoseEdit, which works at
        // the current frame. As the edit names the camera, a locked camera makes that call return
        // without capturing.
        if (!transition && !keepLabel) {
            PoseEdit edit;
            edit.camera = true;
            edit.allObjects = true;
            applyPoseEdit(edit);
        }
    }
    into->updateSegments(-1);
    into->evaluateAt(start, false, false);
    if (select && timeline_) selectSegmentControl(created, true, false);
    return 0;
}

// A negative sourceIndex means a pose without a source. Otherwise the source's settings are copied
// but not its description.
int VellTrackManager::insertPose(int row, int start, int end, int sourceIndex, bool select) {
    AnimTrack* into = track(row);
    AnimTrackSegment* source = into && sourceIndex >= 0 ? into->segment(sourceIndex) : nullptr;
    return insertSegment(row, false, start, end, source, select, false, nullptr);
}

// poseBefore is passed as the parent source only: the transition takes its parent from that pose
// and none of its other settings.
int VellTrackManager::insertTransition(int row, int start, int end, AnimTrackSegment* poseBefore) {
    return insertSegment(row, true, start, end, nullptr, false, false, poseBefore);
}

// Checks all rows before deleting in any, so a refusal leaves every track untouched. A row whose
// selection is a single transition is refused. After the deletion the tracks are repaired, and
// rows left empty get a new pose.
int VellTrackManager::deleteSelectedSegments(bool recordUndo) {
    for (int row = 0; row < trackCount(); ++row) {
        int first = 0, last = 0;
        if (!selectedRun(row, &first, &last) || first != last || !track(row)->segment(first)->isTransition()) continue;
        const std::string message =
            std::string("\rBefore deleting, you must select more than just a transition in track: ") +
            track(row)->displayName();
        tellUser(message.c_str());
        return 0;
    }
    DynArray<int> emptied;
    for (int row = 0; row < trackCount(); ++row) {
        AnimTrack* from = track(row);
        int first = 0, last = 0;
        if (!selectedRun(row, &first, &last)) continue;
        // The elements are left standing at the start of the pose the deletion reaches, not where it moved them.
        preparePoseAt(from, from->segment(first)->frameStart());
        // Runs backwards so that a deletion does not shift the indexes still to come. The run may
        // contain unselected segments, hence the test on each.
        for (int i = last; i >= first; --i)
            if (from->segment(i)->isSelected()) from->deleteSegment(i);
        if (from->segmentCount() == 0) emptied.append(row);
    }
    repairTrackStructure();
    // Follows the repair, which works on the segments that are left. With a timeline the row is
    // selected first, so that its Add Pose has a row to act on.
    for (int row : emptied) {
        if (timeline_) {
            selectTrackControl(row, false, true);
            timeline_->addPose(recordUndo ? TimelineHost::PoseUndo::AllTracks : TimelineHost::PoseUndo::None);
        } else {
            addPoseAtCurrentFrame(row);
        }
    }
    if (timeline_) timeline_->refresh();
    return 0;
}

// Gives a new pose about one second, cut off at the last frame but never ending before its start.
// At 24 frames per second, start 0 gives trunc(23.5) = 23, so 24 frames. With start 50 and a last
// frame of 40 the pose is one frame long.
int VellTrackManager::newPoseEnd(int start) const {
    const int oneSecond = static_cast<int>(std::trunc(start + framesPerSecond() - 0.5));
    return std::max(start, oneSecond < frameEnd() ? oneSecond : frameEnd());
}

// The usual rules of insertSegment hold, so a current frame that lies inside a pose adds nothing.
void VellTrackManager::addPoseAtCurrentFrame(int row) {
    const int start = static_cast<int>(std::trunc(currentFrame()));
    insertSegment(row, false, start, newPoseEnd(start), nullptr, false, false, nullptr);
}

// Brings each track back to its shape: no transition at either end, no two in a row, and each
// filling exactly the space between its neighbours. The return value tells whether segments were
// added or removed.
bool VellTrackManager::repairTrackStructure() {
    bool changed = false;
    // The gap filling moves the current frame, so it is kept here and stored back at the end,
    // without its fraction.
    const double frame0 = std::trunc(currentFrame());
    for (int row = 0; row < trackCount(); ++row) {
        AnimTrack* repaired = track(row);
        // Gaps between poses are filled by the timeline's Add Transition; without it they stay as holds.
        for (int i = 0; timeline_ && i + 1 < repaired->segmentCount(); ++i) {
            AnimTrackSegment* pose = repaired->segment(i);
            AnimTrackSegment* next = repaired->segment(i + 1);
            if (pose->isTransition() || next->isTransition() || next->frameStart() == pose->frameEnd() + 1) continue;
            const int before = repaired->segmentCount();
            selectTrackControl(row, false, false);
            // The timeline's command takes no arguments, so the row is selected and the frame put
            // on the first one of the gap beforehand: 11 when the pose ends at 10.
            storeCurrentFrame(pose->frameEnd() + 1);
            timeline_->addTransition();
            changed = changed || repaired->segmentCount() != before;
        }
        // Any change shifts the indexes, so the scan starts over after each one. This comes to an
        // end because each repeat follows the removal of a segment.
        bool again = true;
        while (again) {
            again = false;
            const int count = repaired->segmentCount();
            if (count == 0) break;
            // A transition needs a segment on both sides. With those at the ends removed first,
            // the loop below can rely on both neighbours being there.
            if (repaired->segment(0)->isTransition()) {
                repaired->deleteSegment(0);
            } else if (repaired->segment(count - 1)->isTransition()) {
                repaired->deleteSegment(count - 1);
            } else {
                for (int i = 1; i + 1 < count && !again; ++i) {
                    AnimTrackSegment* segment = repaired->segment(i);
                    if (!segment->isTransition()) continue;
                    AnimTrackSegment* next = repaired->segment(i + 1);
                    if (next->isTransition()) {
                        // Two transitions in a row become one, over both their spans.
                        segment->setFrames(segment->frameStart(), next->frameEnd() - segment->frameStart() + 1);
                        repaired->deleteSegment(i + 1);
                        again = true;
                    } else {
                        again = fitTransitionBetween(*repaired, i);
                    }
                }
                if (!again) break;
                changed = true;
                continue;
            }
            again = true;
            changed = true;
        }
        repaired->updateSegments(-1);
    }
    storeCurrentFrame(frame0);
    return changed;
}

// A row of 0 or more names that row; a negative one stands for all selected rows. It selects the
// row's segments and leaves the rest to deleteSelectedSegments, which also gives an emptied row
// its new pose.
int VellTrackManager::clearTrackSegments(int row) {
    for (int r = 0; r < trackCount(); ++r) {
        if (row >= 0 ? r != row : !rowHasSelection(r)) continue;
        for (AnimTrackSegment* segment : track(r)->segments()) segment->setSelected(true);
        deleteSelectedSegments(false);
    }
    return 0;
}

// Checks every selected run before reversing any. A run needs at least two segments with the same
// type at both ends, because otherwise reversing would put a transition beside a transition or a
// pose beside a pose at its edges.
int VellTrackManager::flipSelectedSegments() {
    const char* refusal = "\rThe selected segments cannot be flipped.\r\rMake sure that the selection starts and ends "
                          "with segments of the same type.";
    for (int row = 0; row < trackCount(); ++row) {
        int first = 0, last = 0;
        if (!selectedRun(row, &first, &last)) continue;
        AnimTrack* flipped = track(row);
        if (first == last || flipped->segment(first)->isTransition() != flipped->segment(last)->isTransition()) {
            tellUser(refusal);
            return -1;
        }
    }
    for (int row = 0; row < trackCount(); ++row) {
        int first = 0, last = 0;
        if (!selectedRun(row, &first, &last)) continue;
        AnimTrack* flipped = track(row);
        // The start frames are kept because a second reversal restores the order but not the gaps
        // between the segments.
        DynArray<int> starts;
        for (int i = first; i <= last; ++i) starts.append(flipped->segment(i)->frameStart());
        flipped->reverseSegments(first, last);
        if (trackShapeIsValid(*flipped)) {
            reevaluateTracks(row);
            continue;
        }
        // Packing the run closed a gap it held, so a transition at its end would no longer touch its pose: the
        // row goes back as it was.
        flipped->reverseSegments(first, last);
        // Each segment has its old index again, so the saved starts fit by position. For segments
        // at 0 to 9 and 15 to 19 the starts 0 and 15 bring back the gap that packing closed.
        for (int i = first; i <= last; ++i) {
            AnimTrackSegment* segment = flipped->segment(i);
            segment->setFrames(starts[i - first], segment->duration());
        }
        tellUser(refusal);
        return -1;
    }
    if (timeline_) timeline_->refresh();
    return 0;
}

// Marks the segments of one row, or of every row when row is negative, as modified and rebuilds
// the tracks. The scene's selection is copied beforehand and set again afterwards in the same
// order, so callers keep their selection.
void VellTrackManager::reevaluateTracks(int row) {
    SceneX* scene = currentScene();
    if (!scene) return;
    DynArray<SceneMember*> selection;
    for (int i = 0; i < scene->selectionCount(); ++i) selection.append(scene->selectionAt(i));
    Camera* camera = scene->cameraCount() > 0 ? dynamic_cast<Camera*>(scene->cameraAt(0)) : nullptr;
    CameraState view;
    // Evaluating a camera track may move the camera. When it is locked, the first camera's view is
    // saved here and put back after the rebuild.
    const bool keepView = cameraLocked_ && camera;
    if (keepView) camera->saveState(view, true);
    for (int i = 0; i < trackCount(); ++i) {
        if (row >= 0 && i != row) continue;
        AnimTrack* evaluated = track(i);
        // All segments are marked before updateSegments runs, so that none is passed over as
        // unchanged.
        for (AnimTrackSegment* segment : evaluated->segments()) segment->setModified(true);
        evaluated->updateSegments(-1);
        rebuildTrack(evaluated, -1);
    }
    if (keepView) camera->restoreState(view, true);
    scene->clearSelection(false);
    for (SceneMember* member : selection) scene->addToSelection(member, SelectionOptions{});
}

// Passes segmentIndex on unchanged and returns what rebuildTrack returns, or -1 when there is no
// such row.
int VellTrackManager::evaluateTrackControl(int row, int segmentIndex) {
    AnimTrack* evaluated = trackControl(row);
    return evaluated ? rebuildTrack(evaluated, segmentIndex) : -1;
}
