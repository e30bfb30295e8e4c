#pragma once

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A push button: its title drawn over a face that darkens while it is pressed. A click sends the
// owner a command with the button's command number.
class ovButton : public ovControl {
public:
    // The window exists at once; without a colour the face is the toolkit's button grey.
    ovButton(const ovRect& rect, ovWindow* parent, const char* text, int command, int style, const ovColor* color);

    // Copies the text into the title and redraws.
    void setText(const char* text);
    const char* text() const { return title(); }
    int buttonStyle() const { return style_; }

    const char* className() const override { return "ovButton"; }
    bool onPaint(ovEvent& event) override;

private:
    int style_;
    ovColor face_;
};
