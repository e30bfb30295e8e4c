#pragma once

#include <string>
#include <vector>

#include "toolkit/ovControl.h"

class ovScrollbar;

// A read-only box of text lines with a vertical and a horizontal scroll bar, for reading long
// texts. It has no selection; a click notifies the owner like any control. The list may scroll
// five lines past its end.
class ovTextList : public ovControl {
public:
    static constexpr int kRowHeight = 15;
    static constexpr int kVerticalBarId = 1;
    static constexpr int kHorizontalBarId = 2;
    static constexpr int kScrollPastEnd = 5;
    static constexpr int kFontKind = 2;

    ovTextList(const ovRect& rect, ovWindow* parent, int command, std::vector<std::string> lines);
    ~ovTextList() override;

    // Places the list and lays out its bars, rows, ranges and page sizes again.
    void setBounds(const ovRect& rect);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    int visibleRows() const { return visibleRows_; }
    int widestLine() const { return widest_; }
    // The line shown in a visible row, or nullptr past the end of the list.
    const char* lineInRow(int row) const;
    ovScrollbar* verticalBar() const { return vertical_; }
    ovScrollbar* horizontalBar() const { return horizontal_; }

    const char* className() const override { return "ovTextList"; }
    bool onCommand(ovEvent& event) override;
    bool onWheel(float dx, float dy) override;
    bool onKeyUp(ovEvent&) override { return true; }
    bool onPaint(ovEvent& event) override;

private:
    std::vector<std::string> lines_;
    int widest_ = 0;
    int visibleRows_ = 0;
    ovScrollbar* vertical_ = nullptr;
    ovScrollbar* horizontal_ = nullptr;
};
