// ovControl: the base of every control: a visible child window with a command id by which its owner knows it.
#include "toolkit/ovControl.h"

#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTextField.h"

// Gives a control its press, hover and focus behaviour and reports to its parent through
// notifyOwner. A press captures the mouse until the release, which counts as a click only if it
// ends inside. As the parent may delete the control while handling a report, handlers put a Watch
// on the stack; the watches form a list headed by watches_, which the destructor walks to mark
// each one gone. After a report a handler must ask its watch, or notifyAndSurvive, before it
// touches the control again.
ovControl::Watch::Watch(ovControl* control) : control_(control), next_(control->watches_) {
    control->watches_ = this;
}

// Unlinks itself while the control lives. Once the control is gone the list head went with it, so
// there is nothing to unlink.
ovControl::Watch::~Watch() {
    if (control_ == nullptr) return;
    for (Watch** link = &control_->watches_; *link != nullptr; link = &(*link)->next_)
        if (*link == this) {
            *link = next_;
            break;
        }
}

ovControl::ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId)
    : ovTabbedWindow(bounds, parent, title), controlId_(controlId) {
    setId(controlId);
}

ovControl::ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId,
                     const ovWindowOptions& options)
    : ovTabbedWindow(bounds, parent, title, options), controlId_(controlId) {
    setId(controlId);
}

ovControl::~ovControl() {
    // Must happen while the list is intact: handlers further up the stack learn from the null that
    // the control no longer exists.
    for (Watch* watch = watches_; watch != nullptr; watch = watch->next_) watch->control_ = nullptr;
    // A capture held by a control deleted mid-press would keep the mouse from every other window.
    if (pressed_ || hovering_) releaseMouse();
    while (!tabOrders_.isEmpty()) tabOrders_[tabOrders_.count() - 1]->removeTabStop(this);
}

void ovControl::unlistedFrom(ovTabbedWindow* window) {
    const int index = tabOrders_.indexOf(window);
    // A window that is not in the list is ignored.
    if (index >= 0) tabOrders_.removeAt(index, 1);
}

bool ovControl::hitTest(const ovPoint& point) {
    ovRect area;
    if (isWindowless()) {
        getBoundsInRoot(area, true);
        return area.containsPoint(point);
    }
    getClientRect(area);
    area.moveToOrigin();
    if (!area.containsPoint(point)) return false;
    // A child window lying over the control takes the point.
    HWND own = nativeHandle();
    POINT inOwn{point.x(), point.y()};
    // Hidden and disabled children are skipped, so the control keeps the points under them.
    HWND hit = ChildWindowFromPointEx(own, inOwn, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    return hit == nullptr || hit == own;
}

void ovControl::disable() {
    // Silences notifyOwner; the mouse handlers here still track the press.
    disabled_ = true;
    redraw();
}

void ovControl::enable() {
    disabled_ = false;
    redraw();
}

bool ovControl::acceptFocusForward() {
    ovSetFocus(this);
    takeFocusHook(0);
    return true;
}

bool ovControl::acceptFocusBackward() {
    ovSetFocus(this);
    takeFocusHook(0);
    return true;
}

bool ovControl::setHoverText(const char* text) {
    // A null text changes nothing: the earlier text and the tracking flag stay.
    if (text == nullptr) return false;
    ovCopyTextField(hoverText_, sizeof hoverText_, text);
    hoverTracking_ = true;
    return true;
}

void ovControl::notifyOwner(int value, int kind) {
    if (disabled_ || parent() == nullptr) return;
    parent()->sendCommand(controlId_, value, kind);
}

bool ovControl::notifyAndSurvive(int value) {
    Watch watch(this);
    notifyOwner(value, kNotifyKind);
    return !watch.gone();
}

bool ovControl::onMouseDown(ovEvent&) {
    ovSetFocus(this);
    pressed_ = true;
    pointerInside_ = true;
    captureMouse();
    redraw();
    return false;
}

bool ovControl::onMouseUp(ovEvent&) {
    // Only a release that ends a press clicks: the pointer also counts as inside while it merely
    // passes over the control, and the last release of a double-click ends no press.
    const bool wasInside = pointerInside_ && pressed_;
    releaseMouse();
    pointerInside_ = false;
    pressed_ = false;
    redraw();
    // Comes last, with the capture released and the state settled, because the owner may delete
    // the control here.
    if (wasInside && !releaseSuppressed_) notifyOwner(kActionDone, kNotifyKind);
    return false;
}

bool ovControl::onDoubleClick(ovEvent& event) {
    if (!notifyAndSurvive(kDoubleClicked)) return false;
    // The owner has had the double-click; with no press under way this resets the state without
    // sending a click as well.
    onMouseUp(event);
    return false;
}

bool ovControl::pointerIsOver(const ovPoint& point) {
    if (!isWindowless()) return hitTest(point);
    ovWindow* host = hostWindow();
    // A windowless control shares its host's window, so the host must also name it as the child at
    // that point; another one may lie over it.
    return host != nullptr && host->childAt(point.x(), point.y()) == this && hitTest(point);
}

bool ovControl::onMouseMove(ovEvent& event) {
    if (hoverTracking_) {
        const bool over = hitTest(event.position);
        if (over && !hovering_) {
            // With the capture held, moves outside the control still arrive here, which is how the
            // end of the hover is noticed.
            captureMouse();
            hovering_ = true;
            pointerInside_ = true;
            if (!notifyAndSurvive(kHoverNotifyValue)) return false;
        } else if (!over && hovering_) {
            hovering_ = false;
            releaseMouse();
            if (!notifyAndSurvive(kHoverNotifyValue)) return false;
        }
    }
    const bool inside = pointerIsOver(event.position);
    if (inside && !pointerInside_) {
        pointerInside_ = true;
        onMouseEnter(nullptr);
    } else if (!inside && pointerInside_) {
        pointerInside_ = false;
        onMouseLeave(nullptr);
    }
    return false;
}

void ovControl::onMouseEnter(void*) {
    if (hotTracking_) redraw();
}

void ovControl::onMouseLeave(void*) {
    pointerInside_ = false;
    if (hotTracking_) redraw();
}

// The watch list and the tab orders stay as they are, since running handlers and windows still
// refer to this control.
void ovControl::resetState() {
    // The window's own identity stays: only the control's states start over.
    controlId_ = 0;
    pressed_ = hoverTracking_ = hovering_ = undoMark_ = disabled_ = false;
    pointerInside_ = hotTracking_ = releaseSuppressed_ = false;
    hoverText_[0] = 0;
}
