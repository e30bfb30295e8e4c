#pragma once

#include "toolkit/ovDragCtl.h"
#include "toolkit/ovDropTarget.h"

// The area of a swatch bin the swatches live in. It paints only its background, hands its swatches' and fields'
// commands to the bin panel, and takes drops of its drag kind on its empty part: a click notifies 0, a double
// click or a drop 1 (a swatch from outside the bins: 2).
class VellPane : public ovDragCtl, public ovDropTarget {
public:
    VellPane(const ovRect& rect, ovWindow* parent, int id, int dragKind);

    const char* className() const override { return "VellPane"; }
    bool onPaint(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    bool canDrag() override { return false; }

    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragLeave(ovDragCtl*, ovEvent&) override {}
    void dragOver(ovDragCtl*, ovEvent&, bool&) override {}
    void drop(ovDragCtl* source, ovEvent& event) override;
};
