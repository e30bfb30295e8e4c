// VellAnimTimelinePanel: the Track Commands menu, pose and transition placement, Set As Starting Position, Reverse
// Arch Direction, Convert Track and Set Warp Target.
#include "panels/VellAnimTimelinePanel.h"

#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "document/UndoSteps.h"
#include "panels/TimelineConvertTrack.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellObjectPanels.h"
#include "panels/animation/TimelinePanelHost.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovTimeline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr char kNoObjects[] = "\rFirst select some (non-track) objects, then use this command.";
constexpr char kTextObjects[] = "\rIndividual text objects cannot be moved to other tracks.";
constexpr char kOneCameraTrack[] = "\rOnly one camera track is allowed.";
constexpr char kWarpAfterObjects[] =
    "\rWarp Tracks are added to Object Tracks.\r\rSelect an Object Track and try again.";
constexpr char kSelectTrack[] = "\rFirst select a track, then use this command.";
constexpr char kNoPoseHere[] = "\rYou cannot place a pose here.";
constexpr char kSelectPose[] = "\rPlease select a Pose and try again.";
constexpr char kSelectTransition[] = "\rPlease select a Transition and some objects associated with that Transition.";

// The add-pose senders: the preset menus (0), a row's double-click or an Alt click (1), the segment deletion for
// emptied rows (5), a new track's first pose (12345).
constexpr int kPoseFromMenu = 0;
constexpr int kPoseForEmptiedRow = 5;
constexpr int kFirstPoseOfTrack = 12345;

// Covers just the tracks that exist at this moment, which is enough for selecting, resetting,
// flipping and editing segments. Commands that create or delete a track, or move objects between
// tracks, record the whole scene with recordSelectionUndo instead. With no tracks no step is
// recorded.
void recordTracksUndo(VellTrackManager& m) {
    DynArray<SceneMember*> tracks(0, 10);
    m.collectTracks(tracks, false);
    if (!tracks.isEmpty()) recordMembersUndo(tracks, false);
}

// The scene's selected members, each group replaced by its direct children.
void selectedObjects(SceneX& scene, DynArray<SceneMember*>& out) {
    for (int i = 0; i < scene.selectionCount(); ++i) {
        SceneMember* member = scene.selectionAt(i);
        auto* node = dynamic_cast<DAGNode*>(member);
        if (node != nullptr && member->memberKind() == kMemberGroup) {
            // One level is opened: a group nested inside a selected group is appended as it
            // stands, not replaced by its own children. A selected group without children adds
            // nothing.
            for (int c = 0; c < node->childCount(false); ++c) out.append(node->childAt(c));
            continue;
        }
        out.append(member);
    }
}

} // namespace

void VellAnimTimelinePanel::message(const char* text) {
    // Playback ends before the box opens, so a refused command that reports through here also
    // leaves the timeline standing still.
    stopPlayback();
    ovMessageBox(text, this);
}

