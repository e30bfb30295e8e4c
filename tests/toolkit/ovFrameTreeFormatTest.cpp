// Tests of ovFrameTreeFormat: workspaces read and write back byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "FrameTreeText.h"
#include "toolkit/ovFrameTree.h"

using toolkittest::layoutText;
using toolkittest::readLayout;

namespace {

// The "Animation" workspace: panel 1 above panels 2 and 3, the 3D Preview in two vertical views.
const char* const kAnimationWorkspace = R"( begin ovFrameTree
  Name "Animation"
  TreeType "User"
  ThreeDPanelViewType "Two Vertical"
  ThreeDPanelHorizSplit 0.5
  ThreeDPanelVertSplit 0.5
  ThreeDPanelCamera1 "Front"
  ThreeDPanelCamera2 "Top"
  ThreeDPanelCamera3 ""
  ThreeDPanelCamera4 ""
  begin ovFrameTreeNode
   SplitDirection 2
   FrameRect 4 4 796 596
   SplitAmount 400
   begin ovFrameTreeNode
    SplitDirection 0
    FrameRect 4 4 796 404
    SplitAmount 0
    Panel 1
    SelectedPanel 0
   end ovFrameTreeNode
   begin ovFrameTreeNode
    SplitDirection 0
    FrameRect 4 404 796 596
    SplitAmount 0
    Panel 2
    Panel 3
    SelectedPanel 1
   end ovFrameTreeNode
  end ovFrameTreeNode
 end ovFrameTree
)";

// A system workspace of four frames: a column on the left, and on the right a row above two.
const char* const kFourFrames = R"( begin ovFrameTree
  Name "Modelling"
  TreeType "System"
  ThreeDPanelViewType "Four"
  ThreeDPanelHorizSplit 0.25
  ThreeDPanelVertSplit 0.75
  ThreeDPanelCamera1 "Camera 1"
  ThreeDPanelCamera2 "Left"
  ThreeDPanelCamera3 "Top"
  ThreeDPanelCamera4 "Front"
  begin ovFrameTreeNode
   SplitDirection 1
   FrameRect 4 4 1196 796
   SplitAmount 300
   begin ovFrameTreeNode
    SplitDirection 0
    FrameRect 4 4 304 796
    SplitAmount 0
    Panel 0
    Panel 4
    Panel 5
    SelectedPanel 2
   end ovFrameTreeNode
   begin ovFrameTreeNode
    SplitDirection 2
    FrameRect 304 4 1196 796
    SplitAmount 500
    begin ovFrameTreeNode
     SplitDirection 0
     FrameRect 304 4 1196 504
     SplitAmount 0
     Panel 6
     SelectedPanel 0
    end ovFrameTreeNode
    begin ovFrameTreeNode
     SplitDirection 1
     FrameRect 304 504 1196 796
     SplitAmount 446
     begin ovFrameTreeNode
      SplitDirection 0
      FrameRect 304 504 750 796
      SplitAmount 0
      Panel 2
      SelectedPanel 0
     end ovFrameTreeNode
     begin ovFrameTreeNode
      SplitDirection 0
      FrameRect 750 504 1196 796
      SplitAmount 0
      Panel 16
      SelectedPanel 0
     end ovFrameTreeNode
    end ovFrameTreeNode
   end ovFrameTreeNode
  end ovFrameTreeNode
 end ovFrameTree
)";

// Only the first occurrence of from is changed, and the cases count on that: removing "Panel 1\n"
// from the Animation text hits the first leaf's panel line and leaves the later "SelectedPanel
// 1\n", which contains the same characters, as it is. When from does not occur, the text comes
// back unchanged with no sign of it, so a pattern has to follow the workspace constants exactly.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

