#pragma once

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A control that fills its rectangle with one colour: separators and backgrounds of panels.
class ovFill : public ovControl {
public:
    ovFill(const ovRect& bounds, ovWindow* parent, const ovColor& color, bool flag);

    const ovColor& color() const { return color_; }
    bool flag() const { return flag_; }

    const char* className() const override { return "ovFill"; }
    bool onPaint(ovEvent& event) override;

private:
    ovColor color_;
    bool flag_;
};

// A separator fill at (x, y) of size w x h in the program's separator colour, created at once;
// null when memory runs out.
ovFill* ovMakeFill(ovWindow* parent, int x, int y, int w, int h);
// The program's separator colour.
const ovColor& ovSeparatorColor();
