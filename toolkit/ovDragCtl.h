#pragma once

#include "toolkit/ovControl.h"

class ovDropTarget;

// What is being dragged, for the whole program: set by every press on a drag control from its
// payload, cleared by every release; null when nothing is dragged.
void* ovDragPayload();

// The base of controls that can be dragged onto another window. On top of the control's
// press-and-release it follows a moved press with a dotted outline, asks the window under the
// pointer (an ovDropTarget) whether it takes the drag and hands it the drop. With repeated mouse
// moves on, a press held above or below the control reports how many control heights away it is.
class ovDragCtl : public ovControl {
public:
    // A drag ending this close to its press point, in x and in y, is a click.
    static constexpr int kClickSlop = 5;

    // Does not create the window: the concrete control does. Drag kind 0 never starts a drag.
    ovDragCtl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId, int dragKind);
    ~ovDragCtl() override;

    virtual void setNotifyOnPress(bool flag) { notifyOnPress_ = flag; }
    virtual bool canDrag() { return true; }
    virtual void* dragPayload() { return nullptr; }
    // Dotted, exclusive-or: drawing it a second time erases it.
    virtual void drawDragOutline();

    bool notifyOnPress() const { return notifyOnPress_; }
    int dragKind() const { return dragKind_; }
    bool isDragging() const { return dragging_; }
    bool outlineShown() const { return outlineShown_; }
    bool altAtPress() const { return altAtPress_; }
    int stepCount() const { return stepCount_; }
    // For controls that start a drag from a double-click.
    void publishPayload();
    // Ends a press or drag under way without a drop, for an owner about to delete the control: the outline goes,
    // the mouse is released and the control's payload is no longer what is being dragged.
    void cancelDrag();

    bool onDoubleClick(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;

private:
    bool dragAllowed();
    void countSteps(const ovEvent& event);
    void followDrag(const ovEvent& event);
    void eraseOutline();
    void endGesture();

    bool notifyOnPress_ = false;
    int dragKind_ = 0;
    bool dragging_ = false;
    bool targetAccepts_ = false;
    ovWindow* target_ = nullptr;
    ovPoint lastDragPoint_;
    bool outlineShown_ = false;
    bool altAtPress_ = false;
    bool moved_ = false;
    int pressX_ = -1;
    int pressY_ = -1;
    int stepCount_ = 0;
};
