// VellMultiTrackControl: the timeline's Add Pose and Add Transition commands over the track manager's rows, and the
// ruler, time field, zoom buttons and scroll bars of the track area.
#include "panels/VellMultiTrackControl.h"

#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "document/ObjectScrap.h"
#include "document/UndoSteps.h"
#include "panels/TrackAreaHeader.h"
#include "panels/animation/TimelineResources.h"
#include "panels/VellTrackControl.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "panels/objectlist/TrackRowNames.h"
#include "panels/VellTrackSegmentControl.h"
#include "platform/win/WinUser.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The toolkit's rectangle takes edges, not a size, so width and height are added to the corner:
// box(200, 5, 25, 16) runs from 200 to 225 across and from 5 to 21 down.
ovRect box(int x, int y, int w, int h) {
    return ovRect(x, y, x + w, y + h);
}

// Key codes as the toolkit gives them: navigation keys have 1000 added.
constexpr int kBackspaceKey = 8;
constexpr int kEnterKey = 13;
// With the offset Left arrives as 1037, Right as 1039 and Delete as 1046. Backspace and Enter come
// without it, so a comparison with the plain Windows code would miss the arrows and Delete.
constexpr int kLeftKey = 1000 + 0x25;
constexpr int kRightKey = 1000 + 0x27;
constexpr int kDeleteKey = 1000 + 0x2E;

struct ZoomButton {
    int command;
    int x;
    int normalPicture;
    int pressedPicture;
};
// The order here is the index into zoomButtons_, both when the buttons are made and when layout()
// places them. Each button is 25 wide, so the three fill 200 to 275, where the horizontal scroll
// bar begins; a change of position or width has to be carried over to that bar.
constexpr ZoomButton kZoomButtons[] = {
    {VellMultiTrackControl::kZoomOut, 200, 1070, 1072},
    {VellMultiTrackControl::kZoomIn, 225, 1071, 1069},
    {VellMultiTrackControl::kZoomFit, 250, 1505, 1506},
};

// The toolkit's preset colour 1 paints the heading strip; the rest of the area is that colour a tenth darker.
constexpr int kStripPreset = 1;

// Each channel is cut down to a whole number, not rounded: 205 becomes 184.
ovColor areaBackground() {
    const ovColor strip(kStripPreset);
    const auto darker = [](uint16_t channel) { return static_cast<int>(channel * 0.9); };
    return ovColor(darker(strip.red()), darker(strip.green()), darker(strip.blue()));
}

} // namespace

// The model-only form. The ruler, bars, list and buttons stay null, and a null ruler_ is what the
// other methods test to tell this form from the window form.
VellMultiTrackControl::VellMultiTrackControl(VellTrackManager& manager)
    : ovWindow(ovRect(0, 0, 0, 0), nullptr, "Tracks"), manager_(manager) {
    // Read before this control attaches itself; afterwards the manager would return this control,
    // and the destructor would have nothing earlier to give back.
    previous_ = manager_.timeline();
    manager_.setTimeline(this);
}

