#pragma once

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A static label: one line of text, left-aligned or centred, over the parent's background or a
// colour of its own. It takes no focus and sends nothing.
class ovCaption : public ovControl {
public:
    enum Alignment { kLeft = 0, kCenter = 1, kRight = 2 };

    ovCaption(const ovRect& rect, ovWindow* parent, const char* text, int alignment, bool flag, const ovColor& color,
              int styleA = 0, int styleB = 0);

    void setText(const char* text);
    const char* text() const { return title(); }
    int alignment() const { return alignment_; }
    const ovColor& color() const { return color_; }

    bool takeTabFocus() override { return false; }
    bool takeBackTabFocus() override { return false; }
    const char* className() const override { return "ovCaption"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseUp(ovEvent&) override { return false; }

private:
    int alignment_;
    bool flag_;
    ovColor color_;
};