// The whole strings are compared, so both constants have to match the writer's indentation,
// quoting, number format and line order; a change to the writer's output means changing them as
// well.
TEST(FrameTreeFormat, WorkspacesReadAndWriteBackByteForByte) {
    for (const char* text : {kAnimationWorkspace, kFourFrames}) {
        std::string message;
        std::unique_ptr<ovFrameTree> tree(readLayout(text, &message));
        ASSERT_NE(tree, nullptr) << message;
        EXPECT_EQ(layoutText(*tree), text);
    }
    std::unique_ptr<ovFrameTree> animation(readLayout(kAnimationWorkspace));
    EXPECT_STREQ(animation->name(), "Animation");
    EXPECT_EQ(animation->treeType(), ovFrameTree::kUser);
    EXPECT_EQ(animation->viewType3D, 2u);
    EXPECT_EQ(animation->leafCount(), 2);
    // SelectedPanel is a position in the leaf's own panel list, counted from 0, not a panel kind:
    // 1 in the leaf holding panels 2 and 3 means panel 3.
    EXPECT_EQ(animation->root()->second->selectedPanel, 1);
}

TEST(FrameTreeFormat, UnknownTypesReadAsCurrentAndUndefinedAndQuotesInNamesSurvive) {
    std::string text = replaced(kAnimationWorkspace, "TreeType \"User\"", "TreeType \"Shared\"");
    text = replaced(text, "\"Two Vertical\"", "\"Sideways\"");
    std::unique_ptr<ovFrameTree> tree(readLayout(text));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->treeType(), ovFrameTree::kCurrent);
    EXPECT_EQ(tree->viewType3D, 0u);
    // An unknown word is not kept: what was read as kCurrent and 0 is written as "Current" and
    // "Undefined", so "Shared" and "Sideways" are gone after one round.
    const std::string written = layoutText(*tree);
    EXPECT_NE(written.find("TreeType \"Current\""), std::string::npos);
    EXPECT_NE(written.find("ThreeDPanelViewType \"Undefined\""), std::string::npos);

    // Quotes also delimit strings in the format, so this name survives only if writer and reader
    // agree on how to mark a quote inside a string.
    tree->setName("My \"best\" layout");
    std::unique_ptr<ovFrameTree> again(readLayout(layoutText(*tree)));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->name(), "My \"best\" layout");
}

TEST(FrameTreeFormat, DamagedBlocksAreRefusedWithTheReadersMessage) {
    // The cut at 400 characters falls inside the first leaf's FrameRect line, with the tree, the
    // root and that leaf still open. The pattern for the wrong end name includes the line break
    // after ovFrameTree, so it skips the ends of the nodes and finds the last line of the text.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"end names another class", replaced(kAnimationWorkspace, " end ovFrameTree\n", " end ovFrameTreeNode\n")},
        {"cut short", std::string(kAnimationWorkspace).substr(0, 400)},
        {"no begin", replaced(kAnimationWorkspace, "begin ovFrameTree\n", "")},
        {"no root", "begin ovFrameTree\n Name \"x\"\nend ovFrameTree\n"},
        {"no panels",
         replaced(replaced(replaced(kAnimationWorkspace, "Panel 1\n", ""), "Panel 2\n", ""), "Panel 3\n", "")},
    };
    for (const Case& c : cases) {
        std::string message;
        std::unique_ptr<ovFrameTree> tree(readLayout(c.text, &message));
        EXPECT_EQ(tree, nullptr) << c.what;
        EXPECT_FALSE(message.empty()) << c.what;
    }
    // An unreadable number keeps its default: the layout opens with the reader's warning.
    std::string message;
    std::unique_ptr<ovFrameTree> tree(
        readLayout(replaced(kAnimationWorkspace, "SplitAmount 400", "SplitAmount wide"), &message));
    // A message alone does not mean a refusal: here it arrives along with a usable tree, so the
    // pointer is what tells the two apart.
    EXPECT_NE(tree, nullptr);
    EXPECT_EQ(message.find("Warning: 1 unreadable value"), 0u) << message;
}

