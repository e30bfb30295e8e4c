#pragma once

#include "toolkit/ovControl.h"

class ovMenu;
class ovSlider;

// A pop-up menu with a thin slider strip above it, below it, or both, the strips sharing one
// value range. Whatever a part reports reaches the owner as one notification naming the part
// (kTopSliderId, kMenuId, kBottomSliderId); a strip starting a drag passes its -12345 on. The
// owner then reads sliderValue or the menu's current id.
class ovMenuSlider : public ovControl {
public:
    static constexpr int kTopSliderId = 5000;
    static constexpr int kMenuId = 5001;
    static constexpr int kBottomSliderId = 5002;
    static constexpr int kStripHeight = 7;
    static constexpr int kMenuHeight = 17;
    static constexpr int kMenuInset = 3;

    ovMenuSlider(const ovRect& rect, ovWindow* parent, int id, double minimum, double maximum, double value,
                 bool topSlider, bool bottomSlider);
    ~ovMenuSlider() override;

    // 0 when that strip does not exist.
    virtual double sliderValue(bool top) const;
    virtual void setSliderValue(double x, bool top);
    virtual ovSlider* topSlider() const { return top_; }
    virtual ovMenu* menu() const { return menu_; }
    virtual ovSlider* bottomSlider() const { return bottom_; }
    virtual void setSliderMinimum(double x);
    virtual void setSliderMaximum(double x);
    virtual void setPartsToolTip(const char* text);

    const char* className() const override { return "ovMenuSlider"; }
    bool onPaint(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    void resetState() override;

private:
    void deleteParts();

    ovSlider* top_ = nullptr;
    ovMenu* menu_ = nullptr;
    ovSlider* bottom_ = nullptr;
};