// Builds the window parts but no track rows: rowCount only sets the first range of the vertical
// bar, and syncRows() makes the rows from the manager's tracks.
VellMultiTrackControl::VellMultiTrackControl(VellTrackManager& manager, const char* name, const ovRect& bounds,
                                             ovWindow* parent, int rowCount)
    : ovWindow(bounds, parent, name), manager_(manager) {
    create();
    // The zoom buttons and headings show the timeline's pictures, wherever the area is built.
    registerTimelineResources();
    setBackgroundColor(areaBackground(), false);
    const int width = bounds.width(), height = bounds.height();
    timeField_ = new ovEditField(box(85, 2, 90, 22), this, kTimeField);
    // The marker may stand outside the frame range: the track area holds no time inside it.
    manager_.setClampTime(false);
    ovTimelineRange range;
    // 300 frames at 30 frames a second show ten seconds until other ranges are set.
    range.projectEnd = range.workEnd = range.visibleEnd = 300;
    range.frameRate = 30.0;
    ruler_ = new ovTimeline("Time", box(196, 0, width - 207, kRulerHeight), this, kRuler, range);
    header_ = std::make_unique<TrackAreaHeader>(this, width);
    // A very low window gives a negative count, for example -1 at height 0, which would push the
    // buttons up over the ruler.
    const int visibleRows = std::max(0, visibleRowCount(height));
    // A starting position only; layout() places the buttons and bars again from the height of the
    // client area.
    const int zoomY = kRulerHeight + 19 * visibleRows + kGap + 1;
    for (int i = 0; i < 3; ++i) {
        const ZoomButton& z = kZoomButtons[i];
        zoomButtons_[i] = new ovPictureButton(box(z.x, zoomY, 25, kScrollBarSize), this, z.command, 0);
        zoomButtons_[i]->setNormalPicture(z.normalPicture);
        zoomButtons_[i]->setPressedPicture(z.pressedPicture);
    }
    horizontalBar_ = new ovScrollbar(box(275, zoomY, width - kScrollBarSize - kLabelWidth - 75, kScrollBarSize), this,
                                     kHorizontalBar, false, 0, 10, 0);
    // The bar counts whole rows, not pixels: its maximum is the number of rows that do not fit,
    // and its position is the index of the first row shown.
    verticalBar_ = new ovScrollbar(
        box(width - kScrollBarSize, kRulerHeight + kGap, kScrollBarSize, height - kScrollBarSize - kGap - kRulerHeight),
        this, kVerticalBar, true, 0, std::max(0, rowCount - visibleRows), 0);
    // The track names: no scroll bar or buttons of its own, scrolled by this control so that its rows stay level
    // with the track rows.
    layerList_ = new VellLayerList(box(0, 0, kLabelWidth, 100), this, kLayerList, VellLayerList::kTimeline, false);
    previous_ = manager_.timeline();
    // The panels that followed the rows the program kept before follow these.
    if (auto* rows = dynamic_cast<VellMultiTrackControl*>(previous_)) rowsRefreshed_ = rows->rowsRefreshed_;
    // Attached last, so that a manager calling back through its timeline finds the ruler, the bars
    // and the list already made.
    manager_.setTimeline(this);
}

VellMultiTrackControl::~VellMultiTrackControl() {
    // Only the control that is still attached hands the timeline back. If another one has attached
    // since, the manager keeps that one.
    if (manager_.timeline() == this) manager_.setTimeline(previous_);
    for (VellTrackControl* row : rows_) {
        row->detachTrack();
        delete row;
    }
    // In the model-only form these pointers are null, and deleting them does nothing.
    delete timeField_;
    delete ruler_;
    header_.reset();
    delete horizontalBar_;
    delete verticalBar_;
    for (ovPictureButton* button : zoomButtons_) delete button;
    // The list goes before the host it asks, and asks nothing on its way out: whatever it tells its owner now finds
    // no list.
    VellLayerList* list = layerList_;
    layerList_ = nullptr;
    // Called through the local pointer because layerList_ is already null here. listHost_ is a
    // member and so is destroyed after this body, when the list is gone.
    if (list != nullptr) list->setHost(nullptr);
    delete list;
}

// This control owns the host and the list only gets a plain pointer to it. An empty host takes the
// list back to showing names alone.
void VellMultiTrackControl::setListHost(std::unique_ptr<VellLayerListHost> host) {
    listHost_ = std::move(host);
    if (layerList_ != nullptr) layerList_->setHost(listHost_.get());
}

// With a ruler, its visible span is the answer and the frames given to setVisibleFrames() are not
// used. The stored pair, 0 to 300 at first, serves the model-only form.
int VellMultiTrackControl::visibleFrameStart() const {
    return ruler_ != nullptr ? ruler_->visibleStart() : visibleStart_;
}

int VellMultiTrackControl::visibleFrameEnd() const {
    return ruler_ != nullptr ? ruler_->visibleEnd() : visibleEnd_;
}

void VellMultiTrackControl::stopPlayback() {
    if (stopPlayback_) stopPlayback_();
}

// The count and the callback come before the ruler test, so the panels that follow the rows are
// told in the model-only form too. The callback also runs before syncRows(), so at that moment the
// rows may still be those of the last sync.
void VellMultiTrackControl::refresh() {
    ++refreshes_;
    if (rowsRefreshed_) rowsRefreshed_();
    if (ruler_ == nullptr) return;
    ovWindow::refresh();
    syncRows();
}

// An index of -1, as a search without a result gives it, is allowed and yields null; onKeyDown()
// relies on this.
VellTrackControl* VellMultiTrackControl::trackControl(int index) const {
    return index >= 0 && index < rows_.count() ? rows_[index] : nullptr;
}