// The two submenus carry row numbers in their item ids, so the menu has to be rebuilt whenever
// rows are added, removed or reordered; an old menu would send a command to the wrong track.
// Without a menu there is nothing to do.
void VellAnimTimelinePanel::rebuildTrackCommandsMenu() {
    if (trackCommandsMenu_ == nullptr) return;
    VellTrackManager& m = *manager_;
    trackCommandsMenu_->clear();
    trackCommandsMenu_->addItem("Add Camera Track", kAddCameraTrack);
    trackCommandsMenu_->addItem("Add Warp Track", kAddWarpTrack);
    trackCommandsMenu_->addItem("Duplicate Track", kDuplicateTrack);
    trackCommandsMenu_->addItem("Delete Track", kDeleteTrack);
    trackCommandsMenu_->addSeparator();
    trackCommandsMenu_->addItem("Reset Track", kResetTrack);
    // The menu owns its submenus and deletes them when cleared.
    moveObjectsSubmenu_ = new ovMenu(ovRect(0, 0, 0, 0), nullptr, kTrackCommands, 0, nullptr, false);
    selectSegmentsSubmenu_ = new ovMenu(ovRect(0, 0, 0, 0), nullptr, kTrackCommands, 0, nullptr, false);
    for (int row = 0; row < m.trackCount(); ++row) {
        AnimTrack* track = m.track(row);
        const std::string name = track->displayName() != nullptr ? track->displayName() : "";
        // Objects can be moved to object tracks alone, while the segments of any row can be
        // selected. The id holds the track's row and not its place in the submenu: with a camera
        // track on row 0 and an object track on row 1, the first Move entry carries
        // kMoveToTrackBase + 1.
        if (track->trackType() == AnimTrack::kObjectTrack)
            moveObjectsSubmenu_->addItem(name.c_str(), kMoveToTrackBase + row);
        selectSegmentsSubmenu_->addItem(name.c_str(), kSelectSegmentsBase + row);
    }
    moveObjectsSubmenu_->addSeparator();
    moveObjectsSubmenu_->addItem("New Object Track", kNewObjectTrack);
    selectSegmentsSubmenu_->addSeparator();
    selectSegmentsSubmenu_->addItem("All Tracks", kSelectAllTracks);
    trackCommandsMenu_->addSubmenu("Move Objects To Track", moveObjectsSubmenu_);
    trackCommandsMenu_->addSubmenu("Select All Segments", selectSegmentsSubmenu_);
    trackCommandsMenu_->addItem("Flip Selected Segments", kFlipSegments);
    trackCommandsMenu_->setTitle("Track Commands", false, false);
}

// Decodes the ids given out by rebuildTrackCommandsMenu. Row commands are recognised by range and
// the rest by exact id. Commands that leave the if chain normally end in the shared refresh, even
// when addCameraTrack or addWarpTrack refused with a message.
void VellAnimTimelinePanel::trackCommand(int item) {
    VellTrackManager& m = *manager_;
    // The highest range is tested first. This holds only while the fixed ids and kMoveToTrackBase
    // plus the last row stay below kSelectSegmentsBase; otherwise a move would be taken for a
    // segment selection.
    if (item >= kSelectSegmentsBase) {
        recordTracksUndo(m);
        m.selectTrackSegments(item - kSelectSegmentsBase, true);
    } else if (item >= kMoveToTrackBase || item == kNewObjectTrack) {
        // Row -1 stands for a new object track. The return skips the refresh below because
        // moveObjectsToTrack calls it itself once it has moved something.
        moveObjectsToTrack(item == kNewObjectTrack ? -1 : item - kMoveToTrackBase);
        return;
    } else {
        switch (item) {
        case kAddCameraTrack: addCameraTrack(); break;
        case kAddWarpTrack: addWarpTrack(); break;
        case kDuplicateTrack: m.duplicateSelectedTrack(); break;
        case kResetTrack:
            recordTracksUndo(m);
            m.resetTracks(-1);
            break;
        case kDeleteTrack:
            // Playback stops first, so no tick evaluates the rows while they are being removed.
            // The step then takes in the whole scene, because undo has to bring back members that
            // no longer exist.
            stopPlayback();
            if (SceneX* scene = m.currentScene()) recordSelectionUndo(scene, true);
            m.deleteTracks(-1, false, true);
            if (auto* list = host() != nullptr
                                 ? dynamic_cast<VellObjectListPanel*>(host()->findPanel(kObjectListPanelKind))
                                 : nullptr)
                list->rebuildTrackRows();
            rebuildRowLabels();
            if (host() != nullptr) host()->syncSelection(false);
            break;
        case kSelectAllTracks:
            recordTracksUndo(m);
            m.selectTrackSegments(-1, true);
            break;
        case kFlipSegments:
            recordTracksUndo(m);
            m.flipSelectedSegments();
            break;
        // An unknown id changes nothing, so it also skips the refresh.
        default: return;
        }
    }
    refreshAfterTrackCommand();
}

