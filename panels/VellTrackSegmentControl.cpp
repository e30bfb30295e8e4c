// VellTrackSegmentControl: one pose or transition of a timeline row, its drawing, its drags and its label editor.
#include "panels/VellTrackSegmentControl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "foundation/BusyCursor.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellTrackControl.h"
#include "scene/WarpInstance.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTickSource.h"

namespace {

// One clock and one phase serve every bar, so the hatch frames of all selected bars move in step.
// The phase changes only in advanceHatchPhase; drawing just reads it.
constexpr unsigned kHatchStepMs = 50;
int hatchPhase_ = 0;
unsigned lastHatchTick_ = 0;

constexpr unsigned rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

// The colours of the bars by track type (object, camera, light, warp), poses first. The light colours are our own
// choice: sand, set apart from the other three kinds.
constexpr VellTrackSegmentControl::Colours kPoseColours[4] = {
    {rgb(96, 113, 145), rgb(202, 214, 236), rgb(63, 74, 95)},
    {rgb(117, 145, 110), rgb(202, 214, 236), rgb(63, 74, 95)},
    {rgb(150, 140, 96), rgb(222, 214, 186), rgb(96, 90, 60)},
    {rgb(120, 88, 132), rgb(207, 185, 216), rgb(78, 58, 87)},
};
constexpr VellTrackSegmentControl::Colours kTransitionColours[4] = {
    {rgb(159, 169, 194), rgb(213, 220, 236), rgb(118, 125, 143)},
    {rgb(158, 186, 153), rgb(213, 220, 236), rgb(118, 125, 143)},
    {rgb(150, 140, 96), rgb(222, 214, 186), rgb(96, 90, 60)},
    {rgb(169, 145, 177), rgb(211, 195, 216), rgb(126, 108, 131)},
};
constexpr COLORREF kPrimaryFrame = RGB(255, 0, 0);
constexpr COLORREF kSelectedFrame = RGB(0, 168, 47);
constexpr COLORREF kGrey4 = RGB(187, 187, 187);
constexpr COLORREF kGrey6 = RGB(153, 153, 153);
constexpr COLORREF kGrey8 = RGB(119, 119, 119);
constexpr COLORREF kWarpMarker = RGB(255, 255, 0);
constexpr COLORREF kWarpShade = RGB(92, 92, 92);

// The previous pen is selected back before the new one is deleted, because GDI must not delete a
// pen still in use by a device context. LineTo leaves out the end point itself.
void line(HDC dc, COLORREF colour, int width, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Outline only: the null brush leaves the inside as drawn. It is a stock object, so only the pen
// is deleted, after both old objects are back in the device context.
void ellipse(HDC dc, COLORREF colour, const RECT& box) {
    HPEN pen = CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The "no" sign over a copy that cannot land: a shaded circle and slash, then a light one a pixel up and left.
void drawNoSign(HDC dc, const ovRect& r, bool pose) {
    const int cx = r.left() + r.width() / 2, cy = r.top() + r.height() / 2;
    RECT box = {cx - 5, cy - 4, cx + 5, cy + 6};
    ellipse(dc, pose ? kGrey8 : kGrey6, box);
    line(dc, pose ? kGrey8 : kGrey6, 2, cx - 3, cy + 5, cx + 2, cy - 2);
    OffsetRect(&box, -1, -1);
    ellipse(dc, pose ? kGrey4 : kGrey8, box);
    line(dc, pose ? kGrey4 : kGrey8, 2, cx - 4, cy + 3, cx + 1, cy - 4);
}

// Marks the warp's target frame in the lower half of the bar, when that frame lies within the
// segment, both ends included. A duration of zero or less returns first, which keeps the division
// below valid.
void drawWarpMarker(HDC dc, const ovRect& r, const AnimTrackSegment& segment, const WarpInstance* warp) {
    if (warp == nullptr || segment.duration() <= 0) return;
    const int frame = static_cast<int>(warp->targetFrame);
    if (frame < segment.frameStart() || frame > segment.frameEnd()) return;
    // The offset is computed in floating point and cut to a pixel at the end. With a bar 200
    // pixels wide, a duration of 50, a start of 10 and a target of 35, it is 200 / 50 * 25 = 100.
    const int d =
        static_cast<int>(static_cast<double>(r.width()) / segment.duration() * (frame - segment.frameStart()));
    const int middle = r.top() + r.height() / 2;
    line(dc, kWarpMarker, 1, r.left() + d, r.bottom(), r.left() + d, middle);
    line(dc, kWarpShade, 1, r.left() + d + 1, r.bottom(), r.left() + d + 1, middle + 1);
}

} // namespace

// Whether this is a pose is settled here once, from the segment. The drag span starts as the
// segment's own frames and differs from them only while a copy is dragged.
VellTrackSegmentControl::VellTrackSegmentControl(const ovRect& bounds, VellTrackControl* row, AnimTrackSegment* segment)
    : segment_(segment), bounds_(bounds), isPose_(!segment->isTransition()), row_(row) {
    dragStart_ = segment_->frameStart();
    dragEnd_ = segment_->frameEnd();
}

// The row is told first, while the label editor pointer still shows whether one was made, so the
// row can keep its count of editors right. The row must therefore outlive its bars.
VellTrackSegmentControl::~VellTrackSegmentControl() {
    row_->segmentControlGone(this, labelEditor_ != nullptr);
    delete labelEditor_;
}

// The start edge is tested first, so where a narrow bar's two edges would overlap, the press
// counts as the start edge.
VellTrackSegmentControl::Zone VellTrackSegmentControl::zoneAt(int x, int width) {
    const int e = edgeWidth(width);
    if (x < e) return kStartEdge;
    if (x < width - e) return kWhole;
    return kEndEdge;
}

// With Alt, the half of the selection in which the pressed edge lies decides which edge is
// dragged. For a selection from 100 to 200 the middle is 150: a segment from 160 to 180 gives the
// end edge on both sides, one from 110 to 130 the start edge on both, and one from 140 to 160
// keeps its own edges.
VellTrackSegmentControl::Zone VellTrackSegmentControl::altZoneAt(int x, int width, int start, int end,
                                                                 int selectionFirst, int selectionLast) {
    const int mid = static_cast<int>((selectionLast - selectionFirst) * 0.5 + selectionFirst);
    const int e = edgeWidth(width);
    if (x < e) return start < mid ? kStartEdge : kEndEdge;
    if (x < width - e) return kWhole;
    return end < mid ? kStartEdge : kEndEdge;
}

VellTrackSegmentControl::Colours VellTrackSegmentControl::coloursOf(int trackType, bool pose) {
    // The clamp keeps the index inside the four-entry tables: a type below 0 takes the first
    // colours and one above 3 the last.
    const int type = std::clamp(trackType, 0, 3);
    return pose ? kPoseColours[type] : kTransitionColours[type];
}

// Answers true only when the phase moved, which takes more than 50 ms since the last step. The
// unsigned difference stays right when the tick counter wraps around to zero.
bool VellTrackSegmentControl::advanceHatchPhase(unsigned now) {
    if (now - lastHatchTick_ <= kHatchStepMs) return false;
    lastHatchTick_ = now;
    // The remainder keeps the sign of its left side, so the phase runs from 0 down to -32766 and
    // then returns to 0.
    hatchPhase_ = (hatchPhase_ - 1) % 32767;
    return true;
}

int VellTrackSegmentControl::hatchPhase() {
    return hatchPhase_;
}

// The result is left empty when there is no text, when the buffer has no room for the dots, or
// when not even the dots fit. The first byte is written before size is looked at, so out must hold
// at least one character.
void VellTrackSegmentControl::fitLabel(ovDevice& device, const char* text, int width, char* out, int size) {
    out[0] = 0;
    if (text == nullptr || *text == 0 || size < 4) return;
    std::string label(text);
    if (device.textWidth(label.c_str()) <= width) {
        std::snprintf(out, size, "%s", label.c_str());
        return;
    }
    // Shortened from its end until the rest with the dots fits; the dots alone when no character does.
    while (!label.empty()) {
        label.pop_back();
        if (device.textWidth((label + "...").c_str()) <= width) break;
    }
    // This also covers bars so narrow that the caller's width is negative: nothing is written and
    // the bar stays without a label.
    if (label.empty() && device.textWidth("...") > width) return;
    std::snprintf(out, size, "%s...", label.c_str());
}

// Paints in layers, each over the one before: fill, bevel, refusal sign, selection frame, label
// and warp marker. The caller decides through withRefusal whether the sign may appear at all.
void VellTrackSegmentControl::drawSegment(ovDevice& device, const ovRect& r, int trackType, bool withRefusal) const {
    // A bar that lies wholly left of the row has nothing to show.
    if (r.left() < 0 && r.right() < 0) return;
    HDC dc = device.dc();
    const Colours c = coloursOf(trackType, isPose_);
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom();
    ovFillRect(device, r, c.fill);
    // The bevel's one-pixel lines are filled as the rectangles they cover: a fill takes no pen, and a zoomed-out
    // row draws thousands of bars. A two-pixel light top and a light left edge, a dark right edge and a two-pixel
    // dark bottom.
    ovFillRect(device, ovRect(L, T, R, T + 2), c.highlight);
    ovFillRect(device, ovRect(L, T + 2, L + 1, B), c.highlight);
    ovFillRect(device, ovRect(R - 1, T, R, B), c.shadow);
    // A bar of no width is left out here, as its left side plus one would lie beyond its right
    // side.
    if (R != L) ovFillRect(device, ovRect(L + 1, B - 2, R, B), c.shadow);
    if (withRefusal && refusedDrop_) drawNoSign(dc, r, isPose_);
    if (segment_->isSelected()) {
        // White hatch over red (the segment the panels edit) or green, its origin moving with the phase.
        SetBkColor(dc, segment_->isActive() ? kPrimaryFrame : kSelectedFrame);
        // In opaque mode the gaps between the hatch lines are filled with the background colour
        // set above; in transparent mode the red or green would not appear.
        const int previousMode = SetBkMode(dc, OPAQUE);
        // The origin is tied to the bar's corner, so the pattern travels with the bar. As the
        // phase falls by one, the hatch shifts up by one pixel.
        SetBrushOrgEx(dc, L, T + hatchPhase_, nullptr);
        HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(255, 255, 255));
        const RECT frame = {L, T, R, B};
        FrameRect(dc, &frame, hatch);
        DeleteObject(hatch);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        SetBkMode(dc, previousMode);
    }
    char label[300];
    // The width given is that of the text box below: 8 pixels are kept free on the left and 5 on
    // the right, so a bar of 100 leaves 87 for the label.
    fitLabel(device, segment_->description(), R - 5 - (L + 8), label, sizeof label);
    if (label[0] != 0) {
        RECT box = {L + 8, T + 3, R - 5, B};
        SetTextColor(dc, RGB(0, 0, 0));
        const int previousMode = SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, label, -1, &box, DT_LEFT | DT_WORDBREAK);
        SetBkMode(dc, previousMode);
    }
    // The row's track can have been detached, so it is tested before its warp is asked for.
    if (trackType == AnimTrack::kWarpTrack && row_->track() != nullptr)
        drawWarpMarker(dc, r, *segment_, row_->track()->warp());
}

