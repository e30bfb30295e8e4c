// ovDirectionKnob: a dial for one angle or a range of two, dragged by its arrows.
#include "toolkit/ovDirectionKnob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovDialAngles.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovFieldPairFocus.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovShapeDrawing.h"
#include "toolkit/ovToolkitResources.h"

namespace {

// An arrow press within this many degrees of an arrow grabs it.
constexpr double kGrabReach = 25.0;
constexpr int kPictureInsetX = 89;
constexpr int kPictureInsetY = 4;
constexpr int kArcWidth = 4;
constexpr COLORREF kArcColour = RGB(45, 98, 232);
constexpr COLORREF kArcHeldColour = RGB(23, 49, 190);
constexpr COLORREF kArrow1Colour = RGB(45, 164, 0);
constexpr COLORREF kArrow2Colour = RGB(205, 0, 0);
const ovRect kField1Rect(10, 20, 40, 36);
const ovRect kField2Rect(45, 20, 75, 36);

bool near(double pointer, double wrapped) {
    return std::fabs(pointer - wrapped) < kGrabReach || std::fabs(pointer - 360.0 - wrapped) < kGrabReach;
}

// The turn from one wrapped angle to another, in whole degrees toward zero.
int wholeTurn(double from, double to) {
    return static_cast<int>(ovDial::shortestTurn(from, to));
}

// An empty or unreadable field yields the fallback, so the callers keep the angle they had.
double readAngle(const ovEditField* field, double fallback) {
    char text[ovEditField::kTextSize];
    field->getText(text, sizeof text);
    float value = 0.0f;
    return std::sscanf(text, "%f", &value) == 1 ? value : fallback;
}

} // namespace

ovDirectionKnob::ovDirectionKnob(const char* title, const ovRect& rect, ovWindow* parent, int id, double angle1,
                                 double angle2, bool twoArrows, bool withFields, bool alternatePictures)
    : ovControl(rect, parent, title, id), withFields_(withFields), default1_(angle1), default2_(angle2),
      angle1_(angle1), angle2_(angle2), twoArrows_(twoArrows) {
    // Comes before the two pictures are asked for by resource id. The pictures belong to the cache
    // the controls share, so the knob must not delete them.
    ovRegisterToolkitResources();
    knobPicture_ = pictureFromResource(alternatePictures ? kAlternateKnobPicture : kKnobPicture);
    disabledPicture_ = pictureFromResource(alternatePictures ? kAlternateDisabledKnobPicture : kDisabledKnobPicture);
    // The fields take this control as their parent, so it is created before them.
    create();
    if (withFields_) makeFields();
}

ovDirectionKnob::~ovDirectionKnob() {
    deleteFields();
}

// Both fields carry the knob's own id, so a command does not tell which of them sent it;
// onCommand() therefore reads both.
void ovDirectionKnob::makeFields() {
    field1_ = new ovEditField(kField1Rect, this, id(), {.digitsOnly = true});
    if (twoArrows_) field2_ = new ovEditField(kField2Rect, this, id(), {.digitsOnly = true});
    updateFields();
}

void ovDirectionKnob::deleteFields() {
    delete field1_;
    delete field2_;
    // The null pointers matter: the field code tests them, and setTwoArrows() may leave the second
    // field unmade.
    field1_ = field2_ = nullptr;
}

void ovDirectionKnob::updateFields() {
    // The cast drops the fraction toward zero, so 45.7 shows as 45 while the angle itself keeps
    // its fraction.
    if (field1_ != nullptr) field1_->setInt(static_cast<int>(angle1_));
    if (field2_ != nullptr) field2_->setInt(static_cast<int>(angle2_));
}

void ovDirectionKnob::focusField() {
    if (!isDisabled() && field1_ != nullptr) field1_->takeFocus();
}

void ovDirectionKnob::setAngle1(double a) {
    angle1_ = a;
    redraw();
}

