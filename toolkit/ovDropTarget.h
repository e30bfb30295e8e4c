#pragma once

class ovDragCtl;
class ovEvent;

// What a toolkit window that takes drops answers while a drag control is dragged over it. A drop
// target is a window that also derives from this; the event's point is in the target's client
// coordinates. Every answer is "no" unless the target says otherwise.
class ovDropTarget {
public:
    virtual ~ovDropTarget() = default;
    // Whether the target accepts what the source carries.
    virtual bool dragEnter(ovDragCtl*, ovEvent&) { return false; }
    virtual void dragLeave(ovDragCtl*, ovEvent&) {}
    // The target may clear showOutline to draw its own feedback instead.
    virtual void dragOver(ovDragCtl*, ovEvent&, bool& /*showOutline*/) {}
    virtual void drop(ovDragCtl*, ovEvent&) {}
};
