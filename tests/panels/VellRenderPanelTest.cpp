// Tests of VellRenderPanel: the render queue's rows come from the "Batch Render List" file, each entry handed
// over by its own block's end.
#include "panels/VellRenderPanel.h"

#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "render/RenderItemUnit.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include "ControlOwner.h"
#include "toolkit/ovEvent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string listPath() {
    return std::string(testing::TempDir()) + "/" + std::to_string(getpid()) + "-panel-Batch Render List";
}

// The entries' blocks as the panel writes its list, then whatever text follows.
void writeList(const std::vector<RenderItemUnit*>& entries, const std::string& tail) {
    {
        AFileIO io(nullptr, false);
        ASSERT_EQ(io.openOutput(listPath().c_str()), 0);
        for (RenderItemUnit* entry : entries) entry->writeBlock(&io);
        ASSERT_EQ(io.closeOutput(), 0);
    }
    std::ofstream(listPath(), std::ios::app | std::ios::binary) << tail;
}

struct RenderPanelTest : ::testing::Test {
    void SetUp() override {
        auto scene = std::make_unique<SceneX>("Untitled");
        new CameraX(scene.get(), "dflt_cam");
        manager.adoptScene(std::move(scene));
        // The panel's button and list live in its window, made as the frame manager makes it.
        panel.create();
        ovEvent sized;
        panel.onSize(sized);
    }
    void TearDown() override { ::unlink(listPath().c_str()); }

    VellSceneManager manager;
    toolkittest::ControlOwner owner{300, 300};
    VellRenderPanel panel{ovRect(0, 0, 300, 300), &owner, "Batch Project Rendering"};
};

} // namespace

TEST_F(RenderPanelTest, EachEntryReadToItsEndBecomesARowNamedAfterItsProject) {
    RenderItemUnit first, second;
    first.ProjectPath.setNormalized("/projects/Opening.ova");
    first.OutputPath.setNormalized("/renders/opening");
    first.Type = RenderItemUnit::kAVI;
    first.Status = RenderItemUnit::kRenderedOK;
    second.ProjectPath.setNormalized("/projects/Credits Roll.ova");
    second.Selected = true;
    second.VariableIndex = 3;
    // A third entry cut short inside its block is dropped; the two before it stay.
    writeList({&first, &second}, "begin RenderItemUnit\nSelected 1\n");
    panel.readRenderList(manager, listPath().c_str());
    ASSERT_EQ(panel.rowCount(), 2);
    EXPECT_EQ(panel.rowName(0), "Opening.ova");
    EXPECT_EQ(panel.rowName(1), "Credits Roll.ova");
    ASSERT_NE(panel.rowItem(0), nullptr);
    EXPECT_EQ(panel.rowItem(0)->Type, RenderItemUnit::kAVI);
    EXPECT_EQ(panel.rowItem(0)->Status, RenderItemUnit::kRenderedOK);
    EXPECT_STREQ(panel.rowItem(0)->OutputPath.text(), "/renders/opening");
    EXPECT_TRUE(panel.rowItem(1)->Selected);
    EXPECT_EQ(panel.rowItem(1)->VariableIndex, 3);
    EXPECT_EQ(panel.rowItem(2), nullptr);
    EXPECT_EQ(panel.rowName(-1), "");

    // Reading again replaces the rows.
    writeList({&second}, "");
    EXPECT_EQ(panel.readRenderList(manager, listPath().c_str()), 0);
    ASSERT_EQ(panel.rowCount(), 1);
    EXPECT_EQ(panel.rowName(0), "Credits Roll.ova");
}

TEST_F(RenderPanelTest, AnEntryHandedOverByTheCallerIsOwnedByItsRowAndLaterReadsDoNotReachThePanel) {
    auto* entry = new RenderItemUnit;
    entry->ProjectPath.setNormalized("/projects/Logo.ova");
    panel.addItemRow(entry);
    panel.addItemRow(nullptr);
    ASSERT_EQ(panel.rowCount(), 1);
    EXPECT_EQ(panel.rowItem(0), entry);

    // Outside the panel's own read, a project's render entry is no block the scene manager knows.
    RenderItemUnit stray;
    writeList({&stray}, "");
    EXPECT_NE(manager.readSceneFile(listPath().c_str(), VellSceneManager::ReadOptions()), 0);
    EXPECT_EQ(panel.rowCount(), 1);
}
