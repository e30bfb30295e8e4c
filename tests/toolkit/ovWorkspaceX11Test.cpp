// The workspace and the open dialog on the X11 back-end, driven by xdotool with real mouse and
// keyboard events: a tab dragged onto another frame's edge splits that frame, and a path typed
// into the open dialog answers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "RecordingHost.h"
#include "ToolkitTestWindows.h"
#include "FrameTreeText.h"
#include "X11Tools.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTabPictures.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPanel.h"

namespace kw = kinemora::win;
using toolkittest::onScreen;
using toolkittest::onX11;
using toolkittest::pointerTo;
using toolkittest::pressAndMove;
using toolkittest::runTool;
using toolkittest::settle;

TEST(WorkspaceOnX11, ATabDraggedOntoAnotherFramesBottomEdgeSplitsThatFrame) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    const ovFrameTabPictures pictures;
    auto* window = new ovFrameWindow(ovRect(60, 60, 860, 660), nullptr, "Workspace", false, {.popup = true}, nullptr);
    std::vector<ovPanel*> panels;
    for (int kind = 0; kind < 3; ++kind) {
        // The kind doubles as the panel's digit in layoutShape(): digits side by side are tabs of
        // one frame, round brackets hold columns and square ones hold rows.
        panels.push_back(
            new ovPanel(ovRect(0, 0, 50, 50), window->holder(), ("Panel " + std::to_string(kind)).c_str(), kind));
        auto* content = new toolkittest::TestPanelContent;
        content->create();
        panels.back()->setChild(content);
    }
    ovFrameTree* tree = window->tree();
    ovFrame* left = tree->root()->frame;
    left->addPanel(panels[0], true);
    left->addPanel(panels[1], false);
    tree->splitNode(4, tree->root(), panels[2], 0.5);
    ASSERT_EQ(toolkittest::layoutShape(tree->root()), "(01 2)");
    window->show();
    settle();

    ovFrame* right = tree->root()->second->frame;
    ovRect rightBounds;
    right->getBounds(rightBounds);
    // Past the border, the whole first tab and the gap, then 24 pixels into the second tab, which
    // is panel 1.
    const int tabX = ovFrame::kBorder + left->tabWidth(0) + ovFrame::kTabGap + 24;
    const int tabY = left->tabRowTop() + 8;
    const POINT press = onScreen(left, tabX, tabY);
    const POINT drop = onScreen(right, rightBounds.width() / 2, rightBounds.height() - 2);
    // The button stays down after this call, so the highlight and the screenshot are taken in
    // mid-drag; the release comes from xdotool below.
    ASSERT_TRUE(pressAndMove(press, drop));
    EXPECT_EQ(right->dropHighlight(), ovFrame::kBottomStrip);
    const ScratchPath shot("kinemora-workspace-drag", ".png");
    EXPECT_TRUE(runTool({"import", "-window", "root", shot.str()}));
    ASSERT_TRUE(runTool({"xdotool", "mouseup", "1"}));
    settle();

    // Panel 1 has left the tabs of the left frame and lies below panel 2 in the right column.
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "(0 [2 1])");
    ovRect lower;
    tree->root()->second->second->frame->getBounds(lower);
    // The new frame takes the lower half: a right frame 500 high with its top at 20 would put it
    // at 270.
    EXPECT_EQ(lower.top(), rightBounds.top() + rightBounds.height() / 2);
    EXPECT_EQ(lower.bottom(), rightBounds.bottom());
    const ScratchPath after("kinemora-workspace-dropped", ".png");
    EXPECT_TRUE(runTool({"import", "-window", "root", after.str()}));

    // The divider between the two columns, taken at the left frame's right edge and dragged left.
    ovRect leftBounds;
    left->getBounds(leftBounds);
    // The divider is caught on the last pixel column inside the left frame.
    const POINT edge = onScreen(left, leftBounds.width() - 1, leftBounds.height() / 2);
    ASSERT_TRUE(pointerTo(edge));
    settle();
    ASSERT_TRUE(runTool({"xdotool", "mousedown", "1"}));
    settle();
    // Two moves with a pause between them let the window follow the drag step by step before the
    // button is released.
    pointerTo(POINT{edge.x - 60, edge.y});
    settle();
    pointerTo(POINT{edge.x - 100, edge.y});
    settle();
    ASSERT_TRUE(runTool({"xdotool", "mouseup", "1"}));
    settle();
    // The split is held in pixels here, though splitNode() was given the share 0.5: a left frame
    // 400 wide ends at 300.
    EXPECT_EQ(tree->root()->splitAmount, leftBounds.width() - 100);
    ovRect moved;
    tree->root()->second->first->frame->getBounds(moved);
    EXPECT_EQ(moved.left(), leftBounds.right() - 100);

    // Deleting the window does not delete the panels, so they are freed here, after the window
    // whose frames showed them.
    delete window;
    for (ovPanel* panel : panels) delete panel;
}