void ovDirectionKnob::setAngle2(double a) {
    angle2_ = a;
    redraw();
}

void ovDirectionKnob::setTwoArrows(bool on) {
    twoArrows_ = on;
    if (withFields_) {
        // The number of fields depends on twoArrows_, which is therefore set before they are made
        // anew.
        deleteFields();
        makeFields();
    }
    redraw();
    updateFields();
}

int ovDirectionKnob::radius() const {
    ovRect client;
    getClientRect(client);
    // The dial's diameter is the smaller of the height and the width left beside the title column;
    // a control narrower than that column gets radius 0 rather than a negative one.
    return std::max(std::min(client.height(), client.width() - kTitleWidth), 0) / 2;
}

ovPoint ovDirectionKnob::dialCentre() const {
    const int r = radius();
    return ovPoint(kTitleWidth + r, r);
}

double ovDirectionKnob::pointerAngle(int x, int y) const {
    const ovPoint centre = dialCentre();
    return ovDial::pointerAngle(x, y, centre.x(), centre.y());
}

// The pointer's angle less the grabbed arrow's, measured the short way round.
double ovDirectionKnob::grabOffsetFor(double pointer, double wrapped) const {
    // A pointer at 350 and an arrow at 5 differ by 345, which becomes -15.
    double offset = pointer - wrapped;
    if (offset > kGrabReach) offset -= 360.0;
    if (offset < -kGrabReach) offset += 360.0;
    return offset;
}

// Handles a press that grabbed no arrow directly: it either takes hold of the whole range or
// brings the nearer arrow to the pointer.
void ovDirectionKnob::grabNearest(double m) {
    const double w1 = ovDial::wrapAngle(angle1_), w2 = ovDial::wrapAngle(angle2_);
    const int d1 = wholeTurn(w1, m);
    if (!twoArrows_) {
        // Adding a turn instead of storing the pointer's angle keeps full turns: 370 with the
        // pointer at 100.6 moves by 90 whole degrees to 460.
        angle1_ += d1;
        grabbed_ = kArrow1;
        return;
    }
    bool inside;
    // The range runs clockwise from the smaller angle to the larger and may cross straight up: 300
    // to 400 wraps to 300 and 40, so a pointer at 350 is inside. The other branch is the same test
    // with the arrows exchanged.
    if (angle1_ <= angle2_)
        inside = w2 < w1 ? (m > w1 || m < w2) : (w1 < m && m < w2);
    else
        inside = w2 > w1 ? (m < w1 || m > w2) : (w2 < m && m < w1);
    // Arrows more than a full turn apart cover the whole circle, so the wrapped angles no longer
    // decide what is inside.
    if (std::fabs(angle1_ - angle2_) > 360.0 || inside) {
        grabbed_ = kBothArrows;
        grabOffset_ = m - w1;
        return;
    }
    const int d2 = wholeTurn(w2, m);
    // On a tie arrow 1 moves.
    if (std::abs(d2) < std::abs(d1)) {
        angle2_ += d2;
        grabbed_ = kArrow2;
    } else {
        angle1_ += d1;
        grabbed_ = kArrow1;
    }
}

bool ovDirectionKnob::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    if (!notifyAndSurvive(kChangeStarts)) return false;
    pressX_ = pointerX_ = event.position.x();
    pressY_ = pointerY_ = event.position.y();
    grabOffset_ = 0.0;
    grabbed_ = kNone;
    const double m = pointerAngle(pressX_, pressY_);
    const double w1 = ovDial::wrapAngle(angle1_), w2 = ovDial::wrapAngle(angle2_);
    if (twoArrows_ && near(m, w2)) {
        grabbed_ = kArrow2;
        grabOffset_ = grabOffsetFor(m, w2);
    }
    // Tested after arrow 2 so that arrow 1 wins where both are in reach; it is also the one
    // painted on top.
    if (near(m, w1)) {
        grabbed_ = kArrow1;
        grabOffset_ = grabOffsetFor(m, w1);
    }
    if (grabbed_ == kNone) grabNearest(m);
    ovControl::onMouseDown(event);
    Watch watch(this);
    // Runs the first drag step at the press itself, so without Shift an arrow held at 87 snaps to
    // 90 at once. This step may notify the owner, hence the watch before the fields are used.
    onMouseMove(event);
    if (watch.gone()) return false;
    updateFields();
    redraw();
    return false;
}

