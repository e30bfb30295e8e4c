#pragma once

#include <cstdint>

#include "toolkit/ovControl.h"

// The toolkit's own scroll bar: a position within an integer range, two 16-pixel arrow buttons, a
// track and a proportional thumb. A press on an arrow or the track tells the owner to step (line
// kinds 14 forward and 15 back, page kinds 16 and 17, with the position as the value) and, while
// the button is held, again at most every 250 ms from the idle tick; the owner does the stepping.
// Dragging the thumb sets the position and reports kind 18. No setter redraws or notifies.
class ovScrollbar : public ovControl {
public:
    enum Orientation { kHorizontal = 0, kVertical = 1 };
    // What a press lands on.
    enum Part { kNone = 0, kPageBack = 1, kPageForward = 2, kThumb = 3, kLineBack = 4, kLineForward = 5 };
    static constexpr int kDefaultPage = 100;
    static constexpr int kArrowLength = 16;
    static constexpr int kMinimumThumb = 16;
    static constexpr uint32_t kRepeatMs = 250;

    // Does not create the window; the owner calls create().
    ovScrollbar(const ovRect& bounds, ovWindow* parent, int controlId, int orientation);
    // Creates the window at once, with page size 1.
    ovScrollbar(const ovRect& bounds, ovWindow* parent, int controlId, bool vertical, int minimum, int maximum,
                int position);

    void setMinimum(int n);
    void setMaximum(int n);
    void setPosition(int n);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    void setPageSize(int n) { page_ = n; }
    int pageSize() const { return page_; }
    void stepPages(int n) { setPosition(position_ + n * page_); }
    void stepBy(int n) { setPosition(position_ + n); }
    void setRange(int minimum, int maximum);
    void setRangeAndPosition(int minimum, int maximum, int position);
    void notifyPosition();
    void clampPosition();
    // The names the panels use.
    void lineBy(int n) { stepBy(n); }
    void pageBy(int n) { stepPages(n); }
    void setPage(int value) { setPageSize(value); }
    int page() const { return page_; }
    bool isVertical() const { return orientation_ == kVertical; }

    int activePart() const { return active_; }
    // The part under a coordinate along the bar.
    Part partAt(int along) const;
    // The thumb's start (pixels after the bar's start) and length; length 0 when nothing is laid out.
    int thumbStart() const;
    int thumbLength() const;
    // The thumb's rectangle in client coordinates.
    ovRect thumbRect() const;

    const char* className() const override { return "ovScrollbar"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onCommand(ovEvent&) override { return false; }
    void onIdle() override;

private:
    int length() const;
    double scale() const;
    int along(const ovEvent& event) const;
    ovRect spanRect(int from, int to) const;
    static int kindOf(int part);

    int orientation_;
    int active_ = kNone;
    int grabOffset_ = 0;
    int position_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    int page_ = kDefaultPage;
};
