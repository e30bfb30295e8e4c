// VellGradient: the stops of a gradient under the mouse.
#include "panels/materials/VellGradient.h"

#include <algorithm>
#include <cmath>

#include "shading/ColorPicker.h"
#include "shading/Gradient.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"

namespace {

// The bands around the bar, in pixels from its top or bottom edge.
constexpr int kAddAbove = 14, kAddIntoBar = 7;
// A drag tears its stops off past these limits, while the return band ends nearer the bar (22
// against 17 pixels above it, 24 against 19 below). The gap keeps stops from flickering in and out
// when the pointer rests on a limit.
constexpr int kTearAbove = 22, kTearIntoBar = 3;
constexpr int kTearBelow = 24;
constexpr int kReturnAbove = 17, kReturnBelowStart = 2, kReturnBelowEnd = 19;
// A marker answers within this many pixels of its tip.
constexpr int kMarkerReach = 6;
constexpr int kColorMarkerTop = 12, kColorMarkerTip = 30;
constexpr int kOpacityMarkerBelowBar = 34, kOpacityMarkerHeight = 17;
constexpr int kBandMarkerLeft = 4, kBandMarkerRight = 5;

int countSelected(const DynArray<ColorStop>& list) {
    int n = 0;
    for (const ColorStop& s : list) n += s.selected ? 1 : 0;
    return n;
}

// Walks from the back, so that a removal does not shift the indices still to be visited.
void removeSelected(Gradient& g, bool opacity) {
    DynArray<ColorStop>& list = g.stops(opacity);
    for (int i = list.count() - 1; i >= 0; --i)
        if (list[i].selected) g.removeStop(opacity, i);
}

} // namespace

VellGradient::VellGradient(const ovRect& rect, ovWindow* owner, int id, Gradient* gradient)
    : ovControl(rect, owner, "", id), gradient_(gradient), width_(rect.width()), height_(rect.height()) {
    // The bar leaves 12 pixels at each side and 32 above and below. A control of 529 by 97 gets a
    // bar from x 12 to 517 and from y 32 to 65; the examples below use this size.
    bar_ = ovRect(kBarInset, kBarTop, kBarInset + width_ - 2 * kBarInset, kBarTop + height_ - 64);
    create();
}

// Defined here because strip_ owns an ovPicture, which the header only declares; destroying it
// needs the full type.
VellGradient::~VellGradient() = default;

// Forgets the gesture in progress but leaves the gradient alone: stops that a drag has already
// moved stay where they are.
void VellGradient::resetState() {
    ovControl::resetState();
    grabbed_ = banding_ = tornOff_ = spreading_ = moved_ = added_ = false;
}

// Keeps the pointer without taking ownership, so the gradient must outlive its use here. Null is
// allowed and makes the mouse handlers leave stops alone.
void VellGradient::setGradient(Gradient* gradient) {
    gradient_ = gradient;
    refreshCurrentStops();
    redraw();
}

void VellGradient::dropStrip() {
    strip_.reset();
}

void VellGradient::refreshCurrentStops() {
    // Dropped before the null test, so that the picture of a gradient just taken away goes too.
    dropStrip();
    if (gradient_ == nullptr) return;
    for (bool opacity : {false, true}) {
        const int first = gradient_->firstSelected(opacity);
        if (first < 0) continue;
        // The current stop is a copy, so later edits in the gradient's list do not reach it until
        // the next refresh.
        currentStop(opacity) = gradient_->stops(opacity)[first];
        (opacity ? currentOpacitySet_ : currentColorSet_) = true;
    }
}

// Replaces only the remembered copies; the gradient's own stops and their selection are not
// written.
void VellGradient::setCurrentStops(bool colorSet, const ColorStop& color, bool opacitySet, const ColorStop& opacity) {
    currentColorSet_ = colorSet;
    currentColor_ = color;
    currentOpacitySet_ = opacitySet;
    currentOpacity_ = opacity;
    if (parent() != nullptr) ovSetFocus(parent());
    notify(kActionDone);
    redraw();
}