// Either makes every row again, when the tracks differ from the rows, or keeps the rows and brings
// their segments up to date. syncing_ turns away a call that comes back in here while rows_ is
// being changed or walked.
void VellMultiTrackControl::syncRows() {
    if (ruler_ == nullptr || syncing_) return;
    syncing_ = true;
    const int tracks = manager_.trackCount();
    // Compared by count and then by track pointer in order, so a mere change of order counts too:
    // rows A, B, C against tracks A, C, B differ at index 1 and are all made again.
    bool same = rows_.count() == tracks;
    for (int i = 0; same && i < tracks; ++i) same = rows_[i]->track() == manager_.track(i);
    if (!same) {
        // Rows follow the scene's tracks one to one; a row never outlives its track, so it lets go of it first.
        for (VellTrackControl* row : rows_) {
            row->detachTrack();
            delete row;
        }
        rows_.setCount(0);
        ovRect client;
        getClientRect(client);
        for (int i = 0; i < tracks; ++i) {
            // Every row is made at the same place and hidden. layoutRows() below gives those in
            // view their own position and shows them.
            auto* row = new VellTrackControl(
                box(kLabelWidth, kRowsTop, client.width() - kLabelWidth - kScrollBarSize, kRowHeight), this,
                manager_.track(i));
            row->hide();
            rows_.append(row);
        }
        syncing_ = false;
        // Passing true builds the names again as well, so this path can return without the
        // comparison of names at the end.
        layoutRows(firstVisibleRow(), true);
        return;
    }
    for (VellTrackControl* row : rows_) {
        row->syncSegments();
        row->refresh();
    }
    syncing_ = false;
    // A rebuild commits open name edits and throws away all rows of the list, so it is done only
    // when the names or members shown have changed. Otherwise drawing the existing rows again is
    // enough.
    if (labelsKey() != shownLabels_)
        rebuildRowLabels();
    else if (layerList_ != nullptr)
        layerList_->refreshAllRows();
}

// Draws the existing rows, segments and names again without comparing them with the tracks. After
// tracks or segments were added or removed, refresh() or syncRows() is needed instead.
void VellMultiTrackControl::redrawRows() {
    for (VellTrackControl* row : rows_) {
        row->refresh();
        for (int i = 0; i < row->segmentCount(); ++i) row->segmentControl(i)->refresh();
    }
    if (layerList_ == nullptr) return;
    layerList_->refreshAllRows();
    layerList_->invalidate();
}

// Call this before the change, so that the step holds the tracks as they were. A scene without
// tracks records no step.
void VellMultiTrackControl::recordTracksUndo() {
    DynArray<SceneMember*> tracks(0, 10);
    manager_.collectTracks(tracks, false);
    if (!tracks.isEmpty()) recordMembersUndo(tracks, false);
}

void VellMultiTrackControl::redrawSelectedSegments() {
    for (VellTrackControl* row : rows_)
        for (int i = 0; i < row->segmentCount(); ++i)
            if (row->segmentControl(i)->segment()->isSelected()) row->segmentControl(i)->refresh();
}

// The scene's selection is brought into line before the panels are told, so that they read the new
// selection and not the one before.
void VellMultiTrackControl::selectionChanged() {
    if (hooks_.syncSelection) hooks_.syncSelection(false);
    if (hooks_.selectionChanged) hooks_.selectionChanged();
    redrawRows();
}

void VellMultiTrackControl::deselectAllObjects() {
    if (hooks_.deselectAllObjects) hooks_.deselectAllObjects();
}

void VellMultiTrackControl::setTime(int frame) {
    if (hooks_.setTime) hooks_.setTime(frame);
}

// Unlike addPose(), this has no path of its own without a parent window: the double-click then
// adds nothing.
void VellMultiTrackControl::addPoseFromRow() {
    if (parent() != nullptr) parent()->sendCommand(kAddPoseCommand, 1, ovControl::kNotifyKind);
}

bool VellMultiTrackControl::canCopy() {
    DynArray<AnimTrackSegment*> selected(0, 10);
    manager_.selectedSegmentControls(selected);
    return !selected.isEmpty();
}

// Looks at the clipboard alone. Whether segments are selected to receive the paste is found out
// only in pasteSegments(), which beeps when there are none.
bool VellMultiTrackControl::canPaste() {
    ObjectScrap* scrap = hooks_.scrap ? hooks_.scrap() : nullptr;
    return scrap != nullptr && !scrap->segmentScrap().empty();
}