void VellAnimTimelinePanel::refreshAfterTrackCommand() {
    VellTrackManager& m = *manager_;
    // Tracks are evaluated before the time is set and the panels are told, so that what they show
    // already reflects the changed tracks.
    m.reevaluateTracks(-1);
    // The current frame may be fractional while setTime is given a whole one; 12.7 becomes 12.
    setTime(static_cast<int>(std::trunc(m.currentFrame())), false);
    refresh(true);
    // Without a host there are no other panels to tell, and the refresh ends with this panel.
    if (host() == nullptr) return;
    if (auto* list = dynamic_cast<VellObjectListPanel*>(host()->findPanel(kObjectListPanelKind))) {
        list->rebuildTrackRows();
        list->selectionChanged(0);
    }
    tellPanel(kPreviewPanelKind, 0);
    tellPanel(kObjectControlsPanelKind, 0);
    tellPanel(kControlsPanelKind, 0);
}

// Runs in three stages: checks that may refuse before anything changes, one undo step for the
// whole scene, then the move itself. A targetRow of -1 asks for a new track.
void VellAnimTimelinePanel::moveObjectsToTrack(int targetRow) {
    VellTrackManager& m = *manager_;
    SceneX* scene = m.currentScene();
    if (scene == nullptr) return;
    // One suitable member is enough to go on. It has to be a node that is not top level and whose
    // parent is not selected too, because a child of a selected parent does not count on its own.
    bool suitable = false;
    for (int i = 0; i < scene->selectionCount() && !suitable; ++i) {
        auto* node = dynamic_cast<DAGNode*>(scene->selectionAt(i));
        if (node == nullptr || node->isTopLevel()) continue;
        auto* parentNode = node->parent();
        suitable = parentNode == nullptr || !scene->isSelected(parentNode);
    }
    if (!suitable) {
        message(kNoObjects);
        return;
    }
    DynArray<SceneMember*> objects(0, 10);
    selectedObjects(*scene, objects);
    for (SceneMember* member : objects) {
        auto* object = dynamic_cast<Object*>(member);
        SceneTextBlock* block = nullptr;
        // A glyph of a text block may only move when its block is selected as well. A single glyph
        // without its block refuses the whole command, before the undo step is recorded and the
        // selection cleared.
        if (object != nullptr && object->getGlyphTextBlock(&block) && block != nullptr && !scene->isSelected(block)) {
            message(kTextObjects);
            return;
        }
    }
    // One step of the whole scene's members and selection: undo puts the objects back on their tracks.
    recordSelectionUndo(scene, true);
    m.sortByTrackOrder(objects);
    scene->clearSelection(true);
    // The format check concerns an existing row; a new track has none to convert.
    if (targetRow >= 0 && !m.ensureNewAnimationFormat(targetRow)) return;
    // When the removal is not confirmed, the objects stay on their tracks, but the selection is
    // still put back and the panels refreshed below.
    if (m.confirmTrackRemoval(targetRow, objects, true)) {
        m.moveObjectsToTrack(targetRow, objects, nullptr, true, true);
        m.relinkSegments();
        // Emptied tracks go last. Removing one shifts the rows after it, and targetRow must still
        // name the intended track while the objects are moved.
        m.removeEmptyTracks(false);
    }
    // The selection comes back from the expanded list, so a group that was selected before returns
    // as its selected children.
    for (SceneMember* member : objects) scene->addToSelection(member, SelectionOptions{});
    refreshAfterTrackCommand();
}

void VellAnimTimelinePanel::addCameraTrack() {
    VellTrackManager& m = *manager_;
    for (int row = 0; row < m.trackCount(); ++row)
        if (m.track(row)->trackType() == AnimTrack::kCameraTrack) {
            message(kOneCameraTrack);
            return;
        }
    SceneMember* camera = host() != nullptr ? host()->sceneCamera() : nullptr;
    // A step of the whole scene: undo takes the new track and its node away again, which a step of the tracks
    // that were there could not.
    if (SceneX* scene = m.currentScene()) recordSelectionUndo(scene, true);
    // Without a host or a scene camera the list stays empty and the track is added with no member.
    DynArray<SceneMember*> cameras(0, 10);
    if (camera != nullptr) cameras.append(camera);
    m.addTrack("Camera Track", cameras, AnimTrack::kCameraTrack,
               VellTrackManager::NewTrack{.create = true, .select = true, .firstPose = true});
}

