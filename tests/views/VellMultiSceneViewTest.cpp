// The multi-view: pane rectangles of each layout with the 7-pixel gaps and 27-pixel strips, layouts refused for
// too few views, clamped and snapped fractions, divider drags and the double-click that centres them.
#include <gtest/gtest.h>

#include "SceneViewFixture.h"
#include "toolkit/ovEvent.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneViewTopMenu.h"

using viewtest::SceneViewFixture;

namespace {

// One pane of one layout and the rectangle it must get; the two fractions are of the whole area,
// with the gap included.
struct PaneCase {
    int layout;
    double horizontal, vertical;
    int pane;
    ovRect expected;
};

// The rectangles fit a gap centred on its fraction: its near edge is the fraction times the size,
// less half of 7, rounded and held between 0 and the size less 7. With 400 and 0.25 that is 100 -
// 3.5 = 96.5, so the left pane ends at 97. With 0.0 it becomes 0, so the first pane is empty and
// the second starts at 7. Layout 2 uses the vertical fraction and layout 3 the horizontal one. The
// inset of layout 5 starts at 260, 195, which is 0.65 of each side and not the 0.5 given.
TEST(MultiViewPanes, EachLayoutPlacesItsPanesWithSevenPixelGaps) {
    constexpr int W = 400, H = 300;
    const PaneCase cases[] = {
        {1, 0.5, 0.5, 0, ovRect(0, 0, W, H)},       {2, 0.5, 0.5, 0, ovRect(0, 0, W, 147)},
        {2, 0.5, 0.5, 1, ovRect(0, 154, W, H)},     {2, 0.5, 1.0, 0, ovRect(0, 0, W, H - 7)},
        {2, 0.5, 1.0, 1, ovRect(0, H, W, H)},       {3, 0.0, 0.5, 0, ovRect(0, 0, 0, H)},
        {3, 0.0, 0.5, 1, ovRect(7, 0, W, H)},       {3, 0.25, 0.5, 0, ovRect(0, 0, 97, H)},
        {4, 0.5, 0.5, 0, ovRect(0, 0, 197, 147)},   {4, 0.5, 0.5, 1, ovRect(204, 0, W, 147)},
        {4, 0.5, 0.5, 2, ovRect(0, 154, 197, H)},   {4, 0.5, 0.5, 3, ovRect(204, 154, W, H)},
        {4, 0.489, 0.5, 0, ovRect(0, 0, 192, 147)}, {5, 0.5, 0.5, 0, ovRect(0, 0, W, H)},
        {5, 0.5, 0.5, 1, ovRect(260, 195, W, H)},
    };
    for (const PaneCase& c : cases) {
        MultiViewGeometry g;
        g.layout = c.layout;
        g.width = W;
        g.height = H;
        g.horizontalSplit = c.horizontal;
        g.verticalSplit = c.vertical;
        const ovRect r = paneRect(g, c.pane);
        EXPECT_TRUE(r == c.expected) << "layout " << c.layout << " pane " << c.pane << ": " << r.left() << ','
                                     << r.top() << ',' << r.right() << ',' << r.bottom();
    }
}

class MultiViewTest : public SceneViewFixture {
protected:
    static constexpr int W = 400, H = 300;
    void SetUp() override {
        SceneViewFixture::SetUp();
        big.reset(toolkittest::makePopup(W, H));
        multi = std::make_unique<VellMultiSceneView>(ovRect(0, 0, W, H), big.get(), 2);
    }
    // The multi-view goes first because it was given plain pointers to the views, then the views,
    // and last the window they were all built on.
    void TearDown() override {
        multi.reset();
        views.clear();
        big.reset();
        SceneViewFixture::TearDown();
    }
    // The views stay owned by the fixture's list and the multi-view gets plain pointers. Their 10
    // x 10 bounds are placeholders that a layout replaces. The camera table has four entries, so
    // count may be at most 4.
    void addViews(int count, bool menus) {
        const char* cameras[] = {"|CamTop", "|CamTop", "|CamTop", "|CamTop"};
        for (int i = 0; i < count; ++i) {
            views.push_back(
                std::make_unique<VellSceneView>(context, ovRect(0, 0, 10, 10), big.get(), 10 + i, cameras[i], true));
            multi->addView(views.back().get(), menus);
        }
    }
    static ovRect boundsOf(ovWindow* window) {
        ovRect rect;
        window->getBounds(rect);
        return rect;
    }
    ovEvent at(int x, int y) {
        ovEvent event;
        event.position = ovPoint(x, y);
        return event;
    }

