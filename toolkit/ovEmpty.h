#pragma once

#include "toolkit/ovControl.h"

// An invisible control: it draws nothing and hands its mouse events, moved into its parent's
// coordinates, to its parent, telling the owner 0 at each release.
class ovEmpty : public ovControl {
public:
    ovEmpty(const ovRect& bounds, ovWindow* parent);

    const char* className() const override { return "ovEmpty"; }
    bool onPaint(ovEvent&) override { return false; }
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;

private:
    ovEvent inParent(const ovEvent& event) const;
};
