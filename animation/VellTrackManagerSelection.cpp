// VellTrackManager: the timeline's rows and their selection, kept in step with the scene's selection. A row is
// the scene's track at its index and a segment control is the segment itself, so the selection is the tracks'
// and segments' own flags.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/Group.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <algorithm>
#include <cstring>

namespace {

int lengthOf(const AnimTrackSegment* segment) {
    return segment->duration();
}

} // namespace

// A row counts as a control only while a timeline is attached, so methods that go through here do
// nothing without one, whereas those calling track() directly still reach the scene's tracks.
AnimTrack* VellTrackManager::trackControl(int row) const {
    return timeline_ ? track(row) : nullptr;
}

// A row counts as selected through its track's own flag or through one selected segment, so a row
// whose track flag is off can still be an end of a range in selectTrackControl.
bool VellTrackManager::rowHasSelection(int row) const {
    AnimTrack* rowTrack = trackControl(row);
    if (!rowTrack) return false;
    if (rowTrack->isSelected()) return true;
    for (AnimTrackSegment* segment : rowTrack->segments())
        if (segment->isSelected()) return true;
    return false;
}

// With single set, a lone track is returned as row 0 whether or not it is selected; otherwise -1
// means that nothing is selected or no timeline is attached.
int VellTrackManager::firstSelectedTrackIndex(bool single) const {
    if (!timeline_) return -1;
    if (single && trackCount() == 1) return 0;
    for (int row = 0; row < trackCount(); ++row)
        if (rowHasSelection(row)) return row;
    return -1;
}

int VellTrackManager::lastSelectedTrackIndex(bool single) const {
    if (!timeline_) return -1;
    if (single && trackCount() == 1) return 0;
    for (int row = trackCount() - 1; row >= 0; --row)
        if (rowHasSelection(row)) return row;
    return -1;
}

// The index is set to -1 before the search, so the caller's variable is defined even when no row
// is found.
int VellTrackManager::firstRowWithSelectedSegment(int* segmentIndex) const {
    if (segmentIndex) *segmentIndex = -1;
    for (int row = 0; timeline_ && row < trackCount(); ++row) {
        int first = 0, last = 0;
        if (!selectedRun(row, &first, &last)) continue;
        if (segmentIndex) *segmentIndex = first;
        return row;
    }
    return -1;
}

// Gives the outer bounds of the selection, not proof that it is unbroken: with segments 1 and 4
// selected the run is 1 to 4, though 2 and 3 are not. Nothing selected writes -1 to both and
// returns false, but a missing track leaves both outputs untouched, so callers initialise them
// first.
bool VellTrackManager::selectedRun(int row, int* first, int* last) const {
    // The flags are the model's: edits of the selected segments work on them with or without a timeline.
    AnimTrack* rowTrack = track(row);
    if (!rowTrack) return false;
    int firstFound = -1, lastFound = -1;
    for (int i = 0; i < rowTrack->segmentCount(); ++i) {
        if (!rowTrack->segment(i)->isSelected()) continue;
        if (firstFound < 0) firstFound = i;
        lastFound = i;
    }
    if (first) *first = firstFound;
    if (last) *last = lastFound;
    return firstFound >= 0;
}

// The segment must be both selected and active; firstCurrentSegment asks only for the active flag
// and needs no timeline, so it can find a segment where this returns null.
AnimTrackSegment* VellTrackManager::currentSegmentControl(int* row) const {
    if (row) *row = -1;
    for (int r = 0; timeline_ && r < trackCount(); ++r)
        for (AnimTrackSegment* segment : track(r)->segments())
            if (segment->isSelected() && segment->isActive()) {
                if (row) *row = r;
                return segment;
            }
    return nullptr;
}

AnimTrackSegment* VellTrackManager::firstCurrentSegment() const {
    for (int r = 0; r < trackCount(); ++r)
        for (AnimTrackSegment* segment : track(r)->segments())
            if (segment->isActive()) return segment;
    return nullptr;
}

