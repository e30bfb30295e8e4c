// Tests of the render queue's driver as the program wires it: one item's project opened and rendered per text
// batch, stopped by Escape or a closed render window, failed by a picture that cannot be written or a project
// that cannot be opened.
#include "app/RenderQueueHost.h"
#include "panels/output/BatchRenderDriver.h"
#include "render/RenderItemUnit.h"
#include "tests/app/RenderOutputFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace renderoutputtest;

namespace {

class RenderQueueDriverTest : public RenderOutputTest {
protected:
    void SetUp() override {
        RenderOutputTest::SetUp();
        if (IsSkipped()) return;
        fs::create_directories(folder / "out");
        std::ofstream(folder / "words.txt") << "Alpha\nBeta\nGamma\n";
        titleproject::Options options;
        options.word = "<<1>>";
        options.substitutionFile = (folder / "words.txt").string();
        batches = (folder / "batches.ova").string();
        // The write lends its own scene to the document for a moment, which closes the open project: it is closed
        // first (so the write has no scene of it to come back to) and opened again after, the panels built again.
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
        ASSERT_EQ(titleproject::write(app, batches.c_str(), options), 0);
        ASSERT_TRUE(app.openCommandLineFile((folder / "title.ova").string().c_str()));
        app.frameManager()->buildPanels(false, 1280, 1024);
        app.frameManager()->setupWindow()->show();
    }
    BatchRenderOutcome render(const std::string& project, const std::string& output, int variableIndex = -1) {
        RenderItemUnit item;
        item.ProjectPath.setNormalized(project.c_str());
        item.OutputPath.setNormalized(output.c_str());
        item.Type = RenderItemUnit::kPNG;
        item.VariableIndex = variableIndex;
        const RenderQueueContext context = renderQueueContext(app);
        return renderBatchItem(context.batch, item, &running);
    }

    std::string batches;
    bool running = true;
};

} // namespace

TEST_F(RenderQueueDriverTest, EachTextBatchRendersTheWorkAreaIntoItsOwnPictures) {
    std::string title;
    during = {5, [&] { title = app.renderWindows().empty() ? "" : app.renderWindows()[0]->title(); }};
    const BatchRenderOutcome outcome = render(batches, (folder / "out" / "logo").string());
    EXPECT_EQ(outcome.result, BatchRenderOutcome::kRendered);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"logo_1_0005.png", "logo_1_0006.png", "logo_1_0007.png",
                                                        "logo_2_0005.png", "logo_2_0006.png", "logo_2_0007.png",
                                                        "logo_3_0005.png", "logo_3_0006.png", "logo_3_0007.png"}));
    // While batch 2's second frame renders, its window shows the first.
    EXPECT_EQ(title, "logo_2_0005.png - Text Batch 2 of 3 - Frame 1 of 3 (press ESCAPE to abort)");
    // Each batch's window was freed after it; the item's project stays open at the last batch.
    EXPECT_TRUE(app.renderWindows().empty());
    EXPECT_EQ(app.renderOutput().closedWindowsWaiting(), 0);
    EXPECT_EQ(app.currentSceneFile(), batches);
    EXPECT_EQ(app.sceneManager().textVariables().batchNumber(), 3);
}

TEST_F(RenderQueueDriverTest, OneChosenBatchOrNoSubstitutionFileRendersOnce) {
    std::string title;
    during = {2, [&] { title = app.renderWindows().empty() ? "" : app.renderWindows()[0]->title(); }};
    EXPECT_EQ(render(batches, (folder / "out" / "two").string(), 2).result, BatchRenderOutcome::kRendered);
    EXPECT_EQ(title, "two_2_0005.png - Text Batch 2 - Frame 1 of 3 (press ESCAPE to abort)");
    // The fixture's title has no substitution file: one render without batch suffixes, whatever the choice.
    EXPECT_EQ(render((folder / "title.ova").string(), (folder / "out" / "plain").string(), 3).result,
              BatchRenderOutcome::kRendered);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"plain_0005.png", "plain_0006.png", "plain_0007.png",
                                                        "two_2_0005.png", "two_2_0006.png", "two_2_0007.png"}));
}

TEST_F(RenderQueueDriverTest, EscapeDuringTheFirstBatchStopsTheItemAndLeavesTheOtherBatchesUntouched) {
    during = {2, [] { kinemora::win::injectKey(VK_ESCAPE, true); }};
    const BatchRenderOutcome outcome = render(batches, (folder / "out" / "esc").string());
    kinemora::win::injectKey(VK_ESCAPE, false);
    EXPECT_EQ(outcome.result, BatchRenderOutcome::kStopped);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"esc_1_0005.png"}));
    EXPECT_TRUE(app.renderWindows().empty());
}

TEST_F(RenderQueueDriverTest, AClosedRenderWindowStopsTheItemAndIsLeftToTheApplication) {
    during = {2, [this] {
                  ASSERT_EQ(app.renderWindows().size(), 1u);
                  PostMessageA(app.renderWindows()[0]->nativeHandle(), WM_CLOSE, 0, 0);
              }};
    const BatchRenderOutcome outcome = render(batches, (folder / "out" / "closed").string());
    EXPECT_EQ(outcome.result, BatchRenderOutcome::kStopped);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"closed_1_0005.png"}));
    EXPECT_TRUE(app.renderWindows().empty());
    EXPECT_EQ(app.renderOutput().closedWindowsWaiting(), 1);
}

TEST_F(RenderQueueDriverTest, TheFirstPictureNotWrittenFailsTheItemAndIsNamed) {
    const std::string output = (folder / "missing" / "logo").string();
    const BatchRenderOutcome outcome = render(batches, output);
    EXPECT_EQ(outcome.result, BatchRenderOutcome::kFailed);
    EXPECT_EQ(outcome.unwrittenFile, output + "_1_0005.png");
    EXPECT_EQ(framesRendered, 1);
    EXPECT_TRUE(app.renderWindows().empty());
}

TEST_F(RenderQueueDriverTest, ARunningFlagClearedDuringAFrameStopsAfterIt) {
    during = {2, [this] { running = false; }};
    EXPECT_EQ(render(batches, (folder / "out" / "flag").string()).result, BatchRenderOutcome::kStopped);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"flag_1_0005.png", "flag_1_0006.png"}));
}

TEST_F(RenderQueueDriverTest, AProjectThatCannotBeOpenedFailsTheItemAndKeepsTheDocument) {
    const std::string before = app.currentSceneFile();
    const BatchRenderOutcome outcome = render((folder / "gone.ova").string(), (folder / "out" / "gone").string());
    EXPECT_EQ(outcome.result, BatchRenderOutcome::kFailed);
    EXPECT_TRUE(writtenFiles().empty());
    EXPECT_EQ(framesRendered, 0);
    EXPECT_EQ(app.currentSceneFile(), before);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rUnable to open:\r" + (folder / "gone.ova").string());
}