// The bar has no window to invalidate, so the row redraws the part it covers.
void VellTrackSegmentControl::refresh() {
    row_->redrawSegmentControl(*this);
}

// Turns an x within the bar into one within the row. Outside a drag, or when the pointer cannot be
// read, it adds the bar's left side: a bar at 120 and an x of 7 give 127.
int VellTrackSegmentControl::rowX(int x) const {
    // The control moves under the pointer while it is dragged, so an event's x, taken against where the control
    // stood when the event was made, is not trusted: the pointer is read against the row, which stays put.
    POINT pointer{};
    if (isDragging() && row_->nativeHandle() != nullptr && GetCursorPos(&pointer) &&
        ScreenToClient(row_->nativeHandle(), &pointer))
        return pointer.x;
    ovRect bounds;
    getBounds(bounds);
    return bounds.left() + x;
}

// Must run before the change it covers, so that the state recorded is the one to go back to. A
// press clears the flag, which makes all the moves of one drag a single undo step.
void VellTrackSegmentControl::recordUndoOnce() {
    if (undoRecorded_) return;
    undoRecorded_ = true;
    row_->area()->recordTracksUndo();
}

// Sets up what moveTo and release work from: the zone, the modifier keys, and the frames and
// position at the press. The zone is cleared early, so each early return leaves no drag begun and
// the coming moves only set the cursor.
bool VellTrackSegmentControl::onMouseDown(ovEvent& event) {
    VellMultiTrackControl* area = row_->area();
    if (area == nullptr || row_->track() == nullptr) return true;
    ovSetFocus(row_);
    shiftAtPress_ = event.shift, altAtPress_ = event.alt, ctrlAtPress_ = event.control;
    zone_ = kNoZone;
    if (!row_->isEditable()) {
        MessageBeep(0);
        return true;
    }
    VellTrackManager& m = area->manager();
    const int row = m.trackControlOfSegment(segment_);
    if (row < 0) return true;
    // A press begins a drag: a label being edited anywhere is kept first.
    m.commitSegmentLabels();
    // Ctrl selects the row's track instead of the segment, and returns before a zone is set, so it
    // never starts a drag.
    if (ctrlAtPress_) {
        m.selectTrackControl(row, shiftAtPress_, true);
        m.selectObjectsOfSelectedTracks(nullptr);
        area->selectionChanged();
        return true;
    }
    // Kept from before the click changes the selection; release needs it to tell whether Shift
    // adds this segment or takes it out.
    wasSelected_ = segment_->isSelected();
    m.buildSnapFrames(static_cast<int>(std::trunc(m.currentFrame())), true, wasSelected_, segment_);
    ovRect client;
    getClientRect(client);
    const int width = client.width();
    if (altAtPress_) {
        // Finds the frames spanned by the selected runs of all rows, which altZoneAt splits in the
        // middle. The start values lose to any real run, and a last still at -1 means no run was
        // found, so the segment's own frames are used.
        int first = 100000, last = -1;
        for (int r = 0; r < m.trackCount(); ++r) {
            int a = 0, b = 0;
            if (r != row && !m.rowHasSelection(r)) continue;
            if (!m.selectedRun(r, &a, &b)) continue;
            first = std::min(first, m.track(r)->segment(a)->frameStart());
            last = std::max(last, m.track(r)->segment(b)->frameEnd());
        }
        if (last < 0) first = segment_->frameStart(), last = segment_->frameEnd();
        zone_ = altZoneAt(event.position.x(), width, segment_->frameStart(), segment_->frameEnd(), first, last);
    } else {
        zone_ = zoneAt(event.position.x(), width);
    }
    // A pose's edge drags its pose neighbour along unless Shift asks it to leave a gap.
    const AnimTrackSegment* before = row_->track()->segment(row_->track()->segments().indexOf(segment_) - 1);
    neighbourEdge_ = !(isPose_ && before != nullptr && !before->isTransition() && shiftAtPress_);
    pressX_ = event.position.x();
    // The press is kept in row coordinates because the bar moves during the drag, while the row
    // stays still.
    pressRowX_ = rowX(pressX_);
    pressStart_ = dragStart_ = segment_->frameStart();
    pressEnd_ = dragEnd_ = segment_->frameEnd();
    moved_ = undoRecorded_ = false;
    // Fixed at the press: letting go of Alt during the drag does not turn a copy into a move.
    movingCopy_ = zone_ == kWhole && altAtPress_;
    refusedDrop_ = false;
    row_->captureMouse();
    return true;
}

