// Tests of ovFrameMouse: the close box of the selected tab closes it and an emptied frame goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameTreeText.h"
#include "foundation/BusyCursor.h"
#include "ToolkitTestWindows.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovPanel.h"

namespace {

// A frame window whose frame holder is 808 x 608 (inside the resizable border, above the 20-pixel
// bottom bar), with two columns: panels 0 and 1 on the left, panel 2 on the right.
struct FrameMouse : ::testing::Test {
    void SetUp() override {
        window = std::make_unique<ovFrameWindow>(ovRect(0, 0, 816, 636), nullptr, "frames", false,
                                                 ovWindowOptions{.popup = true}, nullptr);
        for (int kind = 0; kind < 3; ++kind) {
            panels.push_back(
                new ovPanel(ovRect(0, 0, 50, 50), window->holder(), ("Panel " + std::to_string(kind)).c_str(), kind));
            auto* content = new toolkittest::TestPanelContent;
            content->create();
            panels.back()->setChild(content);
        }
        tree()->root()->frame->addPanel(panels[0], true);
        tree()->root()->frame->addPanel(panels[1], true);
        tree()->splitNode(4, tree()->root(), panels[2], 0.5);
    }
    void TearDown() override {
        window.reset();
        for (ovPanel* panel : panels) delete panel;
    }
    ovFrameTree* tree() { return window->tree(); }
    static ovEvent at(int x, int y) {
        ovEvent event;
        event.position.set(x, y);
        return event;
    }
    std::unique_ptr<ovFrameWindow> window;
    std::vector<ovPanel*> panels;
};

} // namespace

TEST_F(FrameMouse, TheCloseBoxOfTheSelectedTabClosesItAndAnEmptiedFrameGoes) {
    ovFrame* left = tree()->root()->first->frame;
    const int top = left->tabRowTop();
    const int secondTab = ovFrame::kBorder + left->tabWidth(0) + ovFrame::kTabGap;
    // The close box of the selected second tab: pressed there, moved, released there.
    ovEvent press = at(secondTab + 12, top + 8);
    left->onMouseDown(press);
    ovEvent wander = at(secondTab + 12, top + 8);
    left->onMouseMove(wander);
    left->onMouseUp(press);
    EXPECT_EQ(toolkittest::layoutShape(tree()->root()), "(0 2)");
    // A click elsewhere on a tab selects it; the close box of the only tab closes the frame.
    ovEvent closeOnly = at(ovFrame::kBorder + 12, top + 8);
    left->onMouseDown(closeOnly);
    left->onMouseUp(closeOnly);
    EXPECT_EQ(toolkittest::layoutShape(tree()->root()), "2");
    ovRect right;
    tree()->root()->frame->getBounds(right);
    EXPECT_EQ(right.left(), 4);
    EXPECT_EQ(right.right(), 804);
}

TEST_F(FrameMouse, AnEdgeOnTheWorkspacesOuterBorderIsNeverDragged) {
    ovFrame* left = tree()->root()->first->frame;
    ovRect bounds;
    left->getBounds(bounds);
    // The left edge of the left frame is the workspace's edge: nothing moves.
    ovEvent outer = at(1, 300);
    left->onMouseDown(outer);
    ovEvent away = at(120, 300);
    left->onMouseMove(away);
    left->onMouseUp(away);
    EXPECT_EQ(tree()->root()->splitAmount, 400);
    // Its right edge is the divider: it follows the pointer.
    ovEvent inner = at(bounds.width() - 1, 300);
    left->onMouseDown(inner);
    ovEvent moved = at(bounds.width() - 101, 300);
    left->onMouseMove(moved);
    left->onMouseUp(moved);
    EXPECT_EQ(tree()->root()->splitAmount, 300);
}

TEST_F(FrameMouse, ARailOnAFramesOwnLeftEdgeFollowsThePointerAsTheFrameMovesUnderIt) {
    ovFrame* right = tree()->root()->second->frame;
    ovRect bounds;
    right->getBounds(bounds);
    const int pressX = 1, y = 300;
    ovEvent press = at(pressX, y);
    right->onMouseDown(press);
    // The pointer moves left in the holder by 30, then by 60; each position is given in the frame
    // as it lies when the pointer gets there.
    for (const int shift : {30, 60}) {
        ovRect now;
        right->getBounds(now);
        ovEvent move = at(bounds.left() + pressX - shift - now.left(), y);
        right->onMouseMove(move);
    }
    ovEvent release = at(0, y);
    right->onMouseUp(release);
    EXPECT_EQ(tree()->root()->splitAmount, 400 - 60);
    ovRect after;
    right->getBounds(after);
    EXPECT_EQ(after.left(), bounds.left() - 60);
}