TEST(WorkspaceOnX11, ATabDroppedOnTheWorkspacesTopEdgeGetsAFullWidthFrameAbove) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    const ovFrameTabPictures pictures;
    auto* window = new ovFrameWindow(ovRect(60, 60, 860, 660), nullptr, "Workspace", false, {.popup = true}, nullptr);
    std::vector<ovPanel*> panels;
    for (int kind = 0; kind < 3; ++kind)
        panels.push_back(
            new ovPanel(ovRect(0, 0, 50, 50), window->holder(), ("Panel " + std::to_string(kind)).c_str(), kind));
    ovFrameTree* tree = window->tree();
    ovFrame* left = tree->root()->frame;
    left->addPanel(panels[0], true);
    left->addPanel(panels[1], false);
    tree->splitNode(4, tree->root(), panels[2], 0.5);
    window->show();
    settle();

    ovRect holder;
    window->holder()->getClientRect(holder);
    const POINT press =
        onScreen(left, ovFrame::kBorder + left->tabWidth(0) + ovFrame::kTabGap + 24, left->tabRowTop() + 8);
    // One pixel below the holder's top edge the window itself takes the drop, before the frame
    // that lies there.
    const POINT drop = onScreen(window->holder(), holder.width() / 2, 1);
    ASSERT_TRUE(pressAndMove(press, drop));
    EXPECT_EQ(window->edgeHighlight(), ovFrameWindow::kTopEdge);
    ASSERT_TRUE(runTool({"xdotool", "mouseup", "1"}));
    settle();
    // The former layout moves down as one piece: panel 1 stands above a row still holding 0 and 2
    // side by side.
    EXPECT_EQ(toolkittest::layoutShape(tree->root()), "[1 (0 2)]");
    // Releasing the button has to clear the edge mark.
    EXPECT_EQ(window->edgeHighlight(), ovFrameWindow::kNoEdge);
    ovRect above;
    tree->root()->first->frame->getBounds(above);
    // The frame spans both columns and keeps the inset on either side.
    EXPECT_EQ(above.left(), ovFrameWindow::kWorkspaceInset);
    EXPECT_EQ(above.right(), holder.width() - ovFrameWindow::kWorkspaceInset);
    delete window;
    for (ovPanel* panel : panels) delete panel;
}

TEST(WorkspaceOnX11, TheWorkspaceMenuOpensOnAClickAndSavesTheLayoutUnderATypedName) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    toolkittest::RecordingHost host;
    auto* window = new ovFrameWindow(ovRect(60, 60, 860, 660), nullptr, "Workspace", false, {.popup = true}, nullptr);
    window->setHost(&host);
    window->rebuildWorkspaceMenu();
    window->show();
    settle();
    int popups = 0;
    // Called once for the menu and once for the name question. The wait comes first, so the popup
    // has the keyboard before xdotool sends keys.
    kw::setDialogResponder([&](HWND) {
        settle();
        // The menu: past "Select" to "Save User Workspace..."; then the name.
        if (++popups == 1) {
            runTool({"xdotool", "key", "Tab", "Return"});
        } else {
            // Selects the proposed name, so the typed one replaces it instead of being added to
            // it.
            runTool({"xdotool", "key", "ctrl+a"});
            runTool({"xdotool", "type", "--delay", "5", "Typed"});
            runTool({"xdotool", "key", "Return"});
        }
    });
    ovRect menu;
    window->workspaceMenu()->getClientRect(menu);
    ASSERT_TRUE(pointerTo(onScreen(window->workspaceMenu(), menu.width() / 2, menu.height() / 2)));
    settle();
    ASSERT_TRUE(runTool({"xdotool", "click", "1"}));
    settle();
    kw::setDialogResponder(nullptr);
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save user Typed"}));
    // The menu goes back to its resting entry after a command, so the command does not stay
    // chosen.
    EXPECT_EQ(window->workspaceMenu()->selectedValue(), ovFrameWindow::kSelectItem);
    delete window;
}

TEST(FileDialogOnX11, TheOpenDialogAnswersAPathTypedOnTheKeyboard) {
    if (!onX11()) GTEST_SKIP() << "needs the X11 back-end";
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("typed-" + std::to_string(getpid()));
    fs::create_directories(folder / "art");
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // dialog looks for it.
    std::ofstream(folder / "art" / "logo.ai") << "x";
    const std::string typed = (folder / "art" / "logo.ai").string();
    // The path is typed without a click first, so the dialog must open with the keyboard in its
    // name field.
    kw::setDialogResponder([&](HWND) {
        settle();
        runTool({"xdotool", "type", "--delay", "5", typed});
        runTool({"xdotool", "key", "Return"});
    });
    ovFileSpec spec;
    const int kinds[] = {14};
    const bool chosen = spec.chooseOpenFile(1, kinds, "Open a logo");
    kw::setDialogResponder(nullptr);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(spec.path(), typed);
    EXPECT_STREQ(spec.name(), "logo.ai");
    fs::remove_all(folder);
}