void VellAnimTimelinePanel::addWarpTrack() {
    VellTrackManager& m = *manager_;
    // The loop stops at the first selected row and remembers the nearest object track at or above
    // it. With an object track on row 0 and warp tracks on rows 1 and 2, selecting row 1 gives
    // selected 1 and objectTrackBeforeSelection 0.
    int lastObjectTrack = -1, selected = -1, objectTrackBeforeSelection = -1;
    for (int row = 0; row < m.trackCount() && selected < 0; ++row) {
        AnimTrack* track = m.track(row);
        if (track->trackType() == AnimTrack::kObjectTrack) lastObjectTrack = row;
        if (track->isSelected()) {
            selected = row;
            objectTrackBeforeSelection = lastObjectTrack;
        }
    }
    // Catches both no selected track and a selected track with no object track above it, such as a
    // camera track on row 0.
    if (selected < 0 || objectTrackBeforeSelection < 0) {
        message(kWarpAfterObjects);
        return;
    }
    // In the same example, selecting the object track on row 0 moves this on to 2, so the new
    // track follows both warps; selecting the warp on row 1 keeps 1, and the new track goes
    // directly behind it.
    int after = selected;
    // On the object track itself the new warp goes behind the warps already following it.
    if (selected == objectTrackBeforeSelection)
        while (after + 1 < m.trackCount() && m.track(after + 1)->trackType() == AnimTrack::kWarpTrack) ++after;
    if (SceneX* scene = m.currentScene()) recordSelectionUndo(scene, true);
    m.addTrack("Warp Track.1", DynArray<SceneMember*>(0, 10), AnimTrack::kWarpTrack,
               VellTrackManager::NewTrack{.create = true, .select = true, .firstPose = true, .insertAfter = after});
    // The target is asked for only after the track has been added as selected, since setWarpTarget
    // looks for its track by selection.
    sendCommand(kSetWarpTarget, 0, ovEvent::kOther);
}

// Places a pose at the ruler's frame on the first selected track. It starts there and lasts one
// second, or one frame on a camera track, cut short by whatever follows. The value tells who asked
// and decides about the undo step, the redraw and the marker.
void VellAnimTimelinePanel::addPose(int value) {
    VellTrackManager& m = *manager_;
    const int row = m.firstSelectedTrackIndex(false);
    if (row < 0) {
        message(kSelectTrack);
        return;
    }
    AnimTrack* track = m.track(row);
    const int t = rulerValue();
    int index = -1;
    AnimTrackSegment* before = track->segmentAtFrame(t - 1, true, &index, nullptr);
    // Both ends of a segment belong to it, so a pose on 10..39 still refuses a new pose at 39. A
    // transition covering the frame is allowed, as it can be split.
    const bool coversT = before != nullptr && before->frameStart() <= t && before->frameEnd() >= t;
    if (coversT && !before->isTransition()) {
        message(kNoPoseHere);
        setTime(rulerValue(), false);
        return;
    }
    // Every way of adding a pose is one undo step, the double-click's and the Alt click's as the menu's; a new
    // track's first pose belongs to the track's own step.
    if (value != kFirstPoseOfTrack) recordTracksUndo(m);
    const double fps = m.framesPerSecond();
    const bool oneFrame = track->trackType() == AnimTrack::kCameraTrack;
    // Looks backwards for the nearest pose that starts before t, passing over transitions; -1 is
    // handed on when there is none. The start index is limited to the last segment, so the loop
    // cannot read past the end.
    int prevPose = -1;
    for (int i = std::min(index, track->segmentCount() - 1); i >= 0; --i)
        if (!track->segment(i)->isTransition() && track->segment(i)->frameStart() <= t - 1) {
            prevPose = i;
            break;
        }
    // The end frame is inclusive, hence the minus one: at 30 frames per second and t = 10, 39.5 is
    // cut to 39, and the pose holds the 30 frames 10..39.
    int e = oneFrame ? t : static_cast<int>(std::trunc(fps + t + 0.5 - 1));
    // For a transition on 5..20 split at t = 10, the end of 39 comes down to 19, and frame 20 is
    // left for the transition.
    if (coversT) {
        // The pose splits the transition: the transition resumes after it, keeping at least one frame.
        e = std::min(e, std::max(t, before->frameEnd() - 1));
    } else {
        // Each hit lowers e, and the next test uses the lowered value, so the nearest following
        // segment wins whatever the order. With one starting at 25, a pose planned for 10..39 ends
        // at 24.
        for (AnimTrackSegment* segment : track->segments())
            if (segment->frameStart() > t && segment->frameStart() <= e) e = segment->frameStart() - 1;
        // With time clamped the last usable frame is frameEnd() - 1, but the pose keeps at least
        // its own start frame: for a frame end of 30, 10..39 becomes 10..29.
        if (m.clampTime() && e > m.frameEnd() - 1) e = std::max(t, m.frameEnd() - 1);
    }
    if (m.insertPose(row, t, e, prevPose, value != kPoseFromMenu) < 0) message(kNoPoseHere);
    // Also runs when the insertion was refused, so the track's structure is repaired before it is
    // evaluated.
    m.repairTrackStructure();
    if (value != kPoseForEmptiedRow) tracks_->invalidate();
    m.reevaluateTracks(row);
    if (value != kPoseForEmptiedRow) setTime(t, false);
    rebuildTrackCommandsMenu();
}