TEST_F(FrameMouse, CaptionHoldersLieOverTheirTabsTitlesAndGoBackWithTheirPanels) {
    class Holder : public ovPanel::CaptionHolder {
    public:
        explicit Holder(ovWindow* parent) : CaptionHolder(ovRect(0, 0, 5, 5), parent, "caption") { create(); }
        void showTexts(const char*, const char*) override {}
    };
    class CaptionedPanel : public ovPanel {
    public:
        using ovPanel::ovPanel;
        void giveHolder() { setCaptionHolder(new Holder(parent())); }
    };
    auto* panel = new CaptionedPanel(ovRect(0, 0, 50, 50), window->holder(), "Captioned", 3);
    panel->giveHolder();
    panels.push_back(panel);
    ovFrame* left = tree()->root()->first->frame;
    left->addPanel(panel, false);
    ovWindow* holder = panel->captionHolder();
    const int top = left->tabRowTop();
    const int tabLeft = ovFrame::kBorder + left->tabWidth(0) + left->tabWidth(1) + 2 * ovFrame::kTabGap;
    ovRect at;
    holder->getBounds(at);
    EXPECT_EQ(holder->parent(), left);
    EXPECT_EQ(at, ovRect(tabLeft + 20, top + 2, tabLeft + 20 + panel->titleWidth(), top + 2 + 16));
    EXPECT_EQ(holder->id(), ovFrame::kFirstCaptionCommand + 2);
    EXPECT_TRUE(IsWindowVisible(holder->nativeHandle()));
    left->removePanel(panel);
    EXPECT_EQ(holder->parent(), window->holder());
    EXPECT_FALSE(IsWindowVisible(holder->nativeHandle()));
}

TEST_F(FrameMouse, TheCursorShowsWhatAPressWouldDragAndWhatATabDragDoes) {
    // Panel 2's column is split so that an inner horizontal edge exists: [2 1] on the right.
    ovFrame* left = tree()->root()->first->frame;
    ovFrame* right = tree()->root()->second->frame;
    tree()->dropPaneOnFrame(left, 1, ovPoint(600, 601));
    ASSERT_EQ(toolkittest::layoutShape(tree()->root()), "(0 [2 1])");
    ovRect upper;
    right->getBounds(upper);
    struct Case {
        ovFrame* frame;
        int x, y;
        int cursor;
    };
    const int w = upper.width(), h = upper.height();
    const Case cases[] = {
        {right, w / 2, h / 2, -1},                  // inside
        {right, 1, h / 2, ovFrame::kSideCursor},    // the divider between the columns
        {right, w / 2, h - 1, ovFrame::kTopCursor}, // above the lower frame
        {right, 1, h - 1, ovFrame::kCornerCursor},  // where both meet
        {right, w - 1, h / 2, -1},                  // the workspace's outer edge
        {right, w + 40, h / 2, -1},                 // outside the frame
    };
    for (const Case& c : cases) {
        setCursorResource(12345);
        ovEvent move = at(c.x, c.y);
        c.frame->onMouseMove(move);
        EXPECT_EQ(shownCursorResource(), c.cursor) << c.x << "," << c.y;
    }

    // A pressed tab moved along its row reorders, moved away tears out; the release restores the arrow.
    const int top = left->tabRowTop();
    panels.push_back(new ovPanel(ovRect(0, 0, 50, 50), window->holder(), "Panel 3", 3));
    left->addPanel(panels.back(), false);
    ovEvent press = at(ovFrame::kBorder + 20, top + 8);
    left->onMouseDown(press);
    ovEvent along = at(ovFrame::kBorder + 24, top + 8);
    left->onMouseMove(along);
    EXPECT_EQ(shownCursorResource(), ovFrame::kReorderCursor);
    ovEvent away = at(ovFrame::kBorder + 24, top + 200);
    left->onMouseMove(away);
    EXPECT_EQ(shownCursorResource(), ovFrame::kTearOutCursor);
    ovEvent back = at(ovFrame::kBorder + 20, top + 8);
    left->onMouseMove(back);
    left->onMouseUp(back);
    EXPECT_EQ(shownCursorResource(), -1);
}