void VellGradient::currentStops(bool& colorSet, ColorStop& color, bool& opacitySet, ColorStop& opacity) const {
    colorSet = currentColorSet_;
    color = currentColor_;
    opacitySet = currentOpacitySet_;
    opacity = currentOpacity_;
}

// Sends no notification, since the owner made the change itself.
void VellGradient::stopsChanged() {
    refreshCurrentStops();
    redraw();
}

void VellGradient::notify(int value) {
    notifyOwner(value, kNotifyKind);
}

// The two end tests clamp the result to 0..1 and also keep the divisor above zero for a very
// narrow control. At width 529, x 113 gives 101 / 505 = 0.2.
double VellGradient::positionAtX(int x) const {
    if (x <= kBarInset) return 0.0;
    if (x >= width_ - kBarInset) return 1.0;
    return double(x - kBarInset) / double(width_ - 2 * kBarInset);
}

// Scales by the width less one, so that position 1 falls on the bar's last column: 12 + 504 = 516
// for a bar 505 wide.
int VellGradient::markerX(double position) const {
    return bar_.left() + static_cast<int>(position * (bar_.width() - 1));
}

int VellGradient::stopUnder(bool opacity, const ovPoint& at) const {
    if (gradient_ == nullptr) return -1;
    // With a bar 33 high the opacity row runs from y 67 to 84, starting 2 pixels below the bar;
    // the colour row runs from 13 to 30.
    const int top = opacity ? bar_.height() + kOpacityMarkerBelowBar : kColorMarkerTop;
    const bool inRows = opacity ? at.y() >= top && at.y() <= top + kOpacityMarkerHeight
                                : at.y() > kColorMarkerTop && at.y() <= kColorMarkerTip;
    if (!inRows) return -1;
    const DynArray<ColorStop>& list = gradient_->stops(opacity);
    // Where markers overlap, the one with the lower index wins, even if another tip is nearer.
    for (int i = 0; i < list.count(); ++i)
        if (std::abs(at.x() - markerX(list[i].position)) <= kMarkerReach) return i;
    return -1;
}

void VellGradient::pressOnStop(bool opacity, int index, const ovEvent& event) {
    ColorStop& stop = gradient_->stops(opacity)[index];
    // A plain press on a selected stop leaves the selection as it is, so that the whole group can
    // be dragged. Shift takes the stop out of it.
    if (stop.selected) {
        if (event.shift) stop.selected = false;
    } else {
        gradient_->selectStop(opacity, index, event.shift);
    }
    // Looked up again because the press may have changed or emptied this kind's selection; when it
    // is empty, the kind has no current stop.
    const int first = gradient_->firstSelected(opacity);
    if (first >= 0) currentStop(opacity) = gradient_->stops(opacity)[first];
    (opacity ? currentOpacitySet_ : currentColorSet_) = first >= 0;
    grabbed_ = true;
    grabbedOpacity_ = opacity;
    // Copied after the selection change, so the copy carries the flag as the press left it.
    grabbedStop_ = gradient_->stops(opacity)[index];
}

void VellGradient::addStopAt(bool opacity, const ovPoint& at, bool keepSelection) {
    const double t = positionAtX(at.x());
    ovColor color;
    double level = 1.0;
    // The new stop takes the colour or opacity the gradient already has at this position.
    gradient_->sampleColorAndOpacity(t, 0.0, 0, color, level);
    ColorStop stop(t, color.red(), color.green(), color.blue());
    if (opacity) {
        // Opacity is stored as a 16-bit grey, and 255 * 257 = 65535 is full: level 0.5 becomes
        // 32767.
        const int grey = static_cast<int>(level * 255.0 * 257.0);
        stop = ColorStop(t, grey, grey, grey);
    }
    if (!keepSelection) gradient_->clearSelection();
    stop.selected = true;
    ColorStop* added = gradient_->addStop(opacity, stop);
    // Nothing is grabbed then, so onMouseDown goes on to start a selection band.
    if (added == nullptr) return;
    // A current stop that is already there stays, as when Shift adds to a selection.
    if (!hasCurrentStop(opacity)) {
        currentStop(opacity) = *added;
        (opacity ? currentOpacitySet_ : currentColorSet_) = true;
    }
    grabbed_ = true;
    grabbedOpacity_ = opacity;
    grabbedStop_ = *added;
    added_ = true;
    dropStrip();
}