int VellTrackManager::trackControlOfSegment(const AnimTrackSegment* segment) const {
    if (!timeline_ || !segment) return -1;
    for (int row = 0; row < trackCount(); ++row)
        if (track(row)->segments().indexOf(const_cast<AnimTrackSegment*>(segment)) >= 0) return row;
    return -1;
}

// Asks each row's track whether it animates the member and needs a timeline; trackIndexOfObject
// instead looks up the member's track and finds its index, with or without one.
int VellTrackManager::trackControlOfObject(SceneMember* member) const {
    if (!timeline_ || !member) return -1;
    for (int row = 0; row < trackCount(); ++row)
        if (track(row)->animatesObject(member, nullptr, -1.0)) return row;
    return -1;
}

// The match is exact and case-sensitive, and the topmost of several rows with the same name wins.
int VellTrackManager::trackIndexByName(const char* name) const {
    if (!timeline_ || !name) return -1;
    for (int row = 0; row < trackCount(); ++row)
        if (std::strcmp(track(row)->displayName(), name) == 0) return row;
    return -1;
}

int VellTrackManager::trackIndexOfObject(SceneMember* member) const {
    AnimTrack* found = trackOfObject(member);
    for (int i = 0; found && i < trackCount(); ++i)
        if (track(i) == found) return i;
    return -1;
}

// The span runs from the earliest start to the latest end over all rows: segments 10 to 20 and 15
// to 40 give 10 and 40. Without a timeline or segments both results are -1.
void VellTrackManager::segmentFrameSpan(int* first, int* last) const {
    int low = -1, high = -1;
    for (int row = 0; timeline_ && row < trackCount(); ++row)
        for (AnimTrackSegment* segment : track(row)->segments()) {
            if (low < 0 || segment->frameStart() < low) low = segment->frameStart();
            if (high < 0 || segment->frameEnd() > high) high = segment->frameEnd();
        }
    if (first) *first = low;
    if (last) *last = high;
}

void VellTrackManager::selectedSegmentControls(DynArray<AnimTrackSegment*>& out) const {
    out.setCount(0);
    for (int row = 0; timeline_ && row < trackCount(); ++row)
        for (AnimTrackSegment* segment : track(row)->segments())
            if (segment->isSelected()) out.append(segment);
}

// ---- selecting ----

int VellTrackManager::selectTrackControl(int row, bool range, bool selectNodes) {
    SceneX* scene = currentScene();
    if (!trackControl(row) || !scene) return 0;
    // Read before the loop below rewrites the flags these two searches depend on.
    const int first = firstSelectedTrackIndex(), last = lastSelectedTrackIndex();
    int from = row, to = row;
    if (range) {
        // With nothing selected before, the range runs from the first row.
        from = first < 0 ? -1 : std::min(first, row);
        // A range only grows: with rows 2 to 4 selected, choosing row 6 gives 2 to 6, and choosing
        // row 3 leaves 2 to 4.
        to = std::max(row, last);
    }
    for (int r = 0; r < trackCount(); ++r) {
        const bool inRange = r >= from && r <= to;
        track(r)->setSelected(inRange);
        // Rows inside the range keep their segment flags; a segment left selected outside it would
        // still make its row count as selected.
        if (!inRange)
            for (AnimTrackSegment* segment : track(r)->segments()) segment->setSelected(false);
    }
    if (selectNodes)
        for (int r = std::max(from, 0); r <= to; ++r) {
            SceneMember* node = track(r)->trackNodeMember();
            if (!node) continue;
            if (!range || r == from)
                scene->selectOnly(node, false);
            else
                scene->addToSelection(node, SelectionOptions{});
        }
    // A frame of -1 stands for the current one, and force gets past the unchanged-frame exit, so
    // the scene is evaluated again where it stands.
    setCurrentTime(-1.0, true);
    return 0;
}

