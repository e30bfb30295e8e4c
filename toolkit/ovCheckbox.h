#pragma once

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A 13 by 13 box with a label beside it, square with a tick or round as a radio button. A click
// toggles a square box; a radio box can only be switched on by a click (its owner switches the
// others off). A click that changed the state tells the owner 0.
class ovCheckbox : public ovControl {
public:
    static constexpr int kLabelSize = 160;
    static constexpr int kBoxSize = 13;
    static constexpr int kLabelGap = 4;
    // The drawn states.
    enum Look { kUnchecked = 0, kUncheckedPressed = 1, kChecked = 2, kCheckedPressed = 3 };

    struct Style {
        bool labelAfterBox = true;
        bool radio = false;
        bool largeText = false;
    };

    // The width of a box whose label shows on one line, in the font the box draws it with, measured on the window
    // the box is to sit in.
    static int widthShowingLabel(ovWindow& parent, const char* label, const Style& style);

    // Without a colour the box sits on its parent's background.
    ovCheckbox(const ovRect& rect, ovWindow* parent, const char* label, int command, const Style& style,
               const ovColor* background = nullptr);

    virtual void check();
    virtual void uncheck();
    virtual bool isChecked() const { return checked_; }
    // Copies at most 159 characters and redraws.
    virtual void setLabel(const char* label);

    const char* label() const { return label_; }
    bool isRadio() const { return radio_; }
    const ovRect& boxRect() const { return box_; }
    const ovRect& labelRect() const { return labelRect_; }
    Look look() const;

    bool onCommand(ovEvent& event) override;
    bool onDoubleClick(ovEvent&) override { return false; }
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    void resetState() override;

private:
    void drawSquare(ovDevice& device, Look look) const;
    void drawRadio(ovDevice& device, Look look) const;

    char label_[kLabelSize] = {};
    bool labelAfterBox_ = true;
    ovRect box_;
    ovRect labelRect_;
    bool checked_ = false;
    bool radio_ = false;
    bool coloured_ = false;
    ovColor background_{6};
    bool largeText_ = false;
};