bool VellMultiTrackControl::copySegments() {
    ObjectScrap* scrap = hooks_.scrap ? hooks_.scrap() : nullptr;
    DynArray<AnimTrackSegment*> selected(0, 10);
    manager_.selectedSegmentControls(selected);
    // Leaves before the clipboard is touched, so a copy with nothing selected keeps what was
    // copied earlier.
    if (scrap == nullptr || selected.isEmpty()) return false;
    ObjectScrap::SegmentList copies;
    // The copies belong to the scrap's scene and to no track, so they do not depend on the
    // originals, which cut() deletes right after. Their order is kept, because pasteSegments()
    // pairs items and targets by index.
    for (AnimTrackSegment* segment : selected) {
        std::unique_ptr<AnimTrackSegment> copy;
        if (segment->isTransition())
            copy = std::make_unique<AnimTransition>(scrap->scene(), nullptr);
        else
            copy = std::make_unique<AnimPose>(scrap->scene(), nullptr);
        copy->copyFrom(0, *segment);
        copies.push_back(std::move(copy));
    }
    scrap->setSegmentScrap(std::move(copies));
    return true;
}

bool VellMultiTrackControl::cut() {
    // Nothing is deleted unless the copy succeeded, so a missing clipboard cannot cost the user
    // the segments.
    if (!copySegments()) return false;
    // The copy stays in the clipboard; the deletion is one undo step of the tracks.
    recordTracksUndo();
    manager_.deleteSelectedSegments(false);
    manager_.reevaluateTracks();
    refresh();
    return true;
}

// Pairs scrap item i with selected segment i and stops at the first pair that does not match;
// earlier pairs stay pasted. With pose, transition, pose in the scrap and three poses selected,
// the first is pasted, the second stops the loop, the third is left alone, and the result is true.
bool VellMultiTrackControl::pasteSegments() {
    ObjectScrap* scrap = hooks_.scrap ? hooks_.scrap() : nullptr;
    if (scrap == nullptr || scrap->segmentScrap().empty()) return false;
    DynArray<AnimTrackSegment*> selected(0, 10);
    manager_.selectedSegmentControls(selected);
    if (selected.isEmpty()) {
        MessageBeep(0);
        return false;
    }
    const ObjectScrap::SegmentList& items = scrap->segmentScrap();
    bool told = false, pasted = false;
    // A mismatch inside the loop and a difference in counts can both occur in one paste; told
    // holds them to a single message.
    auto tell = [&] {
        if (!told && hooks_.message) hooks_.message(kPasteMismatch);
        told = true;
    };
    for (int i = 0; i < selected.count(); ++i) {
        if (i >= static_cast<int>(items.size())) break;
        AnimTrackSegment* target = selected[i];
        const AnimTrackSegment& source = *items[i];
        const bool sameKind = target->isTransition() == source.isTransition();
        // The cast serves only the warpInstance() query below; the scrap's item is not changed
        // through it.
        AnimTrackSegment& src = const_cast<AnimTrackSegment&>(source);
        // Two poses must both have a warp or both have none. Transitions are let through here,
        // their kind having been compared already.
        const bool sameWarp =
            target->isTransition() || (target->warpInstance() != nullptr) == (src.warpInstance() != nullptr);
        // A target without an owner has no track to compare with, so its track type is not asked
        // for.
        const bool sameType = target->owner() == nullptr || source.trackType() == target->trackType();
        if (!sameKind || !sameWarp || !sameType) {
            tell();
            break;
        }
        if (!pasted) {
            // One undo step before the first item; none when nothing pastes.
            recordTracksUndo();
            pasted = true;
        }
        // Kept aside because the copied settings must not move the target. A pose copied from
        // frame 0 with 30 frames and pasted onto one at 90 with 45 leaves the target at 90 with
        // 45.
        const int start = target->frameStart(), duration = target->duration();
        const bool wasSelected = target->isSelected(), wasActive = target->isActive();
        // The settings come over, the objects stay: the scrap's element caches name objects of the track it came
        // from, and taking them would leave the target animating nothing of its own.
        if (target->isTransition())
            static_cast<AnimTransition*>(target)->copyParametersFrom(static_cast<const AnimTransition&>(source));
        else
            static_cast<AnimPose*>(target)->copyParametersFrom(static_cast<const AnimPose&>(source));
        target->setModified(true);
        target->setFrames(start, duration);
        target->setSelected(wasSelected);
        target->setActive(wasActive);
    }
    // Catches unequal counts, which the loop passes over in silence: three items onto two segments
    // paste twice and then give the message.
    if (selected.count() != static_cast<int>(items.size())) tell();
    manager_.reevaluateTracks();
    if (hooks_.syncSelection) hooks_.syncSelection(false);
    refresh();
    return pasted;
}

// Gives -1 when there are no tracks at all. addPose() tests for that, and addTransition() relies
// on the manager returning no track for it.
int VellMultiTrackControl::chosenRow() const {
    const int selected = manager_.firstSelectedTrackIndex();
    return selected >= 0 ? selected : manager_.trackCount() - 1;
}

