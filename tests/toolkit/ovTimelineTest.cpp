// The time ruler: time code, label steps as it zooms, markers taken by a press, scrubbing and the
// view that follows it, and a disabled ruler that still shows its range and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlOwner.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTimeline.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;
using toolkittest::painted;

namespace {

constexpr int kId = 10016;
// 412 x 30: the ruler area runs from x 5 to 405 (400 pixels), y 3 to 28.
const ovRect kRect(0, 0, 412, 30);

// Puts the current frame at the start of the view; project and work area both span 0 to 300
// whatever the view is.
ovTimelineRange view(int start, int end) {
    return {.current = start,
            .projectStart = 0,
            .projectEnd = 300,
            .workStart = 0,
            .workEnd = 300,
            .visibleStart = start,
            .visibleEnd = end};
}

// With full set, the hour and minute groups are written even when they are zero.
std::string timeCode(const ovTimeline& ruler, int frame, bool full = false) {
    char text[ovTimeline::kTimeCodeSize];
    ruler.timeCodeText(frame, text, sizeof text, full);
    return text;
}

struct Rulers : ::testing::Test {
    ControlOwner owner{500, 100};
};

} // namespace

TEST_F(Rulers, TimeCodeAtThirtyFramesASecond) {
    ovTimeline ruler("", kRect, &owner, kId, view(0, 300));
    // Frame 45 is one second and 15 frames. Larger groups appear once they are needed: 1815 is 60
    // seconds and 15 frames, so minutes show, and 108015 is an hour and 15 frames. Hours have no
    // leading zero, and seconds and frames stay even at frame 0.
    const struct {
        int frame;
        bool full;
        const char* text;
    } cases[] = {
        {45, false, "01:15"}, {1815, false, "01:00:15"}, {108015, false, "1:00:00:15"},         {0, false, "00:00"},
        {29, false, "00:29"}, {45, true, "0:00:01:15"},  {3600 * 30 * 12, false, "12:00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(timeCode(ruler, c.frame, c.full), c.text) << c.frame;
    ruler.setFrameRate(25);
    // The same arithmetic at the new rate: 1510 frames are 60 seconds of 25 and 10 left over.
    EXPECT_EQ(timeCode(ruler, 1510), "01:00:10");
}

TEST_F(Rulers, LabelsStepBySecondsAndThenByFewerFramesAsTheViewNarrows) {
    ovTimeline ruler("", kRect, &owner, kId, view(0, 300));
    EXPECT_EQ(ruler.labelStep(), 30);
    std::vector<int> steps;
    int lastWidth = 0;
    for (int i = 0; i < 8; ++i) {
        ruler.zoomIn(0);
        const int width = ruler.visibleEnd() - ruler.visibleStart();
        // The width stops changing once the view is too narrow to zoom, which ends the loop before
        // its limit of 8. Halving from 300 goes through 150, about 75, 37 and 18 down to 9, with a
        // new label step at each width.
        if (width == lastWidth) break;
        lastWidth = width;
        if (steps.empty() || steps.back() != ruler.labelStep()) steps.push_back(ruler.labelStep());
    }
    EXPECT_EQ(steps, (std::vector<int>{30, 10, 5, 2, 1}));
    EXPECT_EQ(lastWidth, 9);
    // Ten frames or fewer: zooming in does nothing.
    ruler.setVisibleRange(0, 10);
    ruler.zoomIn(5);
    EXPECT_EQ(ruler.visibleStart(), 0);
    EXPECT_EQ(ruler.visibleEnd(), 10);
    // Frame numbers use other steps than time code: the same view of 300 frames is labelled each
    // 25 frames instead of each 30.
    ruler.setShowsFrameNumbers(true);
    ruler.setVisibleRange(0, 300);
    EXPECT_EQ(ruler.labelStep(), 25);
}

TEST_F(Rulers, ZoomingOutAboutTheCurrentFrameKeepsItsPlace) {
    ovTimeline ruler("", kRect, &owner, kId, view(100, 200));
    ruler.setCurrentFrame(150);
    // -1 zooms about the current frame. Frame 150 is in the middle of 100 to 200, so doubling the
    // width gives 50 to 250 with 150 still in the middle, and zooming in restores the first view
    // exactly.
    ruler.zoomOut(-1);
    EXPECT_EQ(ruler.visibleStart(), 50);
    EXPECT_EQ(ruler.visibleEnd(), 250);
    ruler.zoomIn(-1);
    EXPECT_EQ(ruler.visibleStart(), 100);
    EXPECT_EQ(ruler.visibleEnd(), 200);
}

TEST_F(Rulers, APressAwayFromTheMarkersMovesTheCurrentTimeThere) {
    ovTimeline ruler("", kRect, &owner, kId, view(0, 300));
    // The work markers are moved inward, well away from the press at frame 150, so that it takes
    // neither of them.
    ruler.setWorkStart(30);
    ruler.setWorkEnd(270);
    // 400 pixels show 300 frames, so 200 pixels into the ruler is frame 150 and 240 pixels is
    // frame 180.
    ovEvent press = mouseAt(5 + 200, 15);
    ruler.onMouseDown(press);
    // The scrubbing state is asked through a free function, not through the ruler; it holds from
    // the press to the release.
    EXPECT_TRUE(ovTimelineScrubbing());
    EXPECT_EQ(ruler.dragTarget(), ovTimeline::kCurrentMarker);
    EXPECT_EQ(ruler.currentFrame(), 150);
    ovEvent move = mouseAt(5 + 240, 15);
    ruler.onMouseMove(move);
    EXPECT_EQ(ruler.currentFrame(), 180);
    ruler.onMouseUp(move);
    EXPECT_FALSE(ovTimelineScrubbing());
    EXPECT_EQ(owner.values(), (std::vector<int>{0, 0, 0}));
}

TEST_F(Rulers, TheWorkMarkersAreTakenWhereTheyAreAndTheEndWinsWhenTheyMeetAtTheLeft) {
    ovTimeline ruler("", kRect, &owner, kId, view(0, 300));
    ruler.setCurrentFrame(150);
    ruler.setWorkStart(30);
    ruler.setWorkEnd(270);
    // Frame 30 is at 40 pixels into the ruler, and the press lands 3 pixels to its right. The drag
    // keeps that distance: 83 pixels ends at frame 60, not at 62.
    ovEvent onStart = mouseAt(5 + 40 + 3, 10);
    ruler.onMouseDown(onStart);
    EXPECT_EQ(ruler.dragTarget(), ovTimeline::kWorkStartMarker);
    ovEvent moved = mouseAt(5 + 80 + 3, 10);
    ruler.onMouseMove(moved);
    ruler.onMouseUp(moved);
    EXPECT_EQ(ruler.workStart(), 60);

    // Both markers now lie at frame 0 under the same pixel. The press takes the end marker, which
    // has room to move right, and the work start stays at 0.
    ruler.setWorkStart(0);
    ruler.setWorkEnd(0);
    ovEvent onBoth = mouseAt(5 + 1, 10);
    ruler.onMouseDown(onBoth);
    EXPECT_EQ(ruler.dragTarget(), ovTimeline::kWorkEndMarker);
    ovEvent right = mouseAt(5 + 41, 10);
    ruler.onMouseMove(right);
    ruler.onMouseUp(right);
    EXPECT_EQ(ruler.workEnd(), 30);
    EXPECT_EQ(ruler.workStart(), 0);
}

TEST_F(Rulers, AnUnboundedViewFollowsTheCurrentTimeOnlyNearTheContent) {
    // The view ends beyond the content end plus two seconds: the current time stops at the view's end.
    ovTimeline ruler("", kRect, &owner, kId, view(0, 300));
    // Content end plus two seconds is 100 + 60 = 160, and the view ends at 300, far beyond it. The
    // drag points at frame 390 but is held at 300, and the view stays.
    ruler.setContentEnd(100);
    ovEvent press = mouseAt(5 + 390, 15);
    ruler.onMouseDown(press);
    ovEvent beyond = mouseAt(5 + 520, 15);
    ruler.onMouseMove(beyond);
    ruler.onMouseUp(beyond);
    EXPECT_EQ(ruler.currentFrame(), 300);
    EXPECT_EQ(ruler.visibleEnd(), 300);

    // Near the content the view moves with it, and the owner hears 1 for that move.
    ovTimeline near("", kRect, &owner, kId, view(0, 100));
    near.setContentEnd(100);
    // Both rulers report to the same owner, so what the first one sent is dropped before the
    // second is watched.
    owner.heard.clear();
    // Here 100 frames fill 400 pixels, 4 to a frame. The press at 390 pixels is 97.5, taken as 98,
    // and the move to 420 is 105, which makes the 7 frames that the view shifts.
    ovEvent start = mouseAt(5 + 390, 15);
    near.onMouseDown(start);
    ovEvent out = mouseAt(5 + 420, 15);
    near.onMouseMove(out);
    near.onMouseUp(out);
    EXPECT_EQ(near.currentFrame(), 105);
    EXPECT_EQ(near.visibleEnd(), 107) << "moved by the 7 frames the current time moved";
    EXPECT_EQ(owner.values(), (std::vector<int>{0, 1}));
}

TEST_F(Rulers, ABoundedRulerKeepsTheCurrentTimeAndViewInTheProject) {
    ovTimelineRange range = view(0, 100);
    range.bounded = true;
    ovTimeline ruler("", kRect, &owner, kId, range);
    // Frame 400 is cut to the project end, 300. The view moves to show it but keeps its width of
    // 100, hence 200 to 300.
    ruler.setCurrentFrame(400);
    EXPECT_EQ(ruler.currentFrame(), 300);
    EXPECT_EQ(ruler.visibleEnd(), 300);
    EXPECT_EQ(ruler.visibleStart(), 200);
    // Shortening the project pulls in the values that now lie beyond its end: the current frame,
    // the work end and the view's end.
    ruler.setProjectEnd(250);
    EXPECT_EQ(ruler.currentFrame(), 250);
    EXPECT_EQ(ruler.workEnd(), 250);
    EXPECT_EQ(ruler.visibleEnd(), 250);
}

TEST_F(Rulers, ADisabledRulerShowsItsRangeAndLabelsGreyed) {
    ovTimeline ruler("", kRect, &owner, kId, view(0, 300));
    ruler.setCurrentFrame(150);
    owner.show();
    const auto enabled = painted(ruler);
    // The pixels checked below are fixed positions that assume this width, so a capture of another
    // size ends the test here.
    ASSERT_EQ(enabled.width, 412);
    ruler.disable();
    const auto disabled = painted(ruler);
    // x of frame 30 on the ruler: 5 + 40. Its tick runs down from the ruler's top.
    EXPECT_EQ(enabled.at(45, 4), 0x000000u);
    // The tick of frame 30 is still drawn when disabled, only in grey instead of black.
    EXPECT_EQ(disabled.at(45, 4), 0x808080u);
    EXPECT_EQ(disabled.at(300, 25), 0xDDDDDDu) << "the project range";
    // Frame 150 is 200 pixels into the ruler, which starts at x 5.
    EXPECT_EQ(enabled.at(205, 5), 0xFFFF00u) << "the current-time marker";
    EXPECT_NE(disabled.at(205, 5), 0xFFFF00u) << "no markers when disabled";
    ovEvent press = mouseAt(100, 15);
    // This point would be near frame 71 on an enabled ruler; the disabled one keeps 150.
    ruler.onMouseDown(press);
    EXPECT_EQ(ruler.currentFrame(), 150);
}