double ovDirectionKnob::dragArrow(int arrow, bool snap) {
    double& angle = arrow == kArrow2 ? angle2_ : angle1_;
    // The target comes from the pointer's position rather than from added steps, so a snapped
    // arrow comes free once the pointer is far enough away. Taking the shortest turn to it lets
    // the angle run past a full turn: 350 with a target of 10 becomes 370.
    const double target = ovDial::wrapAngle(pointerAngle(pointerX_, pointerY_) - grabOffset_);
    const double turn = ovDial::shortestTurn(ovDial::wrapAngle(angle), target);
    angle += turn;
    if (snap) angle = ovDial::snapToQuarter(angle);
    return turn;
}

bool ovDirectionKnob::onMouseMove(ovEvent& event) {
    if (isDisabled()) return false;
    ovControl::onMouseMove(event);
    if (!isPressed()) return false;
    pointerX_ = event.position.x();
    pointerY_ = event.position.y();
    // Shift switches off the snapping and, further down, the live reports.
    const bool snap = !event.shift;
    if (grabbed_ == kArrow1 || grabbed_ == kArrow2) {
        dragArrow(grabbed_, snap);
    } else if (grabbed_ == kBothArrows) {
        angle2_ += dragArrow(kArrow1, snap);
    }
    redraw();
    updateFields();
    if (realtimeSliders() && !event.shift) notifyAndSurvive(kActionDone);
    return false;
}

bool ovDirectionKnob::onMouseUp(ovEvent& event) {
    if (isDisabled()) return false;
    // Read before the base class handles the release, which may change it.
    const bool inside = isPointerInside();
    Watch watch(this);
    ovControl::onMouseUp(event);
    if (watch.gone()) return false;
    grabbed_ = kNone;
    // With live updates on, moves made under Shift were not reported, so the release reports the
    // result. If the owner's handling ends the control, the fields and the redraw are skipped.
    if ((realtimeSliders() && event.shift) || !inside) {
        if (!notifyAndSurvive(kActionDone)) return false;
    }
    updateFields();
    redraw();
    return false;
}

bool ovDirectionKnob::onCommand(ovEvent& event) {
    if (event.commandId == 0) return true;
    if (event.value == kTabSeen) {
        // When neither field can take the focus in this direction, Tab is passed on to the parent
        // under the knob's id.
        const bool back = ovIsShiftDown();
        if (!(back ? acceptFocusBackward() : acceptFocusForward()) && parent() != nullptr)
            parent()->sendCommand(id(), kTabSeen, kNotifyKind);
        return true;
    }
    if (field1_ != nullptr) angle1_ = readAngle(field1_, angle1_);
    if (field2_ != nullptr) angle2_ = readAngle(field2_, angle2_);
    // The commit is over once the field reports 0: the fields then show the whole degrees.
    if (event.value == kActionDone) updateFields();
    redraw();
    // The owner is told last, when angles, fields and redraw are settled, and no member is used
    // afterwards.
    notifyOwner(event.value, kNotifyKind);
    return true;
}

void ovDirectionKnob::disable() {
    ovControl::disable();
    if (field1_ != nullptr) field1_->disable();
    if (field2_ != nullptr) field2_->disable();
}

void ovDirectionKnob::enable() {
    ovControl::enable();
    if (field1_ != nullptr) field1_->enable();
    if (field2_ != nullptr) field2_->enable();
    // The texts are written again from the angles, so the fields agree with the dial when they
    // become usable.
    updateFields();
}

