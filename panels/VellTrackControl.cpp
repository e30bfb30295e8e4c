// VellTrackControl: one row of the animation timeline, showing one track as a strip of segment controls.
#include "panels/VellTrackControl.h"

#include <cmath>
#include <unordered_map>

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellTrackSegmentControl.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "scene/WarpInstance.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovTickSource.h"

namespace {

constexpr COLORREF kDarkLine = RGB(100, 100, 100);
constexpr COLORREF kNormalFill = RGB(204, 204, 204);
constexpr COLORREF kNormalLight = RGB(220, 220, 220);
constexpr COLORREF kSelectedFill = RGB(192, 167, 167);
constexpr COLORREF kSelectedLight = RGB(128, 128, 128);
constexpr COLORREF kHatchLines = RGB(255, 200, 200);
constexpr COLORREF kHatchGround = RGB(180, 180, 180);

void line(HDC dc, COLORREF colour, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

VellTrackControl::VellTrackControl(AnimTrack* track)
    : ovControl(ovRect(0, 0, 0, 0), nullptr, "Track", 1), track_(track) {}

VellTrackControl::VellTrackControl(const ovRect& bounds, VellMultiTrackControl* area, AnimTrack* track)
    : ovControl(bounds, area, "Track", 1), track_(track), area_(area) {
    create();
}

VellTrackControl::~VellTrackControl() {
    clearSegments();
}

void VellTrackControl::clearSegments() {
    while (!segments_.isEmpty()) {
        delete segments_[segments_.count() - 1];
        segments_.removeAt(segments_.count() - 1, 1);
    }
}

namespace {

// Frames to a row's pixels: what every bar of the row shares is worked out once, so that a row placing thousands of
// bars does only each bar's own arithmetic, in the same order of operations.
class SpanMapping {
public:
    SpanMapping(int width, int height, int visibleStart, int visibleEnd, int frameStart, int frameEnd)
        : F_(frameEnd - frameStart), inside_(width - 2), height_(height), visibleStart_(visibleStart) {
        const double V = visibleEnd - visibleStart;
        // An empty range or a row without inside draws nothing.
        empty_ = F_ == 0 || V == 0 || width <= 4;
        k_ = empty_ ? 0 : F_ / V;
    }
    ovRect rect(int from, int to) const {
        if (empty_) return ovRect(1, 1, 1, 1);
        const int x0 = static_cast<int>(inside_ * static_cast<double>(from - visibleStart_) / F_ * k_);
        const int x1 = static_cast<int>(k_ * (inside_ * static_cast<double>(to - visibleStart_ + 1) / F_));
        return ovRect(x0 + 1, 1, x0 + 1 + (x1 - x0), 1 + height_ - 2);
    }

private:
    double F_, k_ = 0;
    int inside_, height_, visibleStart_;
    bool empty_ = true;
};

} // namespace

ovRect VellTrackControl::frameSpanRect(int width, int height, int from, int to, int visibleStart, int visibleEnd,
                                       int frameStart, int frameEnd) {
    return SpanMapping(width, height, visibleStart, visibleEnd, frameStart, frameEnd).rect(from, to);
}

int VellTrackControl::frameAtX(int x, int width, int visibleStart, int visibleEnd) {
    if (width <= 4 || visibleEnd == visibleStart) return visibleStart;
    return static_cast<int>(static_cast<double>(visibleEnd - visibleStart) * (x - 2) / (width - 4) + visibleStart +
                            0.5);
}

ovRect VellTrackControl::frameSpanRect(int from, int to) const {
    ovRect client;
    getClientRect(client);
    const VellTrackManager& m = area_->manager();
    return frameSpanRect(client.width(), client.height(), from, to, m.visibleFrameStart(), m.visibleFrameEnd(),
                         m.frameStart(), m.frameEnd());
}

int VellTrackControl::frameAtX(int x) const {
    ovRect client;
    getClientRect(client);
    const VellTrackManager& m = area_->manager();
    return frameAtX(x, client.width(), m.visibleFrameStart(), m.visibleFrameEnd());
}

VellTrackSegmentControl* VellTrackControl::segmentControl(int i) const {
    return i >= 0 && i < segments_.count() ? segments_[i] : nullptr;
}

VellTrackSegmentControl* VellTrackControl::controlOfSegment(const void* segment) const {
    for (VellTrackSegmentControl* control : segments_)
        if (control->segment() == segment) return control;
    return nullptr;
}

void VellTrackControl::syncSegments() {
    if (track_ == nullptr || area_ == nullptr) return;
    followTrackSegments();
    layoutSegments();
}

bool VellTrackControl::followTrackSegments() {
    const DynArray<AnimTrackSegment*>& list = track_->segments();
    const int count = segments_.count();
    bool same = count == list.count();
    for (int i = 0; same && i < count; ++i)
        same = segments_[i]->segment() == list[i] && segments_[i]->isPose() != list[i]->isTransition();
    if (!same) {
        // Controls follow their segments to their new places; only new segments get new controls, so a reorder
        // keeps every control (and a drag under way keeps its own).
        std::unordered_map<const void*, VellTrackSegmentControl*> old;
        for (VellTrackSegmentControl* control : segments_) old.emplace(control->segment(), control);
        DynArray<VellTrackSegmentControl*> controls(0, 10);
        controls.reserve(track_->segmentCount());
        for (AnimTrackSegment* segment : track_->segments()) {
            auto found = old.find(segment);
            if (found != old.end() && found->second->isPose() != segment->isTransition()) {
                controls.append(found->second);
                old.erase(found);
            } else {
                controls.append(new VellTrackSegmentControl(frameSpanRect(segment->frameStart(), segment->frameEnd()),
                                                            this, segment));
            }
        }
        for (auto& left : old) delete left.second;
        segments_ = controls;
    }
    return !same;
}

void VellTrackControl::layoutSegments() {
    if (area_ == nullptr) return;
    const VellTrackManager& m = area_->manager();
    placeSegments({m.visibleFrameStart(), m.visibleFrameEnd(), m.frameStart(), m.frameEnd()}, Redraw::EveryBar);
}

void VellTrackControl::layoutSegments(int visibleStart, int visibleEnd, int frameStart, int frameEnd) {
    if (area_ == nullptr) return;
    // The track's segments may have been replaced since the row last looked (a preset empties the track and sets
    // the time before it adds the new ones): then the bars follow the segments before they are placed. Mostly they
    // are as they were, so each bar is checked against its segment as it is placed and a zoom reads it once.
    const FrameRanges ranges{visibleStart, visibleEnd, frameStart, frameEnd};
    if (track_ == nullptr || placeSegments(ranges, Redraw::MovedBars, &track_->segments())) return;
    followTrackSegments();
    placeSegments(ranges, Redraw::EveryBar);
}

bool VellTrackControl::placeSegments(const FrameRanges& ranges, Redraw redraw,
                                     const DynArray<AnimTrackSegment*>* expected) {
    // The bars and segments are scattered over memory: the ones a few places on are fetched while these are
    // placed.
    constexpr int kFetchAhead = 8;
    const int count = segments_.count();
    if (expected != nullptr && expected->count() != count) return false;
    // The row's size is read once for all its bars: a zoom places thousands.
    ovRect client;
    getClientRect(client);
    const SpanMapping mapping(client.width(), client.height(), ranges.visibleStart, ranges.visibleEnd,
                              ranges.frameStart, ranges.frameEnd);
    bool changed = redraw == Redraw::EveryBar;
    for (int i = 0; i < count; ++i) {
        if (i + kFetchAhead < count) {
            __builtin_prefetch(segments_[i + kFetchAhead]);
            if (expected != nullptr) __builtin_prefetch((*expected)[i + kFetchAhead]);
        }
        VellTrackSegmentControl* control = segments_[i];
        const AnimTrackSegment* segment = control->segment();
        if (expected != nullptr && (segment != (*expected)[i] || control->isPose() == segment->isTransition())) {
            if (changed) refresh();
            return false;
        }
        const ovRect r = mapping.rect(segment->frameStart(), segment->frameEnd());
        ovRect old;
        control->getBounds(old);
        if (!(old == r)) {
            control->setBounds(r);
            if (labelEditors_ > 0) control->placeLabelEditor();
            changed = true;
        }
        // A transition of no frames has nothing to show or take hold of.
        const bool shown = segment->duration() > 0 && r.width() > 0;
        if (shown == control->isHidden()) {
            if (shown)
                control->show();
            else
                control->hide();
            changed = true;
        }
    }
    // The bars are drawn by the row: one redraw of the row shows every bar that moved, appeared or may have
    // changed.
    if (changed) refresh();
    return true;
}

VellTrackSegmentControl* VellTrackControl::segmentControlAt(int x, int y) const {
    if (!showsSegments()) return nullptr;
    for (int i = segments_.count() - 1; i >= 0; --i) {
        VellTrackSegmentControl* control = segments_[i];
        if (control->isHidden()) continue;
        ovRect r;
        control->getBounds(r);
        if (x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom()) return control;
    }
    return nullptr;
}

void VellTrackControl::redrawSegmentControl(const VellTrackSegmentControl& control) {
    // A row about to draw again draws the bar with the rest.
    if (needsRedraw() || nativeHandle() == nullptr || control.isHidden()) return;
    ovRect r;
    control.getBounds(r);
    RECT box;
    r.getCorners(&box);
    InvalidateRect(nativeHandle(), &box, FALSE);
}

void VellTrackControl::segmentControlGone(const VellTrackSegmentControl* control, bool hadLabelEditor) {
    if (pressed_ == control) pressed_ = nullptr;
    if (hadLabelEditor) --labelEditors_;
}

bool VellTrackControl::showsSegments() const {
    if (track_ == nullptr || area_ == nullptr) return false;
    if (track_->lockState() == AnimTrack::kLockedByTrack) return false;
    return !(area_->manager().isCompCameraLocked() && track_->trackType() == AnimTrack::kCameraTrack);
}

ovEvent VellTrackControl::eventInBar(const ovEvent& event, const VellTrackSegmentControl& control) {
    ovRect r;
    control.getBounds(r);
    ovEvent inBar = event;
    inBar.position = ovPoint(event.position.x() - r.left(), event.position.y() - r.top());
    return inBar;
}

void VellTrackControl::sortSegmentControls() {
    if (track_ == nullptr) return;
    const int count = track_->segmentCount();
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const AnimTrackSegment* a = track_->segment(i);
            const AnimTrackSegment* b = track_->segment(j);
            const bool before = b->frameStart() < a->frameStart();
            const bool sameSpan = b->frameStart() == a->frameStart() && b->frameEnd() == a->frameEnd();
            const bool inside = b->frameStart() >= a->frameStart() && b->frameStart() < a->frameEnd();
            if (before || sameSpan || inside) track_->swapSegments(i, j);
        }
    syncSegments();
}

bool VellTrackControl::selectionIsFlippable() const {
    if (track_ == nullptr) return true;
    int first = -1, last = -1;
    for (int i = 0; i < track_->segmentCount(); ++i)
        if (track_->segment(i)->isSelected()) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) return true;
    if (first == last) return false;
    return track_->segment(first)->isTransition() == track_->segment(last)->isTransition();
}