// Applies the pointer's present position to the drag. An edge or a plain move changes the track at
// once, while an Alt drag changes only the drag span until release. The row's area must exist.
void VellTrackSegmentControl::moveTo(int x, bool shiftNow) {
    VellMultiTrackControl* area = row_->area();
    VellTrackManager& m = area->manager();
    const int pressFrame = row_->frameAtX(pressRowX_);
    const int frame = row_->frameAtX(rowX(x));
    // Until the pointer reaches another frame the press remains a click. Once the drag has moved,
    // the press frame is handled like any other, so the segment can be dragged back to where it
    // began.
    if (!moved_ && frame == pressFrame) return;
    recordUndoOnce();
    moved_ = true;
    if (zone_ == kStartEdge || zone_ == kEndEdge) {
        VellTrackManager::EdgeDrag drag;
        drag.target.fromPointer = true;
        // The frames 5 pixels to either side of the pointer are handed over as its reach, so their
        // distance in frames depends on the zoom.
        drag.target.pointerLow = row_->frameAtX(rowX(x) - 5);
        drag.target.pointerHigh = row_->frameAtX(rowX(x) + 5);
        // The end edge is given the frame after the one under the pointer: over frame 30 the
        // target is 30 for a start edge and 31 for an end edge.
        drag.target.frame = zone_ == kStartEdge ? frame : frame + 1;
        drag.attached = neighbourEdge_;
        // Snapping follows Shift as it is now and may change during the drag, unlike the neighbour
        // setting, which was fixed at the press.
        drag.snap = shiftNow;
        if (zone_ == kStartEdge)
            m.moveSegmentStart(segment_, drag);
        else
            m.moveSegmentEnd(segment_, drag);
        setCursorResource(kResizeCursor);
        // The 3D Preview follows the edge as it goes.
        m.reevaluateTracks(m.trackControlOfSegment(segment_));
    } else if (zone_ == kWhole && movingCopy_) {
        // The offset is limited so that the copy never starts before frame 0 and keeps its length.
        // A span of 12 to 20 dragged back by 15 frames moves by -12 and becomes 0 to 8.
        const int offset = std::max(frame - pressFrame, -pressStart_);
        dragStart_ = pressStart_ + offset;
        dragEnd_ = pressEnd_ + offset;
        // Selected segments count as obstacles too. Only a transition may land inside another
        // transition; a pose may not.
        refusedDrop_ = !row_->isSpanFree(dragStart_, dragEnd_, -1, -1, true, !isPose_);
        row_->refresh();
    } else if (zone_ == kWhole) {
        // The moves below work on the selection, so an unselected segment is selected first.
        if (!segment_->isSelected()) m.selectSegmentControl(segment_, true, false);
        // Only the part of the move still to be done is asked for, measured from where the segment
        // really is. If it was pressed at 10, stands at 15 and the pointer has gone 8 frames, 8 -
        // 5 = 3 remain. An earlier step that was cut short is thus made up for.
        const int want = frame - pressFrame - (segment_->frameStart() - pressStart_);
        int rows = 0;
        for (int r = 0; r < m.trackCount(); ++r) rows += m.rowHasSelection(r) && m.selectedRun(r, nullptr, nullptr);
        if (want != 0) {
            if (rows > 1)
                m.moveSelectedRunsTogether(want);
            else
                m.moveSelectedRun(segment_, want);
        }
        dragStart_ = segment_->frameStart();
        dragEnd_ = segment_->frameEnd();
    }
    area->refresh();
}