    std::unique_ptr<ovWindow> big;
    std::unique_ptr<VellMultiSceneView> multi;
};

// A refused layout leaves the current one in place, whether views are missing (4 with three views)
// or the number is unknown (6).
TEST_F(MultiViewTest, LayoutsNeedTheirViews) {
    addViews(3, false);
    multi->setLayout(4, true);
    EXPECT_EQ(multi->layout(), 1) << "four views need four";
    multi->setLayout(3, true);
    EXPECT_EQ(multi->layout(), 3);
    multi->setLayout(6, true);
    EXPECT_EQ(multi->layout(), 3);
    multi->setLayout(1, true);
    EXPECT_EQ(multi->layout(), 1);
    EXPECT_TRUE(views[1]->isHidden());
}

// Exact comparison is right here, since a fraction comes back either untouched or as the bound
// itself.
TEST_F(MultiViewTest, FractionsAreClamped) {
    const double cases[][2] = {{1.3, 1.0}, {-0.2, 0.0}, {0.489, 0.489}, {1.0, 1.0}};
    for (const auto& c : cases) {
        multi->setHorizontalSplit(c[0]);
        multi->setVerticalSplit(c[0]);
        EXPECT_EQ(multi->horizontalSplit(), c[1]) << c[0];
        EXPECT_EQ(multi->verticalSplit(), c[1]) << c[0];
    }
}

TEST_F(MultiViewTest, FourViewsSitUnderTheirStrips) {
    addViews(4, true);
    multi->setLayout(4, true);
    // Each view is its pane less 27 pixels at the top: the lower panes start at 154, so their
    // views start at 154 + 27 = 181.
    const ovRect expected[] = {ovRect(0, 27, 197, 147), ovRect(204, 27, W, 147), ovRect(0, 181, 197, H),
                               ovRect(204, 181, W, H)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(boundsOf(views[i].get()) == expected[i]) << i;
        const ovRect strip = boundsOf(multi->topMenu(i));
        EXPECT_EQ(strip.height(), VellSceneViewTopMenu::kHeight) << i;
        EXPECT_EQ(strip.bottom(), expected[i].top()) << i;
        EXPECT_STREQ(multi->topMenu(i)->cameraName(), "|CamTop");
    }
}

// Unlike layout 4, layout 5 is accepted with fewer views than it has panes.
TEST_F(MultiViewTest, TheInsetLayoutWithOneViewFillsTheArea) {
    addViews(1, true);
    multi->setLayout(5, true);
    EXPECT_EQ(multi->layout(), 5);
    EXPECT_TRUE(boundsOf(views[0].get()) == ovRect(0, 0, W, H)) << "no strip offset";
}

TEST_F(MultiViewTest, DraggingTheCrossingMovesBothDividersAndSnapsToTheMiddle) {
    addViews(4, false);
    multi->setLayout(4, true);
    // The gaps cover 197 to 204 across and 147 to 154 down, so this point lies in both and the
    // drag takes both dividers.
    ovEvent press = at(200, 150);
    multi->onMouseDown(press);
    EXPECT_EQ(multi->dragMode(), VellMultiSceneView::kDragBoth);
    ovEvent move = at(198, 100);
    multi->onMouseMove(move);
    EXPECT_EQ(multi->horizontalSplit(), 0.5) << "0.495 snaps to the middle";
    EXPECT_DOUBLE_EQ(multi->verticalSplit(), 100.0 / H);
    ovEvent further = at(195, 100);
    multi->onMouseMove(further);
    EXPECT_NEAR(multi->horizontalSplit(), 195.0 / W, 1e-12) << "0.4875 stays";
    multi->onMouseUp(further);
    EXPECT_EQ(multi->dragMode(), VellMultiSceneView::kNoDrag);
    // The double-click is far from either divider and still centres both.
    ovEvent twice = at(10, 10);
    multi->onDoubleClick(twice);
    EXPECT_EQ(multi->horizontalSplit(), 0.5);
    EXPECT_EQ(multi->verticalSplit(), 0.5);
}

TEST_F(MultiViewTest, AnEmptyAreaKeepsTheFractions) {
    addViews(2, false);
    multi->setLayout(3, true);
    multi->setBounds(ovRect(0, 0, 0, 0));
    // The width is now 0, so a mouse position has no fraction of it; the drag below must leave
    // this value as it is.
    multi->setHorizontalSplit(0.3);
    ovEvent press = at(0, 0);
    multi->onMouseDown(press);
    ovEvent move = at(2, 0);
    multi->onMouseMove(move);
    EXPECT_EQ(multi->horizontalSplit(), 0.3);
    multi->onMouseUp(move);
}

} // namespace