void VellTrackControl::flipSelectedSegments() {
    if (track_ == nullptr) return;
    int first = -1, last = -1;
    for (int i = 0; i < track_->segmentCount(); ++i)
        if (track_->segment(i)->isSelected()) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) return;
    track_->reverseSegments(first, last);
    sortSegmentControls();
}

namespace {

// The first position i where segments i and i + 1 are both poses; -1 when there is none.
int firstPosePair(const AnimTrack& track) {
    for (int i = 0; i + 1 < track.segmentCount(); ++i)
        if (!track.segment(i)->isTransition() && !track.segment(i + 1)->isTransition()) return i;
    return -1;
}

// The transition at `at` goes after the pose at `pose`, from the frame after that pose to the next pose's start.
void placeBetweenPoses(AnimTrack& track, int at, int pose) {
    const int to = at < pose ? pose : pose + 1;
    track.moveSegment(at, to);
    AnimTrackSegment* transition = track.segment(to);
    const int start = track.segment(to - 1)->frameEnd() + 1;
    const AnimTrackSegment* next = track.segment(to + 1);
    transition->setFrames(start, next != nullptr ? next->frameStart() - start : transition->duration());
    transition->setModified(true);
}

} // namespace

void VellTrackControl::moveEndTransitionsInward() {
    if (track_ == nullptr || track_->segmentCount() < 3) return;
    AnimTrackSegment* front = track_->segment(0);
    if (front->isSelected() && front->isTransition()) {
        const int pair = firstPosePair(*track_);
        if (pair >= 0) placeBetweenPoses(*track_, 0, pair);
    }
    const int lastIndex = track_->segmentCount() - 1;
    AnimTrackSegment* back = track_->segment(lastIndex);
    if (back->isSelected() && back->isTransition()) {
        const int pair = firstPosePair(*track_);
        if (pair >= 0) placeBetweenPoses(*track_, lastIndex, pair);
    }
    track_->spansChanged();
    syncSegments();
}