// Tab moves from field 1 to field 2 and then out of the knob; Shift+Tab the reverse.
bool ovDirectionKnob::acceptFocusForward() {
    if (field1_ == nullptr || isDisabled()) return false;
    return takeFocusForwardThroughFields(field1_, field2_);
}

bool ovDirectionKnob::acceptFocusBackward() {
    if (field1_ == nullptr || isDisabled()) return false;
    return takeFocusBackwardThroughFields(field1_, field2_);
}

void ovDirectionKnob::drawArrow(ovDevice& device, double angle, COLORREF color) const {
    const ovPoint c = dialCentre();
    const double r = radius();
    // Polar to screen coordinates, clockwise from straight up with y pointing down; adding 0.5
    // makes the cast round positive coordinates to the nearest pixel.
    auto at = [&](double distance, double degrees) {
        const double a = degrees / ovDial::kDegreesPerRadian;
        return POINT{static_cast<LONG>(c.x() + distance * std::sin(a) + 0.5),
                     static_cast<LONG>(c.y() - distance * std::cos(a) + 0.5)};
    };
    // With a radius of 50 the tip lies 45 pixels from the centre and the two base corners 20
    // pixels, 25 degrees to either side. The tip is repeated to close the triangle.
    const POINT tip = at(0.9 * r, angle);
    ovFillPolygon(device, color, color, {tip, at(0.4 * r, angle - 25.0), at(0.4 * r, angle + 25.0), tip});
}

void ovDirectionKnob::drawRange(ovDevice& device) const {
    const ovPoint c = dialCentre();
    // Drawn 3 pixels inside the dial's edge, which leaves room for half the pen's width.
    const int arcRadius = std::max(radius() - 3, 0);
    const double a1 = angle1_ / ovDial::kDegreesPerRadian;
    HDC dc = device.dc();
    HPEN pen = CreatePen(PS_SOLID, kArcWidth, grabbed_ == kBothArrows ? kArcHeldColour : kArcColour);
    HGDIOBJ previous = SelectObject(dc, pen);
    // Moves to the arc's first point, because AngleArc draws a line to it from the current
    // position. A negative sweep runs clockwise: angles 0 and 90 start at 90 and sweep by -90,
    // ending at the right.
    MoveToEx(dc, static_cast<int>(c.x() + std::sin(a1) * arcRadius), static_cast<int>(c.y() - std::cos(a1) * arcRadius),
             nullptr);
    // Counter-clockwise from the x axis: 90 - a is the direction a clockwise from straight up.
    AngleArc(dc, c.x(), c.y(), static_cast<DWORD>(arcRadius), static_cast<float>(90.0 - angle1_),
             static_cast<float>(angle1_ - angle2_));
    // The pen must be out of the context before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
    drawArrow(device, angle2_, kArrow2Colour);
}

bool ovDirectionKnob::onPaint(ovEvent&) {
    // The layer composes every window's surface before it shows it, so drawing straight into
    // the paint is as free of flicker as a private buffer, without the extra copy.
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(device);
    // A disabled knob shows just its background and picture, without title, range or arrows.
    if (isDisabled()) {
        if (disabledPicture_ != nullptr) disabledPicture_->draw(device, kPictureInsetX, kPictureInsetY, 0, 0, 0);
        return false;
    }
    {
        const ovControlFontScope font(device, 0);
        // With fields the title moves to the top to clear them, as they start at y = 20; otherwise
        // it sits level with the dial's centre.
        const int y = withFields_ ? 0 : dialCentre().y() - 6;
        device.drawText(title(), ovRect(10, y, 10 + 75, y + 15), 0, true);
    }
    // The picture goes first, since the range and the arrows are painted over it.
    if (knobPicture_ != nullptr) knobPicture_->draw(device, kPictureInsetX, kPictureInsetY, 0, 0, 0);
    if (twoArrows_) drawRange(device);
    drawArrow(device, angle1_, kArrow1Colour);
    return false;
}