void VellMultiTrackControl::addPose(PoseUndo undo) {
    // Inside the timeline panel its own placement rules hold.
    if (ruler_ != nullptr && parent() != nullptr) {
        // The manager asks for a pose inside an edit of its own, which records the step when it records one.
        parent()->sendCommand(kAddPoseCommand, undo == PoseUndo::AllTracks ? kPoseWithUndo : kPoseInsideEdit,
                              ovEvent::kOther);
        return;
    }
    const int row = chosenRow();
    if (row < 0) return;
    // The current time can lie between two frames; the pose starts on the whole frame before it,
    // so 41.7 gives 41.
    const int start = static_cast<int>(std::trunc(manager_.currentFrame()));
    // A negative result means that the manager refused the place, and only then is the user told.
    if (manager_.insertPose(row, start, manager_.newPoseEnd(start), -1, true) < 0)
        ovAlert(nullptr, "\rYou cannot place a pose here.", "OK", nullptr, nullptr, 0, nullptr);
}

// The result is 0 whether or not a row holds the segment, so it does not tell whether an editor
// opened.
int VellMultiTrackControl::editSegmentLabel(AnimTrackSegment* segment) {
    for (VellTrackControl* row : rows_)
        if (VellTrackSegmentControl* control = row->controlOfSegment(segment)) {
            control->editLabel();
            return 0;
        }
    return 0;
}

void VellMultiTrackControl::commitSegmentLabels() {
    // Only an open editor holds an edit: a closed one may still show a description changed since by an undo or a
    // paste, which must not be written back.
    for (VellTrackControl* row : rows_)
        for (int i = 0; i < row->segmentCount(); ++i)
            if (VellTrackSegmentControl* control = row->segmentControl(i); control && control->isLabelEditorOpen())
                control->commitLabelEdit();
}

void VellMultiTrackControl::addTransition() {
    if (ruler_ != nullptr && parent() != nullptr) {
        parent()->sendCommand(kAddTransitionCommand, 1, ovEvent::kOther);
        return;
    }
    const int row = chosenRow();
    AnimTrack* track = manager_.track(row);
    if (!track) return;
    const int frame = static_cast<int>(std::trunc(manager_.currentFrame()));
    AnimTrackSegment* before = nullptr;
    AnimTrackSegment* after = nullptr;
    for (AnimTrackSegment* segment : track->segments()) {
        if (segment->isTransition()) continue;
        // before is overwritten by each later match and ends as the last pose that is over by the
        // frame, while after keeps its first match. This counts on the track holding its segments
        // in time order. With poses at 0-29 and 60-89 and frame 40, they are the first and the
        // second, and the transition fills 30-59.
        if (segment->frameEnd() < frame) before = segment;
        if (!after && segment->frameStart() >= frame) after = segment;
    }
    // Only a gap between two neighbouring poses takes a transition.
    if (!before || !after || after->frameStart() - 1 < before->frameEnd() + 1) return;
    // A transition already standing between the two poses sets their indexes two apart, so a
    // second one is not added.
    if (track->segments().indexOf(after) != track->segments().indexOf(before) + 1) return;
    manager_.insertTransition(row, before->frameEnd() + 1, after->frameStart() - 1, before);
}

int VellMultiTrackControl::clientHeight() const {
    ovRect client;
    getClientRect(client);
    return client.height();
}

int VellMultiTrackControl::firstVisibleRow() const {
    return verticalBar_ != nullptr ? verticalBar_->position() : 0;
}

int VellMultiTrackControl::rowScrollRange() const {
    return verticalBar_ != nullptr ? verticalBar_->maximum() - verticalBar_->minimum() : 0;
}

// Only the window form has anything to place. The heights and widths here fit together: a change
// to one bar's size has to be matched in the others.
void VellMultiTrackControl::layout(bool rebuildLabels) {
    if (ruler_ == nullptr) return;
    ovRect client;
    getClientRect(client);
    const int w = client.width(), h = client.height();
    ruler_->setBounds(box(196, 0, w - 207, kRulerHeight));
    header_->layout(w);
    for (int i = 0; i < 3; ++i) zoomButtons_[i]->setBounds(box(kZoomButtons[i].x, h - 16, 25, kScrollBarSize));
    // Ends at w - 16, where the vertical bar begins. The vertical bar below starts at 29 and is h
    // - 45 high, so it ends at h - 16.
    horizontalBar_->setBounds(box(275, h - 15, w - 291, kScrollBarSize));
    verticalBar_->setBounds(box(w - kScrollBarSize, kRulerHeight + kGap, kScrollBarSize, h - 45));
    layoutRows(verticalBar_->position(), rebuildLabels);
    // Comes last because the segments are laid out inside rows whose width has just been set; the
    // manager answers through setRowRanges().
    manager_.updateTimelineRanges(nullptr);
}

