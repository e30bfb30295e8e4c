#pragma once

#include <memory>

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A solid or outlined rectangle of one colour. It takes the mouse and does nothing with it.
class ovFill : public ovControl {
public:
    // The window exists at once.
    ovFill(const ovRect& bounds, ovWindow* parent, const ovColor& color, bool frameOnly);
    ~ovFill() override;

    // Replaces the colour with a copy and marks the fill for repaint; running out of memory throws,
    // leaving the fill without a colour.
    void setColor(const ovColor& color);
    const ovColor* color() const { return color_.get(); }
    bool frameOnly() const { return frameOnly_; }

    const char* className() const override { return "ovFill"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseUp(ovEvent&) override { return false; }
    bool onMouseMove(ovEvent&) override { return false; }
    void resetState() override;

private:
    std::unique_ptr<ovColor> color_;
    bool frameOnly_ = false;
};