void VellTrackControl::deleteSegmentsInSpan(int a, int b) {
    if (track_ == nullptr) return;
    for (int i = track_->segmentCount() - 1; i >= 0; --i) {
        const AnimTrackSegment* segment = track_->segment(i);
        if (segment->frameStart() <= b && segment->frameEnd() >= a) track_->deleteSegment(i);
    }
    syncSegments();
}

bool VellTrackControl::isSpanFree(int a, int b, int c, int d, bool includeSelected, bool insideTransitionsFree) const {
    if (c >= 0 || d >= 0) {
        if (c < 0) {
            if (d >= 0 && d >= b) return true;
        } else if (d < 0) {
            if (a >= c) return true;
        } else if (a >= c && d >= b) {
            return true;
        }
    }
    for (int i = segments_.count() - 1; i >= 0; --i) {
        const VellTrackSegmentControl* control = segments_[i];
        const AnimTrackSegment* s = control->segment();
        if (insideTransitionsFree && s->isTransition() && !control->isMovingCopy() && a >= s->frameStart() &&
            b <= s->frameEnd())
            return true;
        if (s->isSelected() && !includeSelected) continue;
        // A copy being dragged is where it began; its drag span is the copy's, which is what is being placed.
        if (control->isMovingCopy()) continue;
        if (a <= s->frameEnd() && b >= s->frameStart()) return false;
    }
    return true;
}