void VellMultiTrackControl::layoutRows(int firstRow, bool rebuildLabels) {
    if (verticalBar_ == nullptr) return;
    ovRect client;
    getClientRect(client);
    const int shown = visibleRowCount(client.height());
    const int rows = manager_.trackCount();
    // The last page stays full: with 12 tracks and room for 10, a request for row 5 gives 2. With
    // fewer tracks than room, the inner value is negative and the result is 0.
    const int first = std::max(0, std::min(firstRow, rows - shown));
    for (int i = 0; i < rows_.count(); ++i) {
        VellTrackControl* row = rows_[i];
        // Rows out of view are hidden, not deleted, so rows_ keeps matching the tracks index by
        // index. The first row in view stands at 29, the next at 49.
        if (i >= first && i < first + shown) {
            row->setBounds(box(kLabelWidth, kRowsTop + kRowHeight * (i - first),
                               client.width() - kLabelWidth - kScrollBarSize, kRowHeight));
            if (row->isHidden()) row->show();
            row->syncSegments();
        } else if (!row->isHidden()) {
            row->hide();
        }
    }
    // Set before the names are built, because rebuildRowLabels() takes its top row from this bar.
    verticalBar_->setRangeAndPosition(0, std::max(0, rows - shown), first);
    verticalBar_->redraw();
    if (layerList_ != nullptr) {
        layerList_->setBounds(box(5, kRowsTop, kLabelWidth - 5, client.height() - 17));
        if (rebuildLabels) rebuildRowLabels();
        layerList_->setTopRow(first);
    }
    invalidate();
}

void VellMultiTrackControl::setRowRanges(AnimTrack* row, int visibleStart, int visibleEnd, int frameStart,
                                         int frameEnd) {
    for (VellTrackControl* control : rows_)
        if (row == nullptr || control->track() == row)
            control->layoutSegments(visibleStart, visibleEnd, frameStart, frameEnd);
}

void VellMultiTrackControl::moveRow(int from, int to, bool after, bool recordUndo) {
    const int tracks = manager_.trackCount();
    if (from == to || (from == to - 1 && !after)) return;
    // to may equal the number of tracks, which means behind the last one, but only without after,
    // since there is no track at that index to follow.
    if (from < 0 || from >= tracks || to < 0 || to > tracks || (after && to == tracks)) return;
    // Taking the moved track out shifts those behind it up by one. With A B C D E, moving 1 before
    // 3 makes to 2, behind 1 and place 2, which gives A C B D E; with after, place is 3 and the
    // result A C D B E.
    if (from < to) --to;
    // Inserted after this index (-1: first) among the tracks left once the moved one is out.
    const int behind = after ? to : to - 1;
    // Catches the remaining moves that change nothing, such as row 2 to behind row 1, before an
    // undo step is recorded for them.
    if (behind + 1 == from) return;
    if (recordUndo) recordTracksUndo();
    if (rows_.count() == tracks) {
        // The row goes with its track, so that the rows still match the tracks and none is made again.
        VellTrackControl* moved = rows_[from];
        rows_.removeAt(from, 1);
        rows_.insertAfter(moved, behind);
    }
    const int place = behind + 1;
    manager_.moveTrack(from, place);
    layoutRows(firstVisibleRow(), true);
}

void VellMultiTrackControl::refreshScrollRanges() {
    if (ruler_ == nullptr) return;
    const int shown = visibleRowCount(clientHeight());
    const int oldMaximum = verticalBar_->maximum();
    verticalBar_->setMaximum(std::max(0, manager_.trackCount() - shown));
    verticalBar_->setPosition(std::min(verticalBar_->position(), oldMaximum));
    verticalBar_->redraw();
    const int contentEnd = manager_.animationEndFrame();
    const int span = manager_.visibleFrameEnd() - manager_.visibleFrameStart();
    // Leaves two seconds of room after the last content, rounded: content up to 300 at 30 frames a
    // second gives 360. A view reaching further raises the limit, so the visible start stays
    // within the bar's range. With 0 to 300 visible, the bar can scroll by 60.
    const int limit = std::max(static_cast<int>(std::trunc(2 * manager_.framesPerSecond() + contentEnd + 0.5)),
                               manager_.visibleFrameEnd());
    ruler_->setContentEnd(contentEnd);
    horizontalBar_->setRangeAndPosition(0, std::max(0, limit - span), manager_.visibleFrameStart());
    horizontalBar_->redraw();
}