void VellAnimTimelinePanel::addTransition() {
    VellTrackManager& m = *manager_;
    const int row = m.firstSelectedTrackIndex(false);
    if (row < 0) {
        SceneX* scene = m.currentScene();
        // The message appears only when nothing at all is selected; with objects but no track
        // selected the command ends silently.
        if (scene == nullptr || scene->selectionCount() == 0) message(kSelectTrack);
        return;
    }
    AnimTrack* track = m.track(row);
    const int t = static_cast<int>(std::trunc(m.currentFrame()));
    AnimTrackSegment* before = track->segmentAtFrame(t - 1, true, nullptr, nullptr);
    AnimTrackSegment* after = track->segmentAtFrame(t, false, nullptr, nullptr);
    // A gap needs two different segments around the marker; the same one on both sides means that
    // the marker stands inside it.
    if (before == nullptr || after == nullptr || before == after) return;
    const int start = before->frameEnd() + 1, last = after->frameStart() - 1;
    // The transition fills the whole gap and not just the part at the marker. If one segment ends
    // at 9 and the next starts at 20, it takes 10..19; if the next starts at 10, last is 9, below
    // start, and nothing is inserted.
    if (last >= start) m.insertTransition(row, start, last, before);
}

void VellAnimTimelinePanel::setAsStartingPosition() {
    VellTrackManager& m = *manager_;
    recordTracksUndo(m);
    int index = -1;
    int row = m.firstRowWithSelectedSegment(&index);
    AnimTrackSegment* segment = nullptr;
    if (row >= 0 && index >= 0) {
        // Without a selected segment, a first track holding exactly one segment is taken as meant,
        // since there is no choice to make.
        segment = m.track(row)->segment(index);
    } else if (row < 0 && m.trackCount() > 0 && m.track(0)->segmentCount() == 1) {
        row = 0;
        index = 0;
        segment = m.track(0)->segment(0);
    }
    // The cast gives null for a missing segment as well as for one that is not a pose, so both end
    // in the same message.
    auto* pose = dynamic_cast<AnimPose*>(segment);
    if (pose == nullptr) {
        message(kSelectPose);
        return;
    }
    // Where the objects stand now becomes the pose's start, so the tweaks that put them there go back to none and
    // the pose's settings to their defaults: nothing moves them on from the new start.
    pose->captureStarts();
    // The resets have to follow the capture: they clear the very tweaks that hold the objects
    // where captureStarts reads them.
    pose->resetToDefaults();
    pose->action().resetDefaults();
    pose->resetElementTweaks();
    m.reevaluateTracks(row);
    setTime(rulerValue(), false);
    m.setCurrentTime(rulerValue(), true, 0, true);
    tellPanel(kControlsPanelKind, 0);
    tellPanel(kPreviewPanelKind, 0);
}

