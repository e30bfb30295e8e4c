// ovAxisControl: the press, drag and release protocol of the rotation and scale controls.
#include "toolkit/ovAxisControl.h"

#include "foundation/BusyCursor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovToolkitResources.h"

// Turns a mouse drag into changes to three stored components and keeps optional number fields in
// step. A press records its position, the current values and a drag mode. Each later move then
// hands dragTo the total offset from that press, not the step since the last move, so rounding
// cannot build up over a drag. A release ends the mode. Owners are notified along the way and may
// destroy the control while handling it, so the handlers check that it still exists before they
// touch members again.
ovAxisControl::ovAxisControl(const char* name, const ovRect& rect, ovWindow* parent, int id, const Vector3& values,
                             int firstPicture)
    : ovControl(rect, parent, name, id), defaults_{values.x, values.y, values.z}, values_{values.x, values.y,
                                                                                          values.z} {
    ovRegisterToolkitResources();
    for (int mode = 0; mode < kModeCount; ++mode) pictures_[mode] = pictureFromResource(firstPicture + mode);
}

ovPicture* ovAxisControl::modePicture() const {
    return dragMode_ >= 0 && dragMode_ < kModeCount ? pictures_[dragMode_] : pictures_[0];
}

void ovAxisControl::focusField() {
    if (!isDisabled()) fields_.focusFirst();
}

void ovAxisControl::setComponent(int axis, double v) {
    // In this class showValues only redraws, so the fields keep their old text until updateFields
    // runs.
    values_[axis] = v;
    showValues();
}

void ovAxisControl::setValues(const Vector3& v) {
    values_[0] = v.x;
    values_[1] = v.y;
    values_[2] = v.z;
    showValues();
}

bool ovAxisControl::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    if (!notifyAndSurvive(kChangeStarts)) return false;
    pressX_ = event.position.x();
    pressY_ = event.position.y();
    for (int axis = 0; axis < 3; ++axis) pressValues_[axis] = values_[axis];
    dragStarted_ = false;
    dragMode_ = dragModeAt(pressX_, pressY_);
    ovControl::onMouseDown(event);
    // With the same event both offsets are 0, so this class's handler stops before dragTo and a
    // press alone changes no value.
    onMouseMove(event);
    return false;
}

bool ovAxisControl::onMouseMove(ovEvent& event) {
    setCursorResource(-1);
    if (isDisabled()) return false;
    Watch watch(this);
    ovControl::onMouseMove(event);
    if (watch.gone() || !isPressed()) return false;
    const int dx = event.position.x() - pressX_, dy = event.position.y() - pressY_;
    // Once set, this stays set until the release or the next press. Dragging 5 pixels out and back
    // again therefore still calls dragTo(0, 0), which lets the values return to where they
    // started.
    if (dx != 0 || dy != 0) dragStarted_ = true;
    if (!dragStarted_ || dragMode_ == kNoDrag) return false;
    dragTo(dx, dy, event.control);
    redraw();
    updateFields();
    if (ovReportsDragStep(event.shift)) notifyAndSurvive(kActionDone);
    return false;
}

bool ovAxisControl::onMouseUp(ovEvent& event) {
    // Cleared ahead of the disabled check, so a control disabled during a drag does not keep the
    // drag's mode.
    dragMode_ = kNoDrag;
    if (isDisabled()) return false;
    // Both states are read before the base class handles the release and before dragStarted_ is
    // cleared, because the test below needs them as they were during the drag.
    const bool inside = isPointerInside();
    const bool dragged = dragStarted_;
    dragStarted_ = false;
    Watch watch(this);
    ovControl::onMouseUp(event);
    if (watch.gone()) return false;
    if ((!inside && dragged) || (realtimeSliders() && event.shift)) notifyAndSurvive(kActionDone);
    return false;
}

bool ovAxisControl::onDoubleClick(ovEvent& event) {
    if (isDisabled()) return false;
    if (!notifyAndSurvive(kChangeStarts)) return false;
    for (int axis = 0; axis < 3; ++axis) values_[axis] = defaults_[axis];
    redraw();
    updateFields();
    if (!notifyAndSurvive(kActionDone)) return false;
    return onMouseUp(event);
}

void ovAxisControl::disable() {
    ovControl::disable();
    fields_.setEnabled(false);
}

void ovAxisControl::enable() {
    ovControl::enable();
    fields_.setEnabled(true);
    updateFields();
}

bool ovAxisControl::acceptFocusForward() {
    return !isDisabled() && fields_.focusForward();
}

bool ovAxisControl::acceptFocusBackward() {
    return !isDisabled() && fields_.focusBackward();
}

void ovAxisControl::passTabOn() {
    const bool back = ovIsShiftDown();
    // The field group answers false at either end of the column, and only then does the owner hear
    // of the Tab.
    if (back ? fields_.focusBackward() : fields_.focusForward()) return;
    notifyOwner(kTabSeen, kNotifyKind);
}
