#pragma once

#include <memory>
#include <vector>

#include "toolkit/ovTabbedWindow.h"

class ovCaption;
class ovColor;
class ovFill;
class ovTwirlyPane;

// The base of the small tabbed pages that live in a twirly pane: a window in the pane's contents that keeps the
// captions and fills it makes and deletes them with itself.
class VellTabBase : public ovTabbedWindow {
public:
    // The page sits in the pane's contents window, at the rectangle in its coordinates.
    VellTabBase(const ovRect& rect, ovTwirlyPane* pane);
    ~VellTabBase() override;

    const char* className() const override { return "VellTabBase"; }
    ovTwirlyPane* pane() const { return pane_; }

    // A caption kept by the page; style is the caption's font choice and alignment, a colour gives it a coloured
    // background.
    struct CaptionStyle {
        int fontChoice = 0;
        int alignment = 4;
    };
    virtual ovCaption* addCaption(const ovRect& rect, ovWindow* parent, const char* text, int id,
                                  const CaptionStyle& style, const ovColor* color);
    virtual ovFill* addFill(const ovRect& rect, ovWindow* parent, const ovColor& color);

private:
    ovTwirlyPane* pane_;
    std::vector<std::unique_ptr<ovCaption>> captions_;
    std::vector<std::unique_ptr<ovFill>> fills_;
};