// Alt with a drag does one of two things. With three or more stops selected over both kinds, and
// the grabbed one first or last in its own kind's selection, the drag stretches the selection
// about its far end. Otherwise it leaves copies behind.
void VellGradient::startAltGesture() {
    const int colors = countSelected(gradient_->colorStops), opacities = countSelected(gradient_->opacityStops);
    const DynArray<int> own = gradient_->selectedIndices(grabbedOpacity_);
    const int grabbedIndex = gradient_->stops(grabbedOpacity_).indexOf(grabbedStop_);
    const bool isFirst = own.count() > 0 && own[0] == grabbedIndex;
    const bool isLast = own.count() > 0 && own[own.count() - 1] == grabbedIndex;
    if (colors + opacities >= 3 && (isFirst || isLast)) {
        // Both seeds lie outside 0..1, so the first position replaces them.
        double lo = 2.0, hi = -1.0;
        for (bool opacity : {false, true})
            for (double p : gradient_->selectedPositions(opacity)) lo = std::min(lo, p), hi = std::max(hi, p);
        bool grabsLast = isLast && !isFirst;
        // The grabbed stop is the only selected one of its kind, so the middle of the whole
        // selection decides. With colours at 0.1 and 0.9 and the grabbed opacity stop at 0.7, the
        // middle is 0.5, so it counts as last and the anchor is 0.1.
        if (isFirst && isLast) grabsLast = (lo + hi) / 2.0 < grabbedStop_.position;
        spreading_ = true;
        spreadAnchor_ = grabsLast ? lo : hi;
        // Signed: negative when the low end is grabbed, and zero when the grabbed stop lies on the
        // anchor.
        spreadSpan_ = grabbedStop_.position - spreadAnchor_;
        return;
    }
    // The copies stay behind unselected; the drag carries the selected stops away from them.
    gradient_->duplicateSelected(false);
    gradient_->duplicateSelected(true);
    dropStrip();
}

// Takes the snapshot from which moveSelection and selectInBand work afresh at each mouse move.
void VellGradient::rememberPress(const ovPoint& at) {
    pressPoint_ = at;
    pressedSelection_.clear();
    if (gradient_ == nullptr) return;
    for (bool opacity : {false, true})
        for (const ColorStop& s : gradient_->stops(opacity))
            if (s.selected) pressedSelection_.append({s.position, s, opacity});
}

bool VellGradient::onMouseDown(ovEvent& event) {
    added_ = moved_ = banding_ = tornOff_ = spreading_ = grabbed_ = false;
    ovControl::onMouseDown(event);
    if (gradient_ == nullptr) return false;
    const ovPoint& at = event.position;
    int index = stopUnder(false, at);
    if (index >= 0) {
        pressOnStop(false, index, event);
    } else if ((index = stopUnder(true, at)) >= 0) {
        pressOnStop(true, index, event);
    } else {
        // Alt keeps the selection here as Shift does, but only Shift keeps it when the press turns
        // into a band.
        if (!event.shift && !event.alt) {
            gradient_->clearSelection();
            currentColorSet_ = currentOpacitySet_ = false;
        }
        // Presses with y from 19 to 38 add a colour stop and those from 59 to 78 an opacity stop.
        // Markers were tested first, so a press on one never adds.
        const int barBottom = bar_.top() + bar_.height();
        if (at.y() > bar_.top() - kAddAbove && at.y() < bar_.top() + kAddIntoBar)
            addStopAt(false, at, event.shift);
        else if (at.y() > barBottom - kAddIntoBar && at.y() < barBottom + kAddAbove)
            addStopAt(true, at, event.shift);
    }
    // Kept apart from added_, which the release clears, because onDoubleClick still needs to know.
    lastPressAdded_ = added_;
    if (grabbed_) {
        grabbedPosition_ = grabbedStop_.position;
        if (event.alt) startAltGesture();
        grabbedAtPress_ = grabbedStop_;
    }
    // Must follow the adding, the selecting and the Alt copying, so that the snapshot holds
    // exactly the stops the drag will carry.
    rememberPress(at);
    // The drag is announced only at the first move, so a plain click sends no kDragBegins.
    grabNotifyPending_ = grabbed_;
    if (!grabbed_) {
        banding_ = true;
        band_ = ovRect(at.x(), at.y(), at.x(), at.y());
        if (!event.shift) {
            gradient_->clearSelection();
            currentColorSet_ = currentOpacitySet_ = false;
            // With Alt alone the earlier clearing was skipped, so the first snapshot may still
            // hold stops that are now deselected; the band would select them again.
            rememberPress(at);
        }
    }
    redraw();
    return false;
}