// During a drag the move goes to moveTo; otherwise it only sets the cursor, showing the resize
// shape over the edges of a row that can be edited.
bool VellTrackSegmentControl::onMouseMove(ovEvent& event) {
    if (row_->area() == nullptr || row_->track() == nullptr) return true;
    if (zone_ != kNoZone) {
        moveTo(event.position.x(), event.shift);
        return true;
    }
    ovRect client;
    getClientRect(client);
    const int e = edgeWidth(client.width());
    const bool overEdge = event.position.x() < e || event.position.x() >= client.width() - e;
    setCursorResource(row_->isEditable() && overEdge ? kResizeCursor : -1);
    return true;
}

// Ends the drag or click from the state the moves left, without reading the pointer again. The
// zone is kept in a local and cleared first, so a call to endDragWhereItWas from here on does
// nothing.
void VellTrackSegmentControl::release() {
    VellMultiTrackControl* area = row_->area();
    VellTrackManager& m = area->manager();
    row_->releaseMouse();
    const Zone zone = zone_;
    zone_ = kNoZone;
    setCursorResource(-1);
    if (moved_ && movingCopy_) {
        movingCopy_ = false;
        const bool refused = refusedDrop_;
        refusedDrop_ = false;
        // A refused copy changes nothing in the track. Either way the drag span then returns to
        // the segment's frames, so the bar no longer stands for a copy.
        if (!refused) {
            VellTrackManager::DraggedRange range;
            range.initialStart = pressStart_, range.initialEnd = pressEnd_;
            range.endedStart = dragStart_, range.endedEnd = dragEnd_;
            m.reinsertDraggedSegment(segment_, range, true);
        }
        dragStart_ = segment_->frameStart(), dragEnd_ = segment_->frameEnd();
    }
    movingCopy_ = refusedDrop_ = false;
    if (!moved_ && zone == kWhole) {
        // A click selects; Shift adds to the selection, or takes a selected segment out of it.
        const bool select = !(wasSelected_ && shiftAtPress_);
        m.selectSegmentControl(segment_, select, shiftAtPress_);
        // The timeline goes to the segment's start only when the click left it selected and
        // active, not when Shift took it out.
        if (segment_->isSelected() && segment_->isActive()) area->setTime(segment_->frameStart());
    }
    if (moved_) {
        // A move can leave a selected transition at a row's end, where it joins nothing: it goes back between
        // poses. Then every row is in start order again.
        if (zone == kWhole) row_->moveEndTransitionsInward();
        // All rows are sorted, not just this one, because a move can carry the selected runs of
        // several rows.
        for (int r = 0; r < area->rowCount(); ++r) area->trackControl(r)->sortSegmentControls();
        m.reevaluateTracks();
        m.setCurrentTime(-1.0, true);
    }
    moved_ = false;
    area->selectionChanged();
    area->refresh();
}

