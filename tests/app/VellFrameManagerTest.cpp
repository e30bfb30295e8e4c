// Tests of VellFrameManager: a saved user workspace is written read back and applied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/VellFrameManager.h"
#include "panels/Vell3DPanel.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPanel.h"

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// A manager wired to a real frame window, a 3D panel and three panels of kinds 0 to 2. The text of
// any dialog lands in messages, so a test can demand silence as well as a certain message.
struct Workspaces : ::testing::Test {
    void SetUp() override {
        // The process id keeps parallel runs apart. Tests within one process share the name, so
        // TearDown has to remove the folder or the next test would find old workspace files.
        folder = fs::temp_directory_path() / ("workspaces-" + std::to_string(getpid()));
        fs::create_directories(folder);
        manager.setWorkspaceFolder(folder.string());
        window = std::make_unique<ovFrameWindow>(ovRect(0, 0, 816, 636), nullptr, "setup", false,
                                                 ovWindowOptions{.popup = true}, nullptr);
        manager.setFrameWindow(window.get());
        manager.set3DPanel(&preview);
        for (int kind = 0; kind < 3; ++kind) {
            // The panels are children of the window's holder, so the window has to be made first.
            panels.push_back(new ovPanel(ovRect(0, 0, 50, 50), window->holder(), "Panel", kind));
            manager.setPanel(kind, panels.back());
        }
        // The text is read before Return is injected, because the key closes the dialog. Text
        // beyond 511 characters is cut.
        kw::setDialogResponder([this](HWND dialog) {
            char text[512] = {};
            GetDlgItemTextA(dialog, -1, text, sizeof text);
            messages.push_back(text);
            kw::injectKeyStroke(VK_RETURN);
        });
    }
    void TearDown() override {
        // The responder points at this fixture, so it is taken away before anything else. The
        // window goes before the panels, which the fixture itself deletes.
        kw::setDialogResponder(nullptr);
        window.reset();
        for (ovPanel* panel : panels) delete panel;
        fs::remove_all(folder);
    }
    fs::path folder;
    VellFrameManager manager;
    Vell3DPanel preview;
    std::unique_ptr<ovFrameWindow> window;
    std::vector<ovPanel*> panels;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(Workspaces, ASavedUserWorkspaceIsWrittenReadBackAndApplied) {
    window->tree()->root()->frame->addPanel(panels[0], true);
    // Puts the second panel in a node of its own, which makes the two leaves counted after reading
    // back.
    window->tree()->splitNode(4, window->tree()->root(), panels[1], 0.25);
    preview.setSplitMode(Vell3DPanel::kTwoVertical);
    preview.setViewCamera(0, "|CamFront");
    // Saving writes the file at once; no separate writeWorkspaces call is made before the file is
    // looked for.
    manager.saveWorkspace("Animation", false);
    ASSERT_TRUE(fs::exists(manager.workspaceFilePath(VellFrameManager::kUserList)));

    // A second manager that has no window or panels, so what it holds can only come from the file.
    VellFrameManager reader;
    reader.setWorkspaceFolder(folder.string());
    ASSERT_EQ(reader.readWorkspaces(VellFrameManager::kUserList), 0);
    ASSERT_EQ(reader.userWorkspaces().count(), 1);
    ovFrameTree* read = reader.userWorkspaces()[0];
    EXPECT_STREQ(read->name(), "Animation");
    // The value of the two-vertical split set on the preview above, carried by the workspace
    // itself.
    EXPECT_EQ(read->viewType3D, 2u);
    EXPECT_STREQ(read->cameras3D[0].cString(), "|CamFront");
    EXPECT_STREQ(read->cameras3D[1].cString(), "|CamTop") << "the two-vertical layout's second camera";
    EXPECT_EQ(read->leafCount(), 2);
    int index = -1;
    EXPECT_TRUE(reader.isUserWorkspaceName("Animation", &index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(messages.empty());
}

// The file has a word where SplitAmount takes a number and stops inside an open node. Reading
// still returns 0 and yields one usable workspace, so a caller learns of the damage from the
// message and not from the result.
TEST_F(Workspaces, ADamagedWorkspaceFileGivesTheDefaultLayoutWithTheReadersMessage) {
    std::ofstream(manager.workspaceFilePath(VellFrameManager::kUserList))
        << "begin ovFrameTree\n Name \"Broken\"\n TreeType \"User\"\n begin ovFrameTreeNode\n SplitAmount lots\n";
    ASSERT_EQ(manager.readWorkspaces(VellFrameManager::kUserList), 0);
    ASSERT_EQ(manager.userWorkspaces().count(), 1);
    ovFrameTree* standIn = manager.userWorkspaces()[0];
    ASSERT_NE(standIn->root(), nullptr);
    // The root alone lists kPanelCount panel kinds, not just the three this fixture made.
    EXPECT_EQ(standIn->root()->panelKinds.count(), VellFrameManager::kPanelCount);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("damaged"), std::string::npos);
}

TEST_F(Workspaces, UnassignedButtonsAreWrittenAsEmptyWorkspacesAndReadBackUnassigned) {
    window->tree()->root()->frame->addPanel(panels[2], true);
    // Scale 1 by 1 copies the layout at its present size, so the manager gets a tree of its own
    // and the window keeps the one it shows.
    ovFrameTree* layout = ovFrameTree::copyScaled(*window->tree(), 1, 1, window->rootRect());
    layout->setName("First");
    layout->setTreeType(ovFrameTree::kButton);
    manager.addButtonWorkspace(layout);
    ASSERT_EQ(manager.writeWorkspaces(VellFrameManager::kButtonList), 0);
    std::ifstream in(manager.workspaceFilePath(VellFrameManager::kButtonList));
    std::stringstream text;
    text << in.rdbuf();
    size_t blocks = 0;
    // The line end in the search text matters: without it "begin ovFrameTreeNode" would be counted
    // too.
    for (size_t at = text.str().find("begin ovFrameTree\n"); at != std::string::npos;
         at = text.str().find("begin ovFrameTree\n", at + 1))
        ++blocks;
    // One block per button, assigned or not, so with one workspace added the other kButtonCount -
    // 1 blocks are empty ones.
    EXPECT_EQ(blocks, size_t(VellFrameManager::kButtonCount));

    VellFrameManager second;
    second.setWorkspaceFolder(folder.string());
    ASSERT_EQ(second.readWorkspaces(VellFrameManager::kButtonList), 0);
    ASSERT_NE(second.buttonWorkspace(0), nullptr);
    EXPECT_STREQ(second.buttonWorkspace(0)->name(), "First");
    for (int b = 1; b < VellFrameManager::kButtonCount; ++b) EXPECT_EQ(second.buttonWorkspace(b), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Workspaces, TheManagerHandsTheFramesTheirPicturesAndTheFrameWindowItsWorkspaces) {
    EXPECT_TRUE(ovFrame::hasTabPictures());
    // The window asks its host for the workspaces, so the host is set before the menu is rebuilt.
    window->setHost(&manager);
    manager.addUserWorkspace(ovFrameTree::copyScaled(*window->tree(), 1, 1, window->rootRect()));
    // Naming the tree after it was added is early enough, since the menu takes the names when it
    // is rebuilt.
    manager.userWorkspaces()[0]->setName("Mine");
    window->rebuildWorkspaceMenu();
    EXPECT_STREQ(window->workspaceMenu()->itemText(window->workspaceMenu()->itemCount() - 1), "Mine");
    EXPECT_STREQ(window->workspaceButton(0)->text(), ovFrameWindow::kUnassigned);
}

TEST_F(Workspaces, APanelMenuCommandDocksAClosedPanelAgainOrSelectsAnOpenOne) {
    window->setHost(&manager);
    ovFrame* frame = window->tree()->root()->frame;
    frame->addPanel(panels[0], true);
    frame->addPanel(panels[1], false);
    // Only takes the panel out of the layout. The object lives on in the fixture and the manager
    // still knows it as kind 1, which lets the command dock it again.
    window->removePanel(panels[1]);
    ASSERT_FALSE(window->findPanel(panels[1], nullptr));
    // Panel kinds are numbered from the menu's first item.
    window->sendCommand(ovFrameWindowHost::kPanelGroup, ovFrameWindowHost::kPanelGroup + 2, ovEvent::kOther);
    bool selected = false;
    EXPECT_TRUE(window->findPanel(panels[1], &selected));
    EXPECT_TRUE(selected);
    window->sendCommand(ovFrameWindowHost::kPanelGroup, ovFrameWindowHost::kPanelGroup + 1, ovEvent::kOther);
    EXPECT_TRUE(window->findPanel(panels[0], &selected));
    EXPECT_TRUE(selected);
    // A kind that names no panel does nothing.
    EXPECT_FALSE(manager.handleMenuCommand(ovFrameWindowHost::kPanelGroup, ovFrameWindowHost::kPanelGroup + 40));
}