std::string VellMultiTrackControl::labelsKey() {
    // Each track and member by address and by name: a rename keeps the members, and the names are what shows.
    std::string key;
    const auto add = [&key](const void* member, const char* name) {
        char address[32];
        std::snprintf(address, sizeof address, "%p:", member);
        key += address;
        key += name != nullptr ? name : "";
        key += '\n';
    };
    for (VellTrackControl* row : rows_) {
        AnimTrack* track = row->track();
        if (track == nullptr) continue;
        add(track, track->name());
        SceneMember* node = track->trackNodeMember();
        add(node, node != nullptr ? node->name() : nullptr);
        DynArray<SceneMember*> members;
        // The objects are those at the current time, so moving the time marker into another pose
        // can change the key and have the names built again.
        row->objectsAtTime(members, manager_.currentFrame());
        for (SceneMember* member : members) add(member, member != nullptr ? member->name() : nullptr);
        key += '\n';
    }
    return key;
}

void VellMultiTrackControl::rebuildRowLabels() {
    if (layerList_ == nullptr || applyingListOrder_) return;
    // An open name editor goes with its row, so its text is stored before the rows are removed.
    layerList_->commitNameEdits();
    layerList_->removeAllRows();
    SceneX* scene = manager_.currentScene();
    if (scene != nullptr) {
        // Lasts until the end of this block, so the batch is closed before the top row is set
        // below.
        const VellLayerList::RowBatch batch(*layerList_);
        for (VellTrackControl* row : rows_) {
            AnimTrack* track = row->track();
            if (track == nullptr) continue;
            SceneMember* node = track_row_names::nameTrackAndNode(scene, track);
            if (node == nullptr) continue;
            DynArray<SceneMember*> members;
            row->objectsAtTime(members, manager_.currentFrame());
            const int type = track->trackType();
            layerList_->addTrackRows(node, members, true, type == AnimTrack::kWarpTrack,
                                     type == AnimTrack::kObjectTrack || type == AnimTrack::kWarpTrack,
                                     type == AnimTrack::kObjectTrack, VellLayer::kTrackRow);
            // The camera's row stays first.
            if (type == AnimTrack::kCameraTrack)
                layerList_->topRowAt(layerList_->countRows(false) - 1)->setDraggable(false);
        }
    }
    layerList_->setTopRow(firstVisibleRow());
    layerList_->invalidate();
    // Taken after the rows are built, because naming the track and its node can change what the
    // key records. An earlier key would differ at the next sync and cause another rebuild.
    shownLabels_ = labelsKey();
}

void VellMultiTrackControl::removeAllLabels() {
    if (layerList_ == nullptr) return;
    layerList_->removeAllRows();
    // An empty key differs from that of any row with a track, so the next syncRows() builds the
    // names even if nothing else has changed.
    shownLabels_.clear();
}

void VellMultiTrackControl::onLayerListCommand(int value) {
    switch (value) {
    case VellLayerList::kOrderChanged: {
        // The rows' order and nesting become the tracks' and the scene's object order. The names stay as dropped
        // until every track has moved: built again after the first move, they would show the tracks' order half
        // way and drop the rows the walk is reading.
        applyingListOrder_ = true;
        // Each moveRow() reached from here ends in layoutRows(), which asks for new names; the
        // flag makes rebuildRowLabels() return at once.
        layerList_->applyRowOrderToTracks();
        applyingListOrder_ = false;
        DynArray<VellLayer*> rows;
        layerList_->collectAllRows(rows);
        DynArray<Object*> run;
        for (VellLayer* row : rows)
            if (SceneMember* member = row->member(); member != nullptr && member->kindCode() == kMemberObject)
                run.append(static_cast<Object*>(member));
        if (SceneX* scene = manager_.currentScene()) scene->placeObjectRun(run, nullptr, false);
        // The flag has to be off again by now, or this call could not rebuild names that differ
        // after the move.
        syncRows();
        layerList_->refreshAllRows();
        break;
    }
    case VellLayerList::kExpansionChanged: layerList_->layoutRows(); break;
    default:
        if (hooks_.syncSelection) hooks_.syncSelection(true);
        // The time is set to the frame it already has, so the marker stays where it is.
        manager_.setCurrentTime(manager_.currentFrame(), true, 0, true);
        redrawRows();
        break;
    }
    layerList_->invalidate();
}

