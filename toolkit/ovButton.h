#pragma once

#include <memory>

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A text push button with a one-pixel bevel: raised, sunken while pressed with the pointer over
// it, flat when disabled. A click that ends inside sends the owner 0.
class ovButton : public ovControl {
public:
    static constexpr int kLabelSize = 256;
    // A button colour darkens by this factor while the button is pushed.
    static constexpr double kPressedShade = 0.75;

    // The window exists at once; without a colour the face is palette grey 2 (9 while pushed).
    ovButton(const ovRect& rect, ovWindow* parent, const char* label, int command, bool largeText,
             const ovColor* color);
    ~ovButton() override;

    // Copies at most 255 characters of the label and redraws.
    void setText(const char* text);
    const char* text() const { return title(); }
    bool largeText() const { return largeText_; }
    const ovColor* buttonColor() const { return color_.get(); }
    const ovColor* pressedColor() const { return pressedColor_.get(); }

    bool onPaint(ovEvent& event) override;
    // A second click of a double-click is one more release; it adds nothing.
    bool onDoubleClick(ovEvent& event) override { return onMouseUp(event); }

private:
    bool largeText_ = false;
    std::unique_ptr<ovColor> color_;
    std::unique_ptr<ovColor> pressedColor_;
};