// Finishes the drag with the last position handled: what was moved stays moved, and a copy that
// can land is put in. It does not restore the frames from before the press.
void VellTrackSegmentControl::endDragWhereItWas() {
    if (zone_ != kNoZone) release();
}

bool VellTrackSegmentControl::onMouseUp(ovEvent& event) {
    if (row_->area() == nullptr) return true;
    // No zone means that the press began no drag, as with Ctrl or a locked row, so only the mouse
    // is given back.
    if (zone_ == kNoZone) {
        row_->releaseMouse();
        return true;
    }
    // The release position is applied first, since the pointer may have moved after the last move
    // event.
    moveTo(event.position.x(), event.shift);
    release();
    return true;
}

bool VellTrackSegmentControl::onKeyDown(ovEvent& event) {
    if (event.key == VK_ESCAPE && zone_ != kNoZone) {
        endDragWhereItWas();
        return true;
    }
    return row_->onKeyDown(event);
}

// Does nothing for a bar whose editor was never made. The editor is at least 10 pixels wide: a bar
// 30 wide at 100 gets 105 to 125, one 12 wide gets 105 to 115.
void VellTrackSegmentControl::placeLabelEditor() {
    if (labelEditor_ == nullptr) return;
    ovRect bounds;
    getBounds(bounds);
    // Over the bar, in the row: the editor is a native window, which a bar without one cannot hold.
    labelEditor_->setBounds(ovRect(bounds.left() + 5, bounds.top(),
                                   bounds.left() + 5 + std::max(10, bounds.width() - 10), bounds.top() + 16));
}

