#include "toolkit/ovControl.h"

#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTextField.h"

namespace {

constexpr int kClickNotifyKind = 21;

} // namespace

ovControl::ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId)
    : ovTabbedWindow(bounds, parent, title), controlId_(controlId) {
    setId(controlId);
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
    // A sibling or child window lying over the control takes the point.
    HWND own = nativeHandle();
    HWND parentHandle = GetParent(own);
    if (parentHandle == nullptr) return true;
    POINT inParent{point.x(), point.y()};
    MapWindowPoints(own, parentHandle, &inParent, 1);
    HWND hit = ChildWindowFromPointEx(parentHandle, inParent, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    return hit == nullptr || hit == own;
}

void ovControl::disable() {
    disabled_ = true;
    redraw();
}

void ovControl::enable() {
    disabled_ = false;
    redraw();
}

bool ovControl::takeTabFocus() {
    ovSetFocus(this);
    takeFocusHook(0);
    return true;
}

bool ovControl::takeBackTabFocus() {
    ovSetFocus(this);
    takeFocusHook(0);
    return true;
}

void ovControl::setHoverText(const char* text) {
    ovCopyTextField(hoverText_, sizeof hoverText_, text);
    hoverNotify_ = true;
}

void ovControl::notifyOwner(int value, int kind) {
    if (disabled_ || parent() == nullptr) return;
    parent()->sendCommand(controlId_, value, kind);
}

bool ovControl::onMouseDown(ovEvent&) {
    ovSetFocus(this);
    pressed_ = true;
    mouseInside_ = true;
    captureMouse();
    redraw();
    return false;
}

bool ovControl::onMouseUp(ovEvent&) {
    const bool wasInside = mouseInside_;
    releaseMouse();
    mouseInside_ = false;
    pressed_ = false;
    redraw();
    if (wasInside && !suppressClickNotify_) notifyOwner(0, kClickNotifyKind);
    return false;
}

bool ovControl::onDoubleClick(ovEvent& event) {
    notifyOwner(1, kClickNotifyKind);
    onMouseUp(event);
    return false;
}

bool ovControl::isPointerInside(const ovPoint& point) {
    if (!isWindowless()) return hitTest(point);
    ovWindow* host = hostWindow();
    return host != nullptr && host->childAt(point.x(), point.y()) == this && hitTest(point);
}

bool ovControl::onMouseMove(ovEvent& event) {
    if (hoverNotify_) {
        const bool over = hitTest(event.position);
        if (over && !hovering_) {
            captureMouse();
            hovering_ = true;
            mouseInside_ = true;
            notifyOwner(kHoverNotifyValue, kClickNotifyKind);
        } else if (!over && hovering_) {
            hovering_ = false;
            releaseMouse();
            notifyOwner(kHoverNotifyValue, kClickNotifyKind);
        }
    }
    const bool inside = isPointerInside(event.position);
    if (inside && !mouseInside_) {
        mouseInside_ = true;
        onMouseEnter(nullptr);
    } else if (!inside && mouseInside_) {
        mouseInside_ = false;
        onMouseLeave(nullptr);
    }
    return false;
}

void ovControl::onMouseEnter(void*) {
    if (highlightOnHover_) redraw();
}

void ovControl::onMouseLeave(void*) {
    mouseInside_ = false;
    if (highlightOnHover_) redraw();
}

void ovControl::resetState() {
    // The window's own identity stays: only the control's states start over.
    controlId_ = 0;
    pressed_ = hoverNotify_ = hovering_ = extraFlag_ = disabled_ = false;
    mouseInside_ = highlightOnHover_ = suppressClickNotify_ = false;
    hoverText_[0] = 0;
}