TEST(FrameTreeFormat, HostileValuesAreRepairedIntoASoundTree) {
    // The root is 792 x 592 and stacks its children, so a split of 9000 is cut to the height, 596
    // - 4 = 592, and -90 becomes 0. Panel 99 is dropped, its emptied leaf goes, and the one leaf
    // that remains has no split. In the "panel twice" text the first leaf holds only panel 3 and
    // the second holds 2 and 3: the first leaf's copy is the one dropped, since otherwise two
    // leaves would remain.
    struct Case {
        const char* what;
        std::string text;
        int leaves;
        int split;
    } cases[] = {
        {"negative split", replaced(kAnimationWorkspace, "SplitAmount 400", "SplitAmount -90"), 2, 0},
        {"split beyond the node", replaced(kAnimationWorkspace, "SplitAmount 400", "SplitAmount 9000"), 2, 592},
        {"unknown panel", replaced(kAnimationWorkspace, "Panel 1\n", "Panel 99\n"), 1, 0},
        {"panel twice", replaced(kAnimationWorkspace, "Panel 1\n", "Panel 3\n"), 1, 0},
        {"leaf direction", replaced(kAnimationWorkspace, "SplitDirection 0", "SplitDirection 7"), 2, 400},
        {"inner direction", replaced(kAnimationWorkspace, "SplitDirection 2", "SplitDirection -4"), 2, 400},
        {"panels of an inner node", replaced(kAnimationWorkspace, "SplitAmount 400\n", "SplitAmount 400\n  Panel 5\n"),
         2, 400},
        {"inverted rectangle", replaced(kAnimationWorkspace, "FrameRect 4 4 796 596", "FrameRect 796 596 4 4"), 2, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ovFrameTree> tree(readLayout(c.text));
        ASSERT_NE(tree, nullptr) << c.what;
        EXPECT_EQ(tree->leafCount(), c.leaves) << c.what;
        EXPECT_EQ(tree->root()->splitAmount, c.split) << c.what;
        // One set serves the whole walk of a case, so a kind found in two different leaves fails
        // just like one repeated within a leaf.
        std::set<int> kinds;
        tree->preOrder([&](ovFrameTreeNode* node) {
            for (int i = 0; i < node->panelKinds.count(); ++i)
                EXPECT_TRUE(kinds.insert(node->panelKinds[i]).second) << c.what;
            EXPECT_GE(node->rect.width(), 0) << c.what;
            EXPECT_GE(node->rect.height(), 0) << c.what;
            if (!node->isLeaf()) {
                // This holds only when the children's rectangles are worked out again from the
                // repaired parent. With the split cut to 592 the first child has to reach down to
                // 4 + 592 = 596, although its own FrameRect line ends at 404.
                EXPECT_TRUE(node->first->rect == node->firstRect()) << c.what;
                EXPECT_TRUE(node->second->rect == node->secondRect()) << c.what;
            }
            return true;
        });
    }
}

TEST(FrameTreeFormat, ANodeWithThreeChildBlocksKeepsTheFirstAndTheLast) {
    const std::string third = "   begin ovFrameTreeNode\n    SplitDirection 0\n    FrameRect 4 404 796 596\n"
                              "    Panel 7\n   end ovFrameTreeNode\n  end ovFrameTreeNode\n end ovFrameTree\n";
    std::string text = kAnimationWorkspace;
    // The last node end in the text closes the root. Cutting there leaves the root open after its
    // two leaves, and the added text supplies a third leaf with panel 7, then the ends of the root
    // and the tree. Panels 2 and 3 of the middle block are lost in the result.
    text = text.substr(0, text.rfind("  end ovFrameTreeNode")) + third;
    std::unique_ptr<ovFrameTree> tree(readLayout(text));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->leafCount(), 2);
    ASSERT_EQ(tree->root()->second->panelKinds.count(), 1);
    EXPECT_EQ(tree->root()->second->panelKinds[0], 7);
}

TEST(FrameTreeFormat, NestingDeeperThanAnyLayoutIsRefusedWithoutExhaustingTheStack) {
    std::string text = "begin ovFrameTree\n";
    const int depth = 100000;
    // Begin and end lines balance, so the text is not cut short or misnamed anywhere. A reader
    // that recursed once per level without a limit could run out of stack here and take the whole
    // test program down.
    for (int i = 0; i < depth; ++i)
        text += "begin ovFrameTreeNode\nSplitDirection 1\nFrameRect 0 0 800 600\nSplitAmount 5\n";
    text += "Panel 1\n";
    for (int i = 0; i < depth; ++i) text += "end ovFrameTreeNode\n";
    text += "end ovFrameTree\n";
    std::string message;
    std::unique_ptr<ovFrameTree> tree(readLayout(text, &message));
    EXPECT_EQ(tree, nullptr);
    // A null tree could have other causes, such as nodes with a single child block; the wording
    // shows that the depth was the reason.
    EXPECT_NE(message.find("nested too deeply"), std::string::npos) << message;
}
