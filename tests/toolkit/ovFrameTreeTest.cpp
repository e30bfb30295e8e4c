// Tests of ovFrameTree: splitting places the new frame on the asked side with its share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameTreeText.h"
#include "ToolkitTestWindows.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPanelChild.h"

namespace kw = kinemora::win;

namespace {

// A holder window of 808 x 608 (workspace 800 x 600 inside the inset) and panels of kinds 0-7.
struct Workspace : ::testing::Test {
    void SetUp() override {
        holder = toolkittest::makePopup(808, 608);
        // A panel's place in panels equals its kind, which lets the tests write panels[kind] and
        // the lookup index directly.
        for (int kind = 0; kind < 8; ++kind) {
            panels.push_back(
                new ovPanel(ovRect(0, 0, 100, 100), holder, ("Panel " + std::to_string(kind)).c_str(), kind));
            auto* content = new toolkittest::TestPanelContent;
            content->create();
            panels.back()->setChild(content);
        }
        // The lookup captures nothing, so it reaches the running fixture through this static
        // pointer. Kinds from 8 on have no panel.
        instance = this;
        ovSetPanelOfKind([](int kind, bool) { return kind < 8 ? instance->panels[kind] : nullptr; });
    }
    void TearDown() override {
        // The two hooks are cleared first because they reach into this fixture. The tree goes
        // next, while the panels held by its frames still exist, and the holder, the parent window
        // of frames and panels, goes last.
        ovSetPanelOfKind(nullptr);
        kw::setDialogResponder(nullptr);
        tree.reset();
        for (ovPanel* panel : panels) delete panel;
        delete holder;
    }
    // One frame holding the given panels over the whole workspace.
    void startWith(std::vector<int> kinds) {
        auto* frame = new ovFrame(ovRect(4, 4, 804, 604), holder);
        // Each panel is added as the selected one, so the last kind in the list ends up in front:
        // {0, 1} gives selected index 1.
        for (int kind : kinds) frame->addPanel(panels[kind], true);
        // Kind 0 without a panel makes the given node the root of the empty tree.
        tree->splitNode(0, new ovFrameTreeNode(frame), nullptr, 0);
    }
    // Walks the tree in pre-order; the visitor's false ends the walk at the first hit. Nodes
    // without a frame, such as inner nodes, are passed over. A panel that is not docked gives
    // null, so rectOf may be asked only about docked panels.
    ovFrame* frameOf(int kind) {
        ovFrame* found = nullptr;
        tree->preOrder([&](ovFrameTreeNode* node) {
            if (node->frame != nullptr && node->frame->holdsPane(panels[kind], nullptr)) found = node->frame;
            return found == nullptr;
        });
        return found;
    }
    std::string rectOf(int kind) {
        ovRect r;
        frameOf(kind)->getBounds(r);
        return std::to_string(r.left()) + " " + std::to_string(r.top()) + " " + std::to_string(r.right()) + " " +
               std::to_string(r.bottom());
    }
    // Every message box is answered with Enter; its text is kept in messages.
    void recordMessages() {
        kw::setDialogResponder([this](HWND dialog) {
            char text[256] = {};
            // In a Windows message box the text is the static control with id -1.
            GetDlgItemTextA(dialog, -1, text, sizeof text);
            messages.push_back(text);
            // The box is modal: without the keystroke the test would wait in it and never return.
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    static Workspace* instance;
    std::vector<std::string> messages;
    ovWindow* holder = nullptr;
    std::vector<ovPanel*> panels;
    std::unique_ptr<ovFrameTree> tree = std::make_unique<ovFrameTree>();
};

Workspace* Workspace::instance = nullptr;

} // namespace

TEST_F(Workspace, SplittingPlacesTheNewFrameOnTheAskedSideWithItsShare) {
    // In the shapes, round brackets hold frames side by side, square ones frames above each other,
    // and digits written together are the tabs of one frame. Kinds 1 to 4 put the new frame above,
    // below, left and right of the old one. A share of 0.25 of the 600-pixel height is 150, so the
    // new frame spans 4 to 154 at the top or 454 to 604 at the bottom. Shares of 0 and 1.5 give
    // half, 400 of 800 pixels.
    struct Case {
        int kind;
        double fraction;
        const char* shape;
        const char* newRect;
        const char* oldRect;
    } cases[] = {
        {1, 0.25, "[1 0]", "4 4 804 154", "4 154 804 604"}, {2, 0.25, "[0 1]", "4 454 804 604", "4 4 804 454"},
        {3, 0.5, "(1 0)", "4 4 404 604", "404 4 804 604"},  {4, 0.0, "(0 1)", "404 4 804 604", "4 4 404 604"},
        {4, 1.5, "(0 1)", "404 4 804 604", "4 4 404 604"},
    };
    for (const Case& c : cases) {
        tree = std::make_unique<ovFrameTree>();
        startWith({0});
        tree->splitNode(c.kind, tree->root(), panels[1], c.fraction);
        EXPECT_EQ(toolkittest::layoutShape(tree->root()), c.shape) << c.kind;
        EXPECT_EQ(rectOf(1), c.newRect) << c.kind;
        EXPECT_EQ(rectOf(0), c.oldRect) << c.kind;
        EXPECT_TRUE(tree->root()->first->currentRect() == tree->root()->firstRect());
    }
}

TEST_F(Workspace, SplittingTheRootScalesTheWholeLayoutAway) {
    startWith({0});
    tree->splitNode(4, tree->root(), panels[1], 0.5);
    // Given the root, the split puts the whole layout under a new node: the bottom quarter, 150
    // pixels, goes to panel 2 and both old columns shrink to a height of 450. Their own divider
    // stays at 400 because the width is the same.
    tree->splitNode(2, tree->root(), panels[2], 0.25);
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "[(0 1) 2]");
    EXPECT_EQ(rectOf(2), "4 454 804 604");
    EXPECT_EQ(rectOf(0), "4 4 404 454");
    EXPECT_EQ(rectOf(1), "404 4 804 454");
    EXPECT_EQ(tree->root()->splitAmount, 450);
    EXPECT_EQ(tree->root()->first->splitAmount, 400);
}

TEST_F(Workspace, ClosingTheLastTabOfAFrameLetsTheNeighboursGrowIntoItsPlace) {
    startWith({0});
    tree->splitNode(4, tree->root(), panels[1], 0.5);
    tree->splitNode(2, tree->root()->second, panels[2], 0.5);
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(0 [1 2])");
    // Panel 1 was alone in its frame, so the frame goes, and with it the node that divided the
    // right column; panel 2 takes over that node's whole rectangle.
    tree->removePane(panels[1]);
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(0 2)");
    EXPECT_EQ(rectOf(2), "404 4 804 604");
    tree->removePane(panels[0]);
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "2");
    EXPECT_EQ(rectOf(2), "4 4 804 604");
    // A frame that still holds panels stays.
    EXPECT_FALSE(tree->removeEmptyFrames());
    tree->deleteRetiredFrames();
}

TEST_F(Workspace, ADroppedTabJoinsTheFrameUnderThePointOrSplitsItAtTheEdge) {
    startWith({0, 1, 2});
    tree->splitNode(4, tree->root(), panels[3], 0.5);
    // Panel 0 stays in this frame through both drops, so the pointer remains usable. The number
    // passed with the frame is the tab's position in it, not the panel kind; they agree here, but
    // in the lower frame panel 1 is tab 0.
    ovFrame* left = frameOf(0);
    // Onto the right frame's body: a tab there.
    tree->dropPaneOnFrame(left, 2, ovPoint(600, 300));
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(01 32)");
    // Onto the right frame's bottom edge: the frame splits, the tab below.
    tree->dropPaneOnFrame(left, 1, ovPoint(600, 602));
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(0 [32 1])");
    // Back onto the interior of its own frame: nothing changes.
    ovFrame* lower = frameOf(1);
    tree->dropPaneOnFrame(lower, 0, ovPoint(600, 500));
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(0 [32 1])");
    // Onto its own frame's left edge: that frame splits, and its empty half goes.
    tree->dropPaneOnFrame(lower, 0, ovPoint(405, 500));
    tree->removeEmptyFrames();
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(0 [32 1])");
    // The full width from 404 to 804 shows that panel 1 grew back over the half that was left
    // empty.
    EXPECT_EQ(rectOf(1), "404 304 804 604");
    tree->deleteRetiredFrames();
}

TEST_F(Workspace, AnEdgeTooSmallToSplitIsRefusedWithAMessage) {
    recordMessages();
    startWith({0, 1});
    // splitNode accepts shares that leave only 40 pixels, less than the 50 that dragging a divider
    // keeps; it is the drop that checks for room.
    tree->splitNode(4, tree->root(), panels[2], 0.1);
    tree->splitNode(4, tree->root()->second, panels[3], 0.5); // frames of 720, 40 and 40 pixels
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(01 (2 3))");
    // The last frame starts at 764, so x = 765 is at its left edge and asks for a split of its 40
    // pixels. The refused tab stays in the frame it came from.
    tree->dropPaneOnFrame(frameOf(0), 1, ovPoint(765, 300));
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(01 (2 3))");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "\rThere is not enough room to split this frame here.");
}

TEST_F(Workspace, AStoredLayoutRealisesItsFramesAndScalesToTheWorkspace) {
    startWith({0, 1});
    tree->splitNode(3, tree->root(), panels[2], 0.25);
    std::unique_ptr<ovFrameTree> stored(ovFrameTree::copyScaled(*tree, 1, 1, ovRect(4, 4, 804, 604)));
    // The text names panels by kind only, so createFrames later depends on the lookup set in SetUp
    // to get the panels themselves.
    std::unique_ptr<ovFrameTree> read(toolkittest::readLayout(toolkittest::layoutText(*stored)));
    ASSERT_NE(read, nullptr);
    // Sizes are scaled but the origin stays at 4: the split of 200 becomes 100, and the 600-pixel
    // frame becomes 300 wide and ends at 404. The rectangle passed in does not stretch the result
    // to the full workspace.
    std::unique_ptr<ovFrameTree> half(ovFrameTree::copyScaled(*read, 0.5, 0.5, ovRect(4, 4, 804, 604)));
    // The live tree has to give up panels 0 to 2 before the new frames take the same panels.
    tree.reset();
    half->createFrames(holder);
    tree = std::move(half);
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(2 01)");
    EXPECT_EQ(rectOf(2), "4 4 104 304");
    EXPECT_EQ(rectOf(0), "104 4 404 304");
    EXPECT_EQ(frameOf(0)->selectedIndex(), 1);
    EXPECT_EQ(tree->root()->splitAmount, 100);
}

TEST_F(Workspace, ShrinkingTheWorkspaceScalesTheSplitsButKeepsEveryFrameAtItsMinimum) {
    startWith({0});
    tree->splitNode(4, tree->root(), panels[1], 0.5);
    tree->splitNode(4, tree->root()->second, panels[2], 0.5);
    tree->splitNode(2, tree->root()->second->second, panels[3], 0.5);
    ASSERT_EQ(toolkittest::layoutShape(tree->root()), "(0 (1 [2 3]))");
    struct Case {
        ovRect root;
        const char* rects[4];
    } cases[] = {
        {ovRect(4, 4, 404, 304), {"4 4 204 304", "204 4 304 304", "304 4 404 154", "304 154 404 304"}},
        {ovRect(4, 4, 154, 104), {"4 4 54 104", "54 4 104 104", "104 4 154 54", "104 54 154 104"}},
    };
    // The second case starts from the tree the first one left. Of 150 pixels, half for frame 0
    // would be 75, leaving 75 for two columns that need 50 each, so frame 0 is held at 50. The
    // height of 100 is just enough for panels 2 and 3 at 50 each.
    for (const Case& c : cases) {
        tree->resize(c.root);
        for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(rectOf(kind), c.rects[kind]) << kind;
    }
}

TEST_F(Workspace, DraggingATabAlongTheRowReordersItAndTheSelectionFollowsItsPanel) {
    startWith({0, 1, 2, 3});
    ovFrame* frame = frameOf(0);
    frame->selectTab(1, false);
    auto order = [&] {
        std::string kinds;
        for (int i = 0; i < frame->panelCount(); ++i) kinds += std::to_string(frame->panelAt(i)->kind());
        return kinds;
    };
    // Widths are read anew on each call because the tabs change places. The row's scroll is not
    // counted, so the result is right only for a row that is not scrolled.
    auto middleOf = [&](int tab, bool rightHalf) {
        int left = ovFrame::kBorder;
        for (int i = 0; i < tab; ++i) left += frame->tabWidth(i) + ovFrame::kTabGap;
        return left + (rightHalf ? frame->tabWidth(tab) * 3 / 4 : frame->tabWidth(tab) / 4);
    };
    ovEvent press;
    press.position.set(middleOf(0, false), frame->tabRowTop() + 8);
    // reorderTowards gets only an x, so the press is what tells the frame which tab is dragged.
    // The press does not select that tab: after the first move index 0 is panel 1, the one
    // selected before.
    frame->onMouseDown(press);
    // Over the left half of the next tab nothing moves; over its right half tab 0 moves after it.
    EXPECT_FALSE(frame->reorderTowards(middleOf(1, false)));
    EXPECT_TRUE(frame->reorderTowards(middleOf(1, true)));
    EXPECT_EQ(order(), "1023");
    EXPECT_EQ(frame->selectedIndex(), 0);
    // The dragged panel 0 is at position 1 by now; a single call carries it past both panel 2 and
    // panel 3 to the end.
    EXPECT_TRUE(frame->reorderTowards(middleOf(3, true)));
    EXPECT_EQ(order(), "1230");
    EXPECT_EQ(frame->selectedIndex(), 0);
    EXPECT_TRUE(frame->reorderTowards(middleOf(0, false)));
    EXPECT_EQ(order(), "0123");
    EXPECT_EQ(frame->selectedIndex(), 1);
    frame->onMouseUp(press);
}

TEST_F(Workspace, AReopenedPanelDocksWhereItWas) {
    struct Case {
        const char* what;
        ovRect target;
        const char* shape;
    } cases[] = {
        {"no place yet: a tab of the first frame", ovRect(0, 0, 0, 0), "(04 1)"},
        {"a frame's own place: a tab there", ovRect(404, 4, 804, 604), "(0 14)"},
        {"full width at the bottom: below everything", ovRect(4, 500, 804, 604), "[(0 1) 4]"},
        {"full height on the left: left of everything", ovRect(4, 4, 100, 604), "(4 (0 1))"},
        {"a corner of a frame: beside it", ovRect(600, 400, 800, 600), "(0 [1 4])"},
    };
    // Before each insertion frame 0 spans 4 to 404 and frame 1 spans 404 to 804. A place equal to
    // a frame adds a tab, and one along a full side of the workspace splits the root, so that (4,
    // 500, 804, 604) ends up below both columns. The last place covers only part of frame 1, so
    // only that frame is split, with the panel below it.
    for (const Case& c : cases) {
        tree = std::make_unique<ovFrameTree>();
        startWith({0});
        tree->splitNode(4, tree->root(), panels[1], 0.5);
        tree->insertPane(panels[4], c.target, holder);
        EXPECT_EQ(toolkittest::layoutShape(tree->root()), c.shape) << c.what;
    }
}

TEST_F(Workspace, ADraggedDividerPushesTheNextDividerAlongAndStopsWhenAllAreAtTheirMinimum) {
    startWith({0});
    tree->splitNode(4, tree->root(), panels[1], 0.5);
    tree->splitNode(4, tree->root()->second, panels[2], 0.5);
    tree->splitNode(2, tree->root()->first, panels[3], 0.5);
    ASSERT_EQ(toolkittest::layoutShape(tree->root()), "([0 3] (1 2))");
    DynArray<ovFrameTreeNode*> dividers(0, 10);
    // The point lies on the root's divider at 4 + 400. The left column's horizontal divider, at y
    // = 304, is close by but is not collected.
    tree->collectDividers(404, 300, dividers);
    ASSERT_EQ(dividers.count(), 1);
    EXPECT_EQ(dividers[0], tree->root());
    // Each case drags on from where the one before ended. At 580 frame 1 would keep only 604 - 580
    // = 24 pixels, so the far divider moves to 630. At 900 the limit is 804 - 2 * 50 = 704. At -90
    // the divider stops at 4 + 50 = 54 while the far one stays at 754: a pushed divider does not
    // come back.
    struct Case {
        int x;
        const char* left;
        const char* lower;
        const char* middle;
        const char* right;
    } cases[] = {
        {300, "4 4 300 304", "4 304 300 604", "300 4 604 604", "604 4 804 604"},
        // Frame 1 at its 50 pixels pushes its far divider on by as much.
        {580, "4 4 580 304", "4 304 580 604", "580 4 630 604", "630 4 804 604"},
        {700, "4 4 700 304", "4 304 700 604", "700 4 750 604", "750 4 804 604"},
        // Every frame right of the divider at its minimum.
        {900, "4 4 704 304", "4 304 704 604", "704 4 754 604", "754 4 804 604"},
        {-90, "4 4 54 304", "4 304 54 604", "54 4 754 604", "754 4 804 604"},
    };
    for (const Case& c : cases) {
        tree->dragDivider(tree->root(), ovPoint(c.x, 300));
        // dragDivider works on the tree's nodes; the frame windows follow in this call, and rectOf
        // reads the windows.
        tree->layoutMarkedFrames();
        EXPECT_EQ(rectOf(0), c.left) << c.x;
        EXPECT_EQ(rectOf(3), c.lower) << c.x;
        EXPECT_EQ(rectOf(1), c.middle) << c.x;
        EXPECT_EQ(rectOf(2), c.right) << c.x;
    }
}

TEST_F(Workspace, TabsThatDoNotFitScrollAndTheSelectedTabIsScrolledIntoView) {
    auto* frame = new ovFrame(ovRect(4, 4, 304, 304), holder);
    tree->splitNode(0, new ovFrameTreeNode(frame), nullptr, 0);
    frame->addPanel(panels[0], true);
    frame->addPanel(panels[1], true);
    EXPECT_FALSE(frame->tabsOverflow());
    EXPECT_EQ(frame->panelArea().top(), 21);
    EXPECT_EQ(frame->tabRowScroll(), 0);
    for (int kind = 2; kind < 8; ++kind) frame->addPanel(panels[kind], false);
    ASSERT_TRUE(frame->tabsOverflow());
    // An overflowing row needs space for the scroll thumb over the tabs, which moves the panel
    // area down from 21 to 29.
    EXPECT_EQ(frame->panelArea().top(), 29);
    EXPECT_GE(frame->thumbWidth(), ovFrame::kMinimumThumb);
    // Going to the last tab, then a middle one, then the first makes the row scroll in both
    // directions.
    for (int tab : {7, 3, 0}) {
        frame->selectTab(tab, false);
        // A tab's visible left edge is its place in the unscrolled row less the scroll, and tabAt
        // expects such a visible x.
        int left = ovFrame::kBorder - frame->tabRowScroll();
        for (int i = 0; i < tab; ++i) left += frame->tabWidth(i) + ovFrame::kTabGap;
        EXPECT_GE(left, ovFrame::kBorder - 1) << tab;
        EXPECT_LE(left + frame->tabWidth(tab), 300 - ovFrame::kBorder) << tab;
        EXPECT_EQ(frame->tabAt(left + 5), tab);
    }
}

namespace {

// A row of columns of the given widths from x = 4, 600 high, as a chain of side-by-side splits whose leaves have
// no frames yet.
ovFrameTreeNode* columns(const std::vector<int>& widths, size_t from = 0, int left = 4) {
    // Each call makes the column at from the first child and leaves the rest to the recursion:
    // {200, 50, 50, 300} gives a root from 4 to 604 with split 200, whose second child runs from
    // 204 to 604 with split 50, and so on. The last width comes back as a bare leaf, so n widths
    // make n - 1 dividers, and the list must not be empty.
    const int top = 4, bottom = 604;
    int right = left;
    for (size_t i = from; i < widths.size(); ++i) right += widths[i];
    auto* leaf = new ovFrameTreeNode();
    leaf->rect = ovRect(left, top, left + widths[from], bottom);
    if (from + 1 == widths.size()) return leaf;
    return new ovFrameTreeNode(ovFrameTreeNode::kSideBySide, ovRect(left, top, right, bottom), widths[from], leaf,
                               columns(widths, from + 1, left + widths[from]));
}

// The left edges of the columns of such a chain, then its right end.
std::vector<int> columnEdges(ovFrameTreeNode* node) {
    // edges[i + 1] is the position of divider i along the chain: widths 200, 50, 50 and 300 give
    // 4, 204, 254, 304, 604.
    std::vector<int> edges;
    for (; !node->isLeaf(); node = node->second) edges.push_back(node->first->rect.left());
    edges.push_back(node->rect.left());
    edges.push_back(node->rect.right());
    return edges;
}

} // namespace

// Columns at their minimum are pushed along one after the other, up to the point where every column between the
// divider and the row's end is at its minimum.
TEST_F(Workspace, ADraggedDividerPushesEveryColumnAtItsMinimum) {
    // Every case starts from edges 4, 204, 254, 304, 604. Divider 0 dragged to 260 pushes the next
    // two to 310 and 360; asked for 500, it stops at 604 - 3 * 50 = 454. Divider 2 dragged to 100
    // pushes the ones before it to the left and stops at 4 + 3 * 50 = 154. At 330 it moves away
    // from the narrow columns and pushes nothing.
    struct Case {
        int divider; // index of the dragged divider along the chain
        int x;
        std::vector<int> edges;
    } cases[] = {
        {0, 260, {4, 260, 310, 360, 604}}, {0, 500, {4, 454, 504, 554, 604}}, {2, 100, {4, 54, 104, 154, 604}},
        {2, 330, {4, 204, 254, 330, 604}}, {1, 230, {4, 180, 230, 304, 604}}, // frame 1 at its minimum pushes the divider before it
    };
    for (const Case& c : cases) {
        tree = std::make_unique<ovFrameTree>();
        // These leaves have no frames, so the outcome is read from the nodes' rectangles instead
        // of through rectOf, and no layoutMarkedFrames call is needed.
        tree->splitNode(0, columns({200, 50, 50, 300}), nullptr, 0);
        ovFrameTreeNode* dragged = tree->root();
        for (int i = 0; i < c.divider; ++i) dragged = dragged->second;
        DynArray<ovFrameTreeNode*> dividers(0, 10);
        tree->collectDividers(dragged->rect.left() + dragged->splitAmount, 300, dividers);
        ASSERT_EQ(dividers.count(), 1);
        EXPECT_TRUE(tree->dragDivider(dividers[0], ovPoint(c.x, 300)));
        EXPECT_EQ(columnEdges(tree->root()), c.edges) << c.divider << " to " << c.x;
    }
}

// A cascade of more than 100 moves in one step is stopped with the alert; shorter ones run to their end.
TEST_F(Workspace, ACascadeOfMoreThanAHundredMovesIsStoppedWithAnAlert) {
    recordMessages();
    for (int narrow : {20, 110}) {
        messages.clear();
        // As many dividers arise as there are narrow columns. The first moves from 54 to 154 and,
        // with every column between it and the last at its minimum, passes those 100 pixels on to
        // each divider after it. With 20 narrow columns the last divider goes from 1004 to 1104,
        // for which the 300-pixel column has room.
        std::vector<int> widths(static_cast<size_t>(narrow), 50);
        widths.push_back(300);
        tree = std::make_unique<ovFrameTree>();
        tree->splitNode(0, columns(widths), nullptr, 0);
        EXPECT_TRUE(tree->dragDivider(tree->root(), ovPoint(154, 300)));
        const std::vector<int> edges = columnEdges(tree->root());
        // The dragged divider itself gets its new place even in the run that is stopped.
        EXPECT_EQ(edges[1], 154);
        if (narrow < 100) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(edges[static_cast<size_t>(narrow)], 4 + 50 * narrow + 100) << "the last divider was pushed";
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], "\rERROR: Infinitely looping over horizontal rails.");
        }
    }
}

