#pragma once

#include "toolkit/ovControl.h"

class ovCaption;
class ovColor;
class ovEditField;
class ovScrollButton;

// Where a captioned edit field goes and what it starts with, named at the call.
struct ovCapEdLayout {
    bool captionAbove = false;
    // The top-left of the edit field in the parent's client coordinates.
    int x = 0;
    int y = 0;
    int captionWidth = 0;
    int editWidth = 0;
};

// The standard panel row of label, number and up-and-down arrows: a caption, a numeric edit
// field and a spin button side by side in the parent, kept together. The composite's own window
// covers no area. The parts tell the parent directly: the field with the composite's id, the spin
// button with id + kSpinIdOffset (and the field's commit pair in the field's name).
class ovCapEd : public ovControl {
public:
    static constexpr int kSpinIdOffset = 10000;
    static constexpr int kFieldHeight = 17;
    static constexpr int kSpinWidth = 14;
    static constexpr int kCaptionHeight = 12;

    ovCapEd(ovWindow* parent, int id, const char* caption, const ovCapEdLayout& layout, double initialValue,
            double step, double largeStep);
    ~ovCapEd() override;

    // Moves the three parts to the layout for a new field position (a caption above goes 18
    // pixels up instead of 14) and redraws.
    void moveTo(int x, int y);
    void setRange(double minimum, double maximum);
    // Shows the value without telling the owner.
    void setValue(double value);
    // The parts' background colour, without repaint.
    void setPartsBackground(const ovColor& color);
    void setPartsToolTip(const char* text);
    bool isFieldHidden() const;
    void takeFocus();

    ovCaption* caption() const { return caption_; }
    ovEditField* field() const { return field_; }
    ovScrollButton* spinButton() const { return spin_; }

    void disable() override;
    void enable() override;
    void redraw() override;
    bool acceptFocusForward() override;
    bool acceptFocusBackward() override;
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

private:
    void place(int x, int y, int captionRise);

    bool captionAbove_ = false;
    int captionWidth_ = 0;
    int editWidth_ = 0;
    ovCaption* caption_ = nullptr;
    ovEditField* field_ = nullptr;
    ovScrollButton* spin_ = nullptr;
};