void VellGradient::selectInBand() {
    const int barBottom = bar_.top() + bar_.height();
    for (bool opacity : {false, true}) {
        // A row takes part only once the band crosses the bar's edge on its side; a band drawn
        // wholly inside the bar catches nothing.
        const bool rowMet = opacity ? band_.bottom() > barBottom : band_.top() < bar_.top();
        for (ColorStop& s : gradient_->stops(opacity)) {
            const double x = kBarInset + s.position * (width_ - 2 * kBarInset);
            // The marker's width counts, not just its tip: a band from x 100 to 200 catches tips
            // from 96 to 205.
            const bool inBand = rowMet && band_.left() <= x + kBandMarkerLeft && band_.right() >= x - kBandMarkerRight;
            bool wasSelected = false;
            for (const PressedStop& p : pressedSelection_)
                if (p.opacity == opacity && p.stop == s) wasSelected = true;
            // Computed anew each time, so stops that the shrinking band leaves are deselected,
            // while those selected at the press stay.
            s.selected = inBand || wasSelected;
            if (inBand && !hasCurrentStop(opacity)) {
                currentStop(opacity) = s;
                (opacity ? currentOpacitySet_ : currentColorSet_) = true;
            }
        }
    }
}

// Takes the selected stops out and puts them back from the press snapshot at their new places. As
// each move starts from the press positions, clamping loses nothing: stops at 0.3 and 0.5 dragged
// by 0.6 land on 0.9 and 1.0, and regain their spacing on the way back.
void VellGradient::moveSelection(int x) {
    const double t = positionAtX(x);
    const double d = t - grabbedPosition_;
    // A zero span would divide by zero, so such a drag shifts the stops instead.
    const bool spread = spreading_ && spreadSpan_ != 0.0;
    removeSelected(*gradient_, false);
    removeSelected(*gradient_, true);
    ColorStop grabbedNow = grabbedStop_;
    for (const PressedStop& p : pressedSelection_) {
        // Stretching keeps the anchor fixed. With stops at 0.2, 0.4 and 0.8 and the last dragged
        // to 0.5, the middle one goes to 0.2 + 0.2 * 0.3 / 0.6 = 0.3.
        const double moved =
            spread ? spreadAnchor_ + (p.position - spreadAnchor_) * (t - spreadAnchor_) / spreadSpan_ : p.position + d;
        ColorStop stop = p.stop;
        stop.position = std::clamp(moved, 0.0, 1.0);
        stop.selected = true;
        gradient_->stops(p.opacity).append(stop);
        if (p.opacity == grabbedOpacity_ && p.stop == grabbedAtPress_) grabbedNow = stop;
    }
    // The stops were appended at the end, so both lists need sorting again.
    gradient_->sortStops(false);
    gradient_->sortStops(true);
    grabbedStop_ = grabbedNow;
    dropStrip();
}

// Colour stops tear off above y 10 or below 35, opacity stops above 62 or below 89.
bool VellGradient::pastTearOffLimit(int y) const {
    const int barBottom = bar_.top() + bar_.height();
    if (grabbedOpacity_) return y > barBottom + kTearBelow || y < barBottom - kTearIntoBar;
    return y < bar_.top() - kTearAbove || y > bar_.top() + kTearIntoBar;
}

bool VellGradient::inReturnBand(int y) const {
    const int barBottom = bar_.top() + bar_.height();
    if (tornOffOpacity_) return y >= barBottom + kReturnBelowStart && y <= barBottom + kReturnBelowEnd;
    return y >= bar_.top() - kReturnAbove && y <= bar_.top();
}