bool VellTrackControl::isActive() const {
    if (track_ == nullptr) return false;
    for (AnimTrackSegment* s : track_->segments())
        if (s->isSelected()) return true;
    return track_->isSelected();
}

bool VellTrackControl::isEditable() const {
    return track_ != nullptr && track_->lockState() == AnimTrack::kOff;
}

bool VellTrackControl::onPaint(ovEvent&) {
    if (track_ == nullptr || area_ == nullptr) return false;
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    HDC dc = device.dc();
    const int W = client.width(), H = client.height();
    const bool disabled = track_->lockState() == AnimTrack::kLockedByTrack;
    const bool selectedLook = isActive() && !disabled;
    ovFrameRect(device, client, RGB(0, 0, 0));
    ovFillRect(device, ovRect(1, 1, W - 1, H - 1), selectedLook ? kSelectedFill : kNormalFill);
    line(dc, kDarkLine, 1, 0, W - 2, 0);
    const COLORREF light = selectedLook ? kSelectedLight : kNormalLight;
    line(dc, light, 2, H - 2, W - 2, H - 2);
    line(dc, light, W - 2, H - 2, W - 2, 1);
    const VellTrackManager& m = area_->manager();
    const int vs = m.visibleFrameStart(), ve = m.visibleFrameEnd();
    if (track_->trackType() == AnimTrack::kWarpTrack && track_->warp() != nullptr && ve != vs) {
        const int f = static_cast<int>(track_->warp()->targetFrame);
        if (f >= vs && f <= ve) {
            const int d = static_cast<int>(static_cast<double>(W) / (ve - vs) * (f - vs));
            line(dc, RGB(255, 255, 0), d - 1, H - 2, d - 1, H / 2 - 2);
            line(dc, RGB(92, 92, 92), d, H - 2, d, H / 2 - 1);
        }
    }
    if (disabled) {
        // The camera comes from the host composition: a hatched row that says so.
        SetBkColor(dc, kHatchGround);
        const int previousMode = SetBkMode(dc, OPAQUE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, kHatchLines);
        const RECT inside = {1, 1, W - 1, H - 1};
        FillRect(dc, &inside, hatch);
        DeleteObject(hatch);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT text = {0, 3, W, H};
        DrawTextA(dc, kDisabledCameraText, -1, &text, DT_CENTER | DT_WORDBREAK);
        SetBkMode(dc, previousMode);
    } else {
        // A copy being dragged shows where it would land, under the bars.
        for (VellTrackSegmentControl* control : segments_)
            if (control->isMovingCopy() && control->segment()->duration() > 0)
                control->drawSegment(device, frameSpanRect(control->dragStart(), control->dragEnd()),
                                     track_->trackType(), false);
    }
    if (showsSegments())
        for (VellTrackSegmentControl* control : segments_) {
            if (control->isHidden()) continue;
            ovRect r;
            control->getBounds(r);
            if (r.right() <= 0 || r.left() >= W) continue;
            control->drawSegment(device, r, track_->trackType(), true);
        }
    device.copyTo(&paint);
    return false;
}