void VellAnimTimelinePanel::reverseArchDirection() {
    VellTrackManager& m = *manager_;
    recordTracksUndo(m);
    SceneX* scene = m.currentScene();
    int index = -1;
    const int row = m.firstRowWithSelectedSegment(&index);
    auto* transition = row >= 0 && index >= 0 ? dynamic_cast<AnimTransition*>(m.track(row)->segment(index)) : nullptr;
    DynArray<SceneMember*> objects(0, 10);
    if (scene != nullptr) selectedObjects(*scene, objects);
    // The order of the tests matters: toggleReverseArch changes the transition, so it is reached
    // only with objects and a transition at hand. Its own refusal is answered with the same
    // message.
    if (objects.isEmpty() || transition == nullptr || !transition->toggleReverseArch(objects)) {
        message(kSelectTransition);
        return;
    }
    m.reevaluateTracks(row);
    setTime(rulerValue(), false);
    tellPanel(kPreviewPanelKind, 0);
}

void VellAnimTimelinePanel::convertTrack() {
    // The question runs a modal loop of its own: no playback tick may run inside it.
    stopPlayback();
    // False means that no track was converted, so there is nothing to redraw.
    if (!convertSelectedTrack(*manager_)) return;
    tracks_->invalidate();
    tellPanel(kControlsPanelKind, 0);
    setTime(static_cast<int>(std::trunc(manager_->currentFrame())), false);
}

void VellAnimTimelinePanel::setWarpTarget() {
    VellTrackManager& m = *manager_;
    int row = -1;
    for (int r = 0; r < m.trackCount() && row < 0; ++r)
        if (m.rowHasSelection(r)) row = r;
    if (row < 0) return;
    AnimTrack* warpTrack = m.track(row);
    // The warp measures from the nearest object track above it, passing over other warps and a
    // camera track. With an object track on row 0, a camera track on row 1 and the warp on row 2,
    // the search ends at 0.
    int objectRow = row - 1;
    while (objectRow >= 0 && m.track(objectRow)->trackType() != AnimTrack::kObjectTrack) --objectRow;
    if (warpTrack->trackType() != AnimTrack::kWarpTrack || objectRow < 0) return;
    WarpInstance& warp = warpTrack->ensureWarp();
    AnimTrack* objectTrack = m.track(objectRow);
    const double frame = m.currentFrame();
    // Brings the scene to this frame before the world matrix is read, so that the target is the
    // object's place now and not at some earlier evaluation.
    m.setCurrentTime(frame, true, 0, false);
    auto* node = dynamic_cast<DAGNode*>(objectTrack->trackNodeMember());
    if (node == nullptr) return;
    const Matrix4 target = node->worldMatrix();
    // Computed only as a test of whether the target can be inverted; the result itself is not used
    // afterwards.
    Matrix4 inverse;
    // A transform that flattens the object has no inverse to measure the warp against: the target stays.
    if (Matrix4::inverse(inverse, target) != 0) {
        MessageBeep(0);
        return;
    }
    // The track's warp and the warps held by its segments must agree on the target, so each one is
    // set. Segments without a warp are passed over.
    warp.setTargetMatrix(target, frame);
    for (AnimTrackSegment* segment : warpTrack->segments())
        if (WarpInstance* held = segment->warpInstance()) held->setTargetMatrix(target, frame);
    m.reevaluateTracks(-1);
    m.setCurrentTime(frame, true, 0, true);
    refresh(true);
}

void VellAnimTimelinePanel::jumpToSelectedSegment() {
    // Counted before the checks, so a request that finds no selected segment counts too.
    ++segmentFrameRequests_;
    int index = -1;
    const int row = manager_->firstRowWithSelectedSegment(&index);
    if (row < 0 || index < 0) return;
    setTime(manager_->track(row)->segment(index)->frameStart(), false);
}
