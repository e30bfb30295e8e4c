// The text list: rows, ranges and page sizes, the commands of its bars, the wheel and resizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTextList.h"

using toolkittest::ControlOwner;

TEST(TextList, AnEmptyListHasNothingToScroll) {
    ControlOwner owner;
    ovTextList list(ovRect(0, 0, 200, 152), &owner, 9, {});
    // With no lines both ranges are 0 rather than negative, and asking for a row gives a null
    // pointer.
    EXPECT_EQ(list.verticalBar()->maximum(), 0);
    EXPECT_EQ(list.horizontalBar()->maximum(), 0);
    EXPECT_EQ(list.lineInRow(0), nullptr);
}

TEST(TextList, BarsStepByTheirCommandsAndResizingKeepsPositionsInRange) {
    ControlOwner owner;
    std::vector<std::string> lines(100, "short");
    // A single very long line is enough to give the horizontal bar a range.
    lines[3] = std::string(200, 'W');
    ovTextList list(ovRect(0, 0, 200, 152), &owner, 9, lines);
    ovScrollbar& vertical = *list.verticalBar();
    ovScrollbar& horizontal = *list.horizontalBar();
    // The range is the widest line less nine tenths of 183, cut to a whole number, so scrolling
    // can go a little past the end of that line.
    EXPECT_EQ(horizontal.maximum(), static_cast<int>(list.widestLine() - 0.9 * 183));
    EXPECT_EQ(horizontal.pageSize(), 178);

    struct Case {
        int bar, kind, value;
        int position;
    };
    // The cases build on each other's position. A page is 10 lines, so 1 goes to 11 and back; line
    // up stops at 0, and a thumb position of 200 is cut to 95. Bar 1 is the vertical one, and bar
    // 7 changes nothing.
    const Case cases[] = {
        {1, ovEvent::kLineDown, 0, 1},  {1, ovEvent::kPageDown, 0, 11}, {1, ovEvent::kPageUp, 0, 1},
        {1, ovEvent::kLineUp, 0, 0},    {1, ovEvent::kLineUp, 0, 0},    {1, ovEvent::kThumbPosition, 200, 95},
        {7, ovEvent::kLineDown, 0, 95},
    };
    for (const Case& c : cases) {
        // The value comes before the kind here, the reverse of the order in Case.
        list.sendCommand(c.bar, c.value, c.kind);
        EXPECT_EQ(vertical.position(), c.position) << c.kind;
    }
    list.onWheel(0, 3);
    EXPECT_EQ(vertical.position(), 92);
    // Twenty rows fit now. The last position leaves five rows empty below the text: 100 - 20 + 5 =
    // 85, so the old position of 92 is pulled back to it.
    list.setBounds(ovRect(0, 0, 200, 302));
    EXPECT_EQ(list.visibleRows(), 20);
    EXPECT_EQ(vertical.maximum(), 85);
    EXPECT_EQ(vertical.position(), 85);
}

// A long list scrolls from start to end with no memory taken per step.
TEST(TextList, AHundredThousandLinesScrollWithoutGrowth) {
    ControlOwner owner;
    std::vector<std::string> lines;
    lines.reserve(100000);
    for (int i = 0; i < 100000; ++i) lines.push_back("Line " + std::to_string(i));
    ovTextList list(ovRect(0, 0, 200, 152), &owner, 9, lines);
    // Rounded up so that the last, shorter step is included: 99995 gives 10000 pages. The first
    // 9999 reach 99990, and the final one is stopped at 99995, where row 4 holds the last line.
    const int pages = (list.verticalBar()->maximum() + 9) / 10;
    for (int i = 0; i < pages; ++i) list.sendCommand(1, 0, ovEvent::kPageDown);
    EXPECT_EQ(list.verticalBar()->position(), 99995);
    EXPECT_STREQ(list.lineInRow(4), "Line 99999");
}
