#pragma once

#include "toolkit/ovControl.h"

// A scroll bar: a position within a range, moved by lines and pages. Clicks on either side of
// the thumb ask the owner to page (command kinds 16 page down, 17 page up, with the bar's id).
class ovScrollbar : public ovControl {
public:
    enum Orientation { kHorizontal = 0, kVertical = 1 };
    static constexpr int kDefaultPage = 100;

    ovScrollbar(const ovRect& bounds, ovWindow* parent, int controlId, int orientation);

    void setPosition(int value);
    int position() const { return position_; }
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void lineBy(int n) { setPosition(position_ + n); }
    void pageBy(int n) { setPosition(position_ + n * page_); }
    void setPage(int value) { page_ = value; }
    int page() const { return page_; }
    bool isVertical() const { return orientation_ == kVertical; }

    const char* className() const override { return "ovScrollbar"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

    // The thumb's rectangle in client coordinates.
    ovRect thumbRect() const;

private:
    int orientation_;
    int position_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    int page_ = kDefaultPage;
};