void VellMultiTrackControl::snapRulerDrag(int target) {
    if (ruler_ == nullptr || target == ovTimeline::kNoTarget) return;
    const bool marker = target == ovTimeline::kCurrentMarker;
    const int value = marker ? ruler_->currentFrame()
                             : (target == ovTimeline::kWorkStartMarker ? ruler_->workStart() : ruler_->workEnd());
    // The time marker does not snap to itself; the work markers also snap to the time.
    manager_.buildSnapFrames(ruler_->currentFrame(), !marker, false, nullptr);
    const int snapped = manager_.snapFrame(value);
    // Equal also when no snap frame pulled the marker; the ruler then needs no redraw.
    if (snapped == value) return;
    if (marker)
        ruler_->setCurrentFrame(snapped);
    else if (target == ovTimeline::kWorkStartMarker)
        ruler_->setWorkStart(snapped);
    else
        ruler_->setWorkEnd(snapped);
    ruler_->redraw();
}

bool VellMultiTrackControl::onCommand(ovEvent& event) {
    if (event.commandId == kRuler) {
        // The high bit of GetKeyState() says that the key is down. The snap comes before the
        // command is passed to the parent, so the panel reads the snapped frame.
        if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) snapRulerDrag(ruler_->dragTarget());
        if (event.value == 1) invalidate();
    } else if (event.commandId == kLayerList && layerList_ != nullptr) {
        onLayerListCommand(event.value);
    }
    // Commands handled above go on to the panel as well, since this control does only its own
    // share of the work.
    return parent() != nullptr ? parent()->onCommand(event) : true;
}

bool VellMultiTrackControl::onKeyDown(ovEvent& event) {
    int segmentIndex = -1;
    const int row = manager_.firstRowWithSelectedSegment(&segmentIndex);
    // With Control held, none of the keys below is taken here, and the key goes on to the frame
    // window.
    if (!event.control) {
        switch (event.key) {
        case kBackspaceKey:
        case kDeleteKey: {
            recordTracksUndo();
            manager_.deleteSelectedSegments(true);
            manager_.reevaluateTracks();
            selectionChanged();
            return true;
        }
        case kEnterKey:
            // With no segment selected, row is -1 and trackControl() gives null, so Enter opens
            // nothing but still counts as handled.
            if (VellTrackControl* r = trackControl(row))
                if (VellTrackSegmentControl* control = r->segmentControl(segmentIndex)) control->openLabelEditor();
            return true;
        case kLeftKey:
            if (row >= 0) manager_.selectPreviousSegment(row, event.shift);
            selectionChanged();
            return true;
        case kRightKey:
            if (row >= 0) manager_.selectNextSegment(row, event.shift);
            selectionChanged();
            return true;
        default: break;
        }
    }
    // A set hook takes every key left over, and the key then counts as handled whatever the hook
    // does with it. The window's own handling runs only without a hook.
    if (hooks_.frameKeyDown) {
        hooks_.frameKeyDown(event);
        return true;
    }
    return ovWindow::onKeyDown(event);
}

// A click on the empty track area clears the objects, the tracks (-1 chooses none) and the
// timeline's segments. selectionChanged() follows once, after all three, so that no half-cleared
// selection is shown.
bool VellMultiTrackControl::onMouseUp(ovEvent&) {
    if (ruler_ == nullptr) return true;
    deselectAllObjects();
    manager_.selectTrackControl(-1, false, true);
    manager_.clearTimelineSelection();
    selectionChanged();
    return true;
}

bool VellMultiTrackControl::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    // Drawn off screen and copied in one go, so that the background does not flicker under the
    // strip.
    ovOffscreenDevice device(this);
    paintBackground(device);
    if (ruler_ != nullptr) {
        ovRect client;
        getClientRect(client);
        ovFillRect(device, ovRect(0, 0, client.width(), kRowsTop), ovColorRef(ovColor(kStripPreset)));
    }
    device.copyTo(&paint);
    return false;
}

bool VellMultiTrackControl::onSize(ovEvent&) {
    // A new size changes no names, so they are placed again but not rebuilt.
    layout(false);
    return true;
}

bool VellMultiTrackControl::onWheel(float dx, float dy) {
    // The two bars are made together, so this test covers the vertical one below too.
    if (horizontalBar_ == nullptr) return false;
    if (dx != 0) {
        horizontalBar_->stepBy(static_cast<int>(dx));
        // The owner is told with the same notification as for a moved thumb, so the wheel needs no
        // scrolling code of its own.
        horizontalBar_->notifyOwner(horizontalBar_->position(), ovEvent::kThumbPosition);
    }
    if (dy != 0) {
        verticalBar_->stepBy(static_cast<int>(dy));
        verticalBar_->notifyOwner(verticalBar_->position(), ovEvent::kThumbPosition);
    }
    return true;
}
