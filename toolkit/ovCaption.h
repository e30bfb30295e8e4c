#pragma once

#include "toolkit/ovColor.h"
#include "toolkit/ovControl.h"

// A static text label with a font choice, an alignment, an optional coloured box behind the text
// and an optional font face of its own. It takes no focus and sends nothing.
class ovCaption : public ovControl {
public:
    static constexpr int kFaceNameSize = 260;
    // Alignment flags: 2 centres horizontally, 4 vertically; the others leave the text at the top left.
    static constexpr int kLeftTop = 1;
    static constexpr int kCentreHorizontally = 2;
    static constexpr int kCentreVertically = 4;
    static constexpr int kCentred = kCentreHorizontally | kCentreVertically;

    // Font choice 0, 1, 2 is font kind 0, 2, 3; a face name, when given, replaces the kind.
    ovCaption(const ovRect& rect, ovWindow* parent, const char* text, int fontChoice, int alignment,
              const ovColor* color = nullptr, bool coloured = false, int textOffsetX = 0, int textOffsetY = 0,
              const char* faceName = nullptr, int faceHeight = 0);

    // Choices outside 0-2 change nothing.
    void setFontChoice(int choice);
    void setText(const char* text);
    const char* text() const { return title(); }
    // With a colour: the caption becomes coloured in a copy of it; either way it redraws.
    void setColor(const ovColor* color);
    // The window's background colour, without repaint, which also colours the caption.
    void setCaptionBackground(const ovColor& color);
    // The width of the text on one line in the caption's font.
    int textWidth();
    int fontKind() const { return fontKind_; }
    int alignment() const { return alignment_; }
    bool isColoured() const { return coloured_; }
    const ovColor& color() const { return color_; }

    bool acceptFocusForward() override { return false; }
    bool acceptFocusBackward() override { return false; }
    const char* className() const override { return "ovCaption"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return true; }
    bool onMouseUp(ovEvent&) override { return true; }
    bool onMouseMove(ovEvent&) override { return true; }
    void resetState() override;

private:
    class FontScope;

    int fontKind_ = 0;
    char faceName_[kFaceNameSize] = {};
    int faceHeight_ = 0;
    bool bold_ = false;
    bool coloured_ = false;
    int alignment_ = kLeftTop;
    ovColor color_{1};
    int textOffsetX_ = 0;
    int textOffsetY_ = 0;
};