bool VellTrackControl::onMouseDown(ovEvent& event) {
    if (area_ == nullptr || track_ == nullptr) return true;
    pressed_ = segmentControlAt(event.position.x(), event.position.y());
    if (pressed_ != nullptr) {
        ovEvent inBar = eventInBar(event, *pressed_);
        return pressed_->onMouseDown(inBar);
    }
    if (!isEditable()) {
        MessageBeep(0);
        return true;
    }
    VellTrackManager& m = area_->manager();
    int row = -1;
    for (int i = 0; i < m.trackCount(); ++i)
        if (m.track(i) == track_) row = i;
    if ((!track_->isSelected() || m.firstSelectedTrackIndex() != m.lastSelectedTrackIndex()) && !event.shift) {
        area_->deselectAllObjects();
        m.selectTrackControl(-1, false, false);
    }
    m.selectTrackControl(row, event.shift, false);
    m.selectTrackSegments(-1, false);
    if (event.alt) m.selectObjectsOfSelectedTracks(nullptr);
    area_->selectionChanged();
    area_->refresh();
    return true;
}

bool VellTrackControl::onMouseMove(ovEvent& event) {
    // A bar being dragged takes every move until its release; otherwise the bar under the pointer shows its zones.
    VellTrackSegmentControl* control = pressed_ != nullptr && pressed_->isDragging()
                                           ? pressed_
                                           : segmentControlAt(event.position.x(), event.position.y());
    if (control == nullptr) return ovControl::onMouseMove(event);
    ovEvent inBar = eventInBar(event, *control);
    return control->onMouseMove(inBar);
}

bool VellTrackControl::onMouseUp(ovEvent& event) {
    VellTrackSegmentControl* control = pressed_;
    pressed_ = nullptr;
    if (control == nullptr) return ovControl::onMouseUp(event);
    ovEvent inBar = eventInBar(event, *control);
    return control->onMouseUp(inBar);
}

bool VellTrackControl::onDoubleClick(ovEvent& event) {
    if (area_ == nullptr || track_ == nullptr) return true;
    if (VellTrackSegmentControl* control = segmentControlAt(event.position.x(), event.position.y())) {
        pressed_ = nullptr;
        ovEvent inBar = eventInBar(event, *control);
        return control->onDoubleClick(inBar);
    }
    if (!isEditable()) {
        MessageBeep(0);
        return true;
    }
    VellTrackManager& m = area_->manager();
    const int a = frameAtX(event.position.x()), b = frameAtX(event.position.x() - 10),
              c = frameAtX(event.position.x() + 10);
    const double current = m.currentFrame();
    // A double-click near the time marker adds the pose at the marker; elsewhere the marker goes to the click.
    if (current < b || current > c) area_->setTime(a);
    area_->addPoseFromRow();
    return true;
}

bool VellTrackControl::onKeyDown(ovEvent& event) {
    // Escape ends a drag where it is; other keys are the area's.
    if (event.key == VK_ESCAPE && pressed_ != nullptr && pressed_->isDragging()) {
        pressed_->endDragWhereItWas();
        return true;
    }
    return parent() != nullptr ? parent()->onKeyDown(event) : true;
}

bool VellTrackControl::onCommand(ovEvent& event) {
    // The label editors are windows of the row: the one open is the bar's that is being relabelled.
    if (event.commandId != VellTrackSegmentControl::kLabelEditor) return ovControl::onCommand(event);
    for (VellTrackSegmentControl* control : segments_)
        if (control->isLabelEditorOpen()) return control->onCommand(event);
    return false;
}

void VellTrackControl::onFocusLost() {
    if (pressed_ != nullptr) pressed_->onFocusLost();
}

namespace {

// Whether the keyboard focus is on a row or one of its segments: the user is working in the rows.
bool focusInRows() {
    for (ovWindow* w = ovFocusedWindow(); w != nullptr; w = w->parent())
        if (dynamic_cast<VellTrackControl*>(w) != nullptr) return true;
    return false;
}

} // namespace

void VellTrackControl::onIdle() {
    // The selection frames march while the rows have the focus and rest otherwise, as a focused menu blinks, so
    // that a timeline left alone holds still.
    if (track_ == nullptr || !focusInRows()) return;
    // The phase is one for all rows: the row that advances it redraws the selection of every row.
    if (VellTrackSegmentControl::advanceHatchPhase(ovTickCount())) area_->redrawSelectedSegments();
}

void VellTrackControl::objectsAtTime(DynArray<SceneMember*>& out, double time) {
    if (!track_) {
        out.freeStorage();
        return;
    }
    track_->collectObjects(out, time);
}

void VellTrackControl::cameraMembers(DynArray<SceneMember*>& out) {
    if (!track_) {
        out.freeStorage();
        return;
    }
    track_->cameraObjects(out);
}

void VellTrackControl::setObjectParent(SceneMember* object, SceneMember* parent, double time) {
    if (track_ != nullptr) track_->setObjectElementParent(object, parent, time);
}
