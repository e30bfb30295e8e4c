// ovEmpty: an invisible control that hands its mouse events to its parent.
#include "toolkit/ovEmpty.h"

#include "toolkit/ovEvent.h"

ovEmpty::ovEmpty(const ovRect& bounds, ovWindow* parent) : ovControl(bounds, parent, "empty", -1) {
    create();
}

ovEvent ovEmpty::inParent(const ovEvent& event) const {
    ovEvent moved = event;
    ovRect bounds;
    getBounds(bounds);
    moved.position.set(event.position.x() + bounds.left(), event.position.y() + bounds.top());
    return moved;
}

bool ovEmpty::onMouseDown(ovEvent& event) {
    if (parent() == nullptr) return false;
    ovEvent moved = inParent(event);
    return parent()->onMouseDown(moved);
}

bool ovEmpty::onMouseMove(ovEvent& event) {
    if (parent() == nullptr) return false;
    ovEvent moved = inParent(event);
    return parent()->onMouseMove(moved);
}

bool ovEmpty::onMouseUp(ovEvent& event) {
    if (parent() == nullptr) return false;
    ovEvent moved = inParent(event);
    const bool answer = parent()->onMouseUp(moved);
    notifyOwner(kActionDone, kNotifyKind);
    return answer;
}