// Takes out the selected stops of both kinds, though only the grabbed kind's limit was tested.
// pressedSelection_ still holds them for a return; a release before that makes the removal final.
void VellGradient::tearOff() {
    removeSelected(*gradient_, false);
    removeSelected(*gradient_, true);
    tornOff_ = true;
    tornOffOpacity_ = grabbedOpacity_;
    grabbed_ = false;
    dropStrip();
}

bool VellGradient::onMouseMove(ovEvent& event) {
    ovControl::onMouseMove(event);
    if (!isPressed() || gradient_ == nullptr) return false;
    // The owner may destroy this control while handling a notification, so no member may be
    // touched after one until gone() has been asked.
    Watch watch(this);
    if (grabNotifyPending_) {
        grabNotifyPending_ = false;
        // The owner takes its undo snapshot here, before any stop moves.
        notify(kDragBegins);
        if (watch.gone()) return false;
    }
    // Set for a band as well, so its release also reports kGestureChanged.
    moved_ = true;
    const ovPoint& at = event.position;
    if (banding_) {
        const int x = std::clamp(at.x(), 0, width_), y = std::clamp(at.y(), 0, height_);
        band_ = ovRect(std::min(pressPoint_.x(), x), std::min(pressPoint_.y(), y), std::max(pressPoint_.x(), x),
                       std::max(pressPoint_.y(), y));
        selectInBand();
    } else if (grabbed_) {
        moveSelection(at.x());
        if (pastTearOffLimit(at.y())) tearOff();
    } else if (tornOff_ && inReturnBand(at.y())) {
        // Back beside the bar: the stops return under the pointer and the drag goes on.
        tornOff_ = false;
        grabbed_ = true;
        grabbedOpacity_ = tornOffOpacity_;
        moveSelection(at.x());
    }
    redraw();
    notify(kActionDone);
    return false;
}

bool VellGradient::onMouseUp(ovEvent& event) {
    if (gradient_ != nullptr) {
        if (gradient_->firstSelected(false) < 0) currentColorSet_ = false;
        if (gradient_->firstSelected(true) < 0) currentOpacitySet_ = false;
    }
    // Read before the flags are cleared below.
    const bool changed = added_ || tornOff_ || moved_;
    banding_ = grabbed_ = tornOff_ = spreading_ = grabNotifyPending_ = false;
    added_ = moved_ = false;
    Watch watch(this);
    // Silences the base class's own release message, so that the owner gets the one sent below.
    suppressReleaseNotification(true);
    ovControl::onMouseUp(event);
    suppressReleaseNotification(false);
    if (parent() != nullptr) ovSetFocus(parent());
    notify(changed ? kGestureChanged : kActionDone);
    if (watch.gone()) return false;
    // Comes after the notification, so that it picks up what the owner did to the stops.
    refreshCurrentStops();
    redraw();
    return false;
}

bool VellGradient::onDoubleClick(ovEvent& event) {
    const int index = stopUnder(false, event.position);
    // Only colour stops open the picker, and not one that the preceding press has just added.
    if (index >= 0 && !lastPressAdded_) {
        ColorStop& stop = gradient_->colorStops[index];
        const ovColor color = stop.color;
        // The picker works in 8 bits and stops in 16: 65535 goes in as 255, and a picked 255 comes
        // back as 65280.
        uint8_t rgb[3] = {uint8_t(color.red() / 256), uint8_t(color.green() / 256), uint8_t(color.blue() / 256)};
        if (pickColor(this, rgb)) {
            Watch watch(this);
            // The owner snapshots the gradient as at a drag's start, so a new colour can be undone.
            notify(kDragBegins);
            if (watch.gone()) return false;
            // Found again by index, because a reference taken before the picker and the
            // notification could dangle if the list changed meanwhile.
            gradient_->colorStops[index].color = ovColor(rgb[0] * 256, rgb[1] * 256, rgb[2] * 256);
            refreshCurrentStops();
            notify(kActionDone);
            if (watch.gone()) return false;
        }
    }
    redraw();
    // Ends the double click as a release, which clears the gesture and notifies the owner.
    return onMouseUp(event);
}
