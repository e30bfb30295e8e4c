// The scroll bar: its layout, the parts a press lands on, the timed repeat and the dragged thumb.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovTextList.h"
#include "toolkit/ovTickSource.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

namespace {

uint32_t fakeNow = 1000;
uint32_t fakeTicks() {
    return fakeNow;
}

// Records the scroll kinds and values a bar reports.
class BarOwner : public ControlOwner {
public:
    bool onCommand(ovEvent& event) override {
        const bool scrollKind = event.eventKind >= ovEvent::kLineDown && event.eventKind <= ovEvent::kThumbPosition;
        if (scrollKind) reports.emplace_back(event.eventKind, event.value);
        return true;
    }
    std::vector<std::pair<int, int>> reports;
};

struct Scrollbars : ::testing::Test {
    void SetUp() override { ovSetTickSource(fakeTicks); }
    void TearDown() override { ovSetTickSource(nullptr); }
    BarOwner owner;
};

} // namespace

TEST_F(Scrollbars, SettersClampWithoutNotifying) {
    ovScrollbar bar(ovRect(0, 0, 16, 200), &owner, 5, true, 0, 10, 40);
    EXPECT_EQ(bar.position(), 10);
    EXPECT_EQ(bar.pageSize(), 1);
    bar.setPageSize(4);
    bar.stepPages(-2);
    EXPECT_EQ(bar.position(), 2);
    bar.stepBy(-5);
    EXPECT_EQ(bar.position(), 0);
    bar.setRangeAndPosition(20, 30, 25);
    EXPECT_EQ(bar.position(), 25);
    bar.setMaximum(22);
    EXPECT_EQ(bar.position(), 22);
    EXPECT_TRUE(owner.reports.empty());
}

TEST_F(Scrollbars, PressesLandOnArrowsTrackAndThumb) {
    struct Case {
        int length, minimum, maximum, position;
        int at;
        int part;
        int thumbLength;
    };
    const Case cases[] = {
        {200, 0, 0, 0, 100, ovScrollbar::kNone, 0}, // one position: only track
        {30, 0, 10, 5, 10, ovScrollbar::kLineBack, 16},
        {30, 0, 10, 5, 15, ovScrollbar::kLineForward, 16},
        {200, 0, 1000, 0, 10, ovScrollbar::kLineBack, 16}, // tiny thumb stays 16 pixels
        {200, 0, 1000, 0, 190, ovScrollbar::kLineForward, 16},
        {200, 0, 1000, 0, 20, ovScrollbar::kThumb, 16},
        {200, 0, 1000, 0, 100, ovScrollbar::kPageForward, 16},
        {200, 0, 3, 3, 100, ovScrollbar::kPageBack, 42},
    };
    for (const Case& c : cases) {
        ovScrollbar bar(ovRect(0, 0, 16, c.length), &owner, 5, true, c.minimum, c.maximum, c.position);
        EXPECT_EQ(bar.partAt(c.at), c.part) << c.length << " at " << c.at;
        EXPECT_EQ(bar.thumbLength(), c.thumbLength) << c.length;
    }
}

TEST_F(Scrollbars, AHeldArrowReportsEveryQuarterSecondAndTheThumbDragRounds) {
    ovScrollbar bar(ovRect(0, 0, 200, 16), &owner, 5, false, 0, 10, 0);
    ovEvent press = mouseAt(195, 8);
    bar.onMouseDown(press);
    EXPECT_EQ(owner.reports, (std::vector<std::pair<int, int>>{{ovEvent::kLineDown, 0}}));
    fakeNow += ovScrollbar::kRepeatMs;
    bar.onIdle();
    EXPECT_EQ(owner.reports.size(), 1u);
    fakeNow += 1;
    bar.onIdle();
    EXPECT_EQ(owner.reports.size(), 2u);
    bar.onMouseUp(press);
    fakeNow += 1000;
    bar.onIdle();
    EXPECT_EQ(owner.reports.size(), 2u);

    // Scale (200 - 32) / 11: the thumb is 15.27 pixels a step; grabbing at its start and moving
    // 1.6 steps lands on 2.
    owner.reports.clear();
    ovEvent grab = mouseAt(17, 8);
    bar.onMouseDown(grab);
    ASSERT_EQ(bar.activePart(), ovScrollbar::kThumb);
    ovEvent drag = mouseAt(17 + 24, 8);
    bar.onMouseMove(drag);
    bar.onMouseUp(drag);
    EXPECT_EQ(bar.position(), 2);
    EXPECT_EQ(owner.reports, (std::vector<std::pair<int, int>>{{ovEvent::kThumbPosition, 2}}));
}

// A text list steps its bars as they report; holding the track below the thumb pages on until
// the list has scrolled five lines past its end.
TEST_F(Scrollbars, AHeldTrackPagesATextListToItsEnd) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("Line " + std::to_string(i));
    ovTextList list(ovRect(0, 0, 200, 152), &owner, 9, lines);
    ASSERT_EQ(list.visibleRows(), 10);
    ovScrollbar& bar = *list.verticalBar();
    EXPECT_EQ(bar.maximum(), 95);
    EXPECT_EQ(bar.pageSize(), 10);
    ovEvent press = mouseAt(8, 100);
    bar.onMouseDown(press);
    for (int i = 0; i < 20; ++i) {
        fakeNow += ovScrollbar::kRepeatMs + 1;
        bar.onIdle();
    }
    bar.onMouseUp(press);
    EXPECT_EQ(bar.position(), 95);
    EXPECT_STREQ(list.lineInRow(0), "Line 95");
    EXPECT_STREQ(list.lineInRow(4), "Line 99");
    EXPECT_EQ(list.lineInRow(5), nullptr);
}