void VellTrackSegmentControl::openLabelEditor() {
    // Made on first use: a zoomed-out timeline holds thousands of bars and few are ever relabelled.
    if (labelEditor_ == nullptr) {
        labelEditor_ = new ovEditField(ovRect(0, 0, 100, 18), row_, kLabelEditor, {.emptyAllowed = true});
        row_->labelEditorMade();
    }
    placeLabelEditor();
    // The editor is kept and used again, so its text is loaded from the segment at each opening.
    labelEditor_->setText(segment_->description());
    labelEditor_->show();
    labelEditor_->takeFocus();
    labelEditor_->refresh();
}

bool VellTrackSegmentControl::isLabelEditorOpen() const {
    return labelEditor_ != nullptr && !labelEditor_->isHidden();
}

bool VellTrackSegmentControl::onDoubleClick(ovEvent&) {
    // The drag begun by a press is dropped without going through release, so it neither selects
    // the segment nor moves the time.
    zone_ = kNoZone;
    row_->releaseMouse();
    editLabel();
    return true;
}

void VellTrackSegmentControl::editLabel() {
    VellMultiTrackControl* area = row_->area();
    if (area == nullptr) return;
    if (!row_->isEditable()) {
        MessageBeep(0);
        return;
    }
    area->manager().clearTimelineSelection();
    area->selectionChanged();
    openLabelEditor();
}

// Takes the editor's text into the segment and closes the editor; the editor itself stays for the
// next use. At most 255 characters are read.
void VellTrackSegmentControl::commitLabelEdit() {
    if (labelEditor_ == nullptr) return;
    char text[256] = {};
    labelEditor_->getText(text, sizeof text);
    // An unchanged text records no undo step. When it did change, the flag is cleared right after
    // recording, so the next edit gets a step of its own.
    if (std::strcmp(text, segment_->description()) != 0) {
        recordUndoOnce();
        undoRecorded_ = false;
        segment_->setDescription(text);
    }
    labelEditor_->setText(segment_->description());
    if (!labelEditor_->isHidden()) labelEditor_->hide();
    refresh();
}

bool VellTrackSegmentControl::onCommand(ovEvent& event) {
    if (event.commandId != kLabelEditor) return false;
    commitLabelEdit();
    // Hiding the editor leaves the keyboard without a target in the row, so the focus goes to the
    // row, which passes keys on to its bars.
    ovSetFocus(row_);
    return false;
}
