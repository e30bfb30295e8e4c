#pragma once

#include <memory>

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A two-tone line between groups of controls: the upper (or left) half in the base colour, the
// rest in a second colour, lighter or, with Darker, darker than the base.
class ovDivider : public ovControl {
public:
    static constexpr double kLighter = 1.5;
    static constexpr double kDarker = 0.666667;

    // Darker takes effect from the next setColor: a new divider shows the lighter second colour.
    ovDivider(const ovRect& bounds, ovWindow* parent, const ovColor& color, bool darker);
    ~ovDivider() override;

    // The base colour and the second colour made from it. Components above 43690 do not fit 16
    // bits once lightened; callers keep below that.
    void setColor(const ovColor& color);
    const ovColor* baseColor() const { return base_.get(); }
    const ovColor* secondColor() const { return second_.get(); }
    bool isDarker() const { return darker_; }

    const char* className() const override { return "ovDivider"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseUp(ovEvent&) override { return false; }
    bool onMouseMove(ovEvent&) override { return false; }
    void resetState() override;

private:
    std::unique_ptr<ovColor> base_;
    std::unique_ptr<ovColor> second_;
    bool darker_ = false;
};
