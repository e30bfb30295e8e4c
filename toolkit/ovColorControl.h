#pragma once

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A small rectangle filled with one colour. A click opens the colour dialog at that colour; a colour chosen
// there is stored and the owner hears 0. Setters redraw (or not, as each says) but never notify.
class ovColorControl : public ovControl {
public:
    // Grey of the fill and outline while disabled.
    static constexpr int kDisabledFill = 0x8C8C;
    static constexpr int kDisabledOutline = 0x8080;

    ovColorControl(const ovRect& rect, ovWindow* parent, const char* name, int command, ovColor initial);

    // Writing through it changes the swatch without a redraw.
    virtual ovColor& color() { return color_; }
    // The colour whole, both models as they are; redraws.
    virtual void setColor(const ovColor& color);
    // Red, green and blue of the colour (converted from its HSV when only that is current); no redraw.
    virtual void setColorRGB(ovColor color);

    const char* className() const override { return "ovColorControl"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

private:
    void chooseInDialog();

    ovColor color_;
};
