// Tests of ovPanel: scroll bars appear exactly when the content exceeds the view.
#include <gtest/gtest.h>

#include "ToolkitTestWindows.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPanelChild.h"
#include "toolkit/ovScrollbar.h"

namespace {

// The view is 200 by 100 pixels and a shown bar takes 15 of them, so the tests can work out by
// hand when one bar forces the other.
struct Panels : ::testing::Test {
    void SetUp() override {
        host = toolkittest::makePopup(400, 400);
        panel = new ovPanel(ovRect(0, 0, 200, 100), host, "Panel", 3);
        panel->show();
        content = new toolkittest::TestPanelContent;
        content->create();
        panel->setChild(content);
    }
    void TearDown() override {
        // The panel goes first because it was built with the host as its parent.
        delete panel;
        delete host;
    }
    // A bar that was never made and one that exists but is hidden both count as not shown.
    bool shown(const ovScrollbar* bar) { return bar != nullptr && !bar->isHidden(); }
    ovWindow* host = nullptr;
    ovPanel* panel = nullptr;
    toolkittest::TestPanelContent* content = nullptr;
};

} // namespace

TEST_F(Panels, ScrollBarsAppearExactlyWhenTheContentExceedsTheView) {
    // One bar can call for the other. At 186 by 101 the height overflows, the vertical bar leaves
    // 185 pixels and 186 no longer fits, while 185 by 101 stays with one bar. At 500 by 80 the
    // horizontal bar leaves 85 rows, which still hold 80.
    struct Case {
        int cw, ch;
        bool horizontal, vertical;
    } cases[] = {
        {0, 0, false, false},    {200, 100, false, false}, {201, 100, true, true},  {210, 100, true, true},
        {150, 101, false, true}, {186, 101, true, true},   {185, 101, false, true}, {200, 50, false, false},
        {500, 80, true, false},  {180, 1000, false, true}, {0, 1000, false, true},
    };
    for (const Case& c : cases) {
        content->setContentWidth(c.cw, false);
        content->setContentHeight(c.ch, true);
        EXPECT_EQ(shown(panel->horizontalBar()), c.horizontal) << c.cw << " x " << c.ch;
        EXPECT_EQ(shown(panel->verticalBar()), c.vertical) << c.cw << " x " << c.ch;
        ovRect child;
        content->getBounds(child);
        EXPECT_EQ(child.right(), 200 - (c.vertical ? 15 : 0));
        EXPECT_EQ(child.bottom(), 100 - (c.horizontal ? 15 : 0));
    }
}

TEST_F(Panels, ScrollingMovesTheChildAndShrinkingContentPullsThePositionBack) {
    content->setContentWidth(180, false);
    content->setContentHeight(1000, true);
    ovScrollbar* bar = panel->verticalBar();
    ASSERT_NE(bar, nullptr);
    // One step is 20 pixels and a part step counts as a whole one: (900 + 19) / 20 = 45.
    EXPECT_EQ(bar->maximum(), (1000 - 100 + 19) / 20);
    panel->sendCommand(ovPanel::kVerticalBarId, 0, ovEvent::kPageDown);
    EXPECT_EQ(bar->position(), bar->maximum());
    ovRect child;
    content->getBounds(child);
    EXPECT_EQ(child.top(), -bar->maximum() * 20);
    panel->sendCommand(ovPanel::kVerticalBarId, 0, ovEvent::kLineUp);
    EXPECT_EQ(bar->position(), bar->maximum() - 1);
    // The position is 44 here, past the new maximum of 119 / 20 = 5, so it has to be pulled back.
    content->setContentHeight(200, true);
    EXPECT_EQ(bar->position(), (200 - 100 + 19) / 20);
    panel->scrollToStart();
    EXPECT_EQ(bar->position(), 0);
}

TEST_F(Panels, ADisallowedDirectionGetsNoBar) {
    panel->setScrollable(false, true);
    content->setContentWidth(900, false);
    // A height of 50 fits, so the vertical bar is absent for lack of need and the horizontal one
    // because its direction is switched off.
    content->setContentHeight(50, true);
    EXPECT_FALSE(shown(panel->horizontalBar()));
    EXPECT_FALSE(shown(panel->verticalBar()));
}