// Track flags go off on every row whatever the argument; a row of 0 or more limits only the
// clearing of segments to that row, and a negative one clears them all. The active flags go too,
// so callers that want to keep the current segment must fetch it first.
int VellTrackManager::clearTimelineSelection(int row) {
    for (int r = 0; r < trackCount(); ++r) {
        track(r)->setSelected(false);
        if (row >= 0 && r != row) continue;
        for (AnimTrackSegment* segment : track(r)->segments()) {
            segment->setSelected(false);
            segment->setActive(false);
        }
    }
    return 0;
}

// Despite its name, exclusive is also the new state of the segment: false deselects it. A segment
// found on no row, as happens without a timeline, clears the whole selection instead.
int VellTrackManager::selectSegmentControl(AnimTrackSegment* segment, bool exclusive, bool extend) {
    const int row = trackControlOfSegment(segment);
    if (row < 0) {
        clearTimelineSelection();
        return 0;
    }
    if (exclusive && !extend) clearTimelineSelection();
    // Looked up after the clearing, so a plain exclusive pick finds no active segment and the
    // picked one takes over below.
    AnimTrackSegment* current = firstCurrentSegment();
    AnimTrack* rowTrack = track(row);
    int first = 0, last = 0;
    // The old run has to be measured before the segment's own flag changes, or the segment would
    // count as part of it.
    const bool hadRun = selectedRun(row, &first, &last);
    segment->setSelected(exclusive);
    // Fills every gap between the old run and the segment: a run of 1 to 2 extended to 5 selects 1
    // to 5.
    if (extend && hadRun) {
        const int at = rowTrack->segments().indexOf(segment);
        const int from = std::min(first, at), to = std::max(last, at);
        for (int i = from; i <= to; ++i) rowTrack->segment(i)->setSelected(true);
    }
    if (exclusive) {
        rowTrack->setSelected(true);
        if (!extend)
            for (int r = 0; r < trackCount(); ++r)
                if (r != row) track(r)->setSelected(false);
    }
    // Leaves at most one active segment, the one that was current before the call.
    for (int r = 0; r < trackCount(); ++r)
        for (AnimTrackSegment* candidate : track(r)->segments())
            if (candidate != current) candidate->setActive(false);
    if (!current) {
        segment->setActive(true);
    } else if (!current->isSelected()) {
        // A current segment that lost its selection hands over to the first selected one on this
        // row; if none is left there, no segment is active.
        current->setActive(false);
        if (selectedRun(row, &first, nullptr)) rowTrack->segment(first)->setActive(true);
    }
    if (timeline_) timeline_->refresh();
    return 0;
}

// Segment flags are cleared on every row first, but track flags only with all. A negative row then
// passes all as the new state of each segment, while a valid row has its segments selected either
// way.
int VellTrackManager::selectTrackSegments(int row, bool all) {
    for (int r = 0; r < trackCount(); ++r) {
        for (AnimTrackSegment* segment : track(r)->segments()) segment->setSelected(false);
        if (all) track(r)->setSelected(false);
    }
    if (row < 0) {
        for (int r = 0; r < trackCount(); ++r)
            for (AnimTrackSegment* segment : track(r)->segments()) selectSegmentControl(segment, all, all);
    } else if (AnimTrack* rowTrack = trackControl(row)) {
        // Extending keeps each call from clearing the segments selected by the calls before it.
        for (AnimTrackSegment* segment : rowTrack->segments()) selectSegmentControl(segment, true, true);
    }
    return 0;
}

int VellTrackManager::selectNextSegment(int row, bool extend) {
    AnimTrack* rowTrack = trackControl(row);
    if (!rowTrack) return 0;
    int first = 0, last = -1;
    // The result can be ignored: with nothing selected, last becomes -1 and next starts at 0, the
    // row's first segment.
    selectedRun(row, &first, &last);
    int next = last + 1;
    if (next >= rowTrack->segmentCount()) return 0;
    while (next < rowTrack->segmentCount() && lengthOf(rowTrack->segment(next)) < 1) ++next;
    selectSegmentControl(rowTrack->segment(next), true, extend);
    return 0;
}