TEST_F(Workspace, WithCtrlTheWholeRailMovesEdgesAndDividersTogether) {
    startWith({0});
    tree->splitNode(4, tree->root(), panels[2], 0.5);
    tree->splitNode(2, tree->root()->first, panels[1], 0.5);
    ASSERT_EQ(toolkittest::layoutShape(tree->root()), "([0 1] 2)");
    DynArray<ovFrameTreeNode*> rail(0, 10);
    // The left column's right edge and the root's divider both lie at x = 404, so both nodes
    // belong to the rail, each flagged with the part it plays there.
    tree->hitRail(404, 100, rail);
    ASSERT_EQ(rail.count(), 2);
    EXPECT_EQ(rail[0], tree->root()->first);
    EXPECT_EQ(rail[0]->dragFlags, uint32_t(ovFrameTreeNode::kRightOnRail));
    EXPECT_EQ(rail[1], tree->root());
    EXPECT_EQ(rail[1]->dragFlags, uint32_t(ovFrameTreeNode::kDividerIsRail));
    struct Case {
        int x;
        const char* top;
        const char* right;
    } cases[] = {{300, "4 4 300 304", "300 4 804 604"},
                 {20, "4 4 54 304", "54 4 804 604"},
                 {900, "4 4 754 304", "754 4 804 604"}};
    for (const Case& c : cases) {
        ovPoint point(c.x, 100);
        // All clamping comes before the first move: each node may narrow the shared point, and all
        // of them have to be given the final one, or the edges on the rail would come apart. Here
        // 20 becomes 4 + 50 = 54 and 900 becomes 804 - 50 = 754.
        for (int i = 0; i < rail.count(); ++i) ovFrameTree::clampRailPoint(rail[i], point);
        for (int i = 0; i < rail.count(); ++i) tree->applyRailPoint(rail[i], point);
        tree->layoutMarkedFrames();
        EXPECT_EQ(rectOf(0), c.top) << c.x;
        EXPECT_EQ(rectOf(2), c.right) << c.x;
    }
}