// Unlike selectNextSegment, this needs a selected segment to start from. It steps back from the
// first one, passing over segments with a duration below 1.
int VellTrackManager::selectPreviousSegment(int row, bool extend) {
    AnimTrack* rowTrack = trackControl(row);
    int first = 0;
    if (!rowTrack || !selectedRun(row, &first, nullptr) || first == 0) return 0;
    int previous = first - 1;
    while (previous >= 0 && lengthOf(rowTrack->segment(previous)) < 1) --previous;
    selectSegmentControl(rowTrack->segment(previous), true, extend);
    return 0;
}

int VellTrackManager::syncTimelineWithSelection() {
    SceneX* scene = currentScene();
    if (!timeline_ || !scene) return 0;
    // Must come before the clearing, which drops the active flag this search relies on.
    AnimTrackSegment* remembered = firstCurrentSegment();
    clearTimelineSelection();
    // The cast drops the fraction, so frame 12.9 looks for the segment at 12.
    const int frame = static_cast<int>(currentFrame());
    AnimTrackSegment* firstSelected = nullptr;
    bool rememberedSelected = false;
    for (int i = 0; i < scene->selectionCount(); ++i) {
        SceneMember* member = scene->selectionAt(i);
        // A group is represented by its first child; an empty one becomes null, gets row -1 and is
        // skipped.
        if (auto* group = dynamic_cast<Group*>(member))
            member = group->childCount(false) > 0 ? group->childAt(0) : nullptr;
        const int row = trackControlOfObject(member);
        if (row < 0) continue;
        track(row)->setSelected(true);
        AnimTrackSegment* under = track(row)->segmentContaining(frame, nullptr);
        if (!under) continue;
        under->setSelected(true);
        if (!firstSelected) firstSelected = under;
        rememberedSelected = rememberedSelected || under == remembered;
    }
    // The former current segment stays active if it was selected again, or if no segment was
    // selected at all. In the second case it is active but unselected, so currentSegmentControl
    // returns null while firstCurrentSegment still finds it.
    if (remembered && (rememberedSelected || !firstSelected)) {
        remembered->setActive(true);
    } else if (firstSelected) {
        firstSelected->setActive(true);
    }
    timeline_->refresh();
    return 0;
}

// With includeFirst false, the first collected object is left out; keep adds to the scene's
// selection instead of replacing it.
int VellTrackManager::selectObjectsOfTrack(AnimTrack* chosen, bool keep, bool includeFirst) {
    SceneX* scene = currentScene();
    if (!scene || !chosen) return 0;
    if (!keep) scene->clearSelection(false);
    DynArray<SceneMember*> objects;
    chosen->collectObjects(objects, currentFrame());
    for (int i = includeFirst ? 0 : 1; i < objects.count(); ++i)
        if (objects[i]) scene->addToSelection(objects[i], SelectionOptions{});
    return 0;
}

int VellTrackManager::editCurrentSegmentLabel() {
    if (AnimTrackSegment* current = currentSegmentControl(); current && timeline_)
        return timeline_->editSegmentLabel(current);
    ovAlert(nullptr,
            "\rPlease select a Pose or a Transition and try again.\r\rAlternatively, you may double-click a Pose or "
            "Transition to edit the segment label.",
            "OK", nullptr, nullptr, 0, nullptr);
    return 0;
}

void VellTrackManager::updateObjectGrouping(SceneMember* member, bool rebuild) {
    const int row = trackControlOfObject(member);
    auto* textNull = dynamic_cast<Object*>(member);
    // The row test also covers a null member and a missing timeline, since trackControlOfObject
    // returns -1 for both.
    if (row < 0 || !textNull || !isTextBlockNullObject(textNull)) return;
    track(row)->regroupAtFrame(textNull, currentFrame(), rebuild);
}
