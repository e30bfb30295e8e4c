// Tests of VellRenderPanel: the render queue's rows come from the "Batch Render List" file, each entry handed
// over by its own block's end.
#include "panels/VellRenderPanel.h"

#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "render/RenderItemUnit.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include "ControlOwner.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The process id keeps test programs running side by side from sharing one file.
std::string listPath() {
    return std::string(testing::TempDir()) + "/" + std::to_string(getpid()) + "-panel-Batch Render List";
}

// The entries' blocks as the panel writes its list, then whatever text follows.
void writeList(const std::vector<RenderItemUnit*>& entries, const std::string& tail) {
    {
        // The inner block ends the writer's life before the same file is opened again below for
        // the tail.
        AFileIO io(nullptr, false);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_EQ(io.openOutput(listPath().c_str()), 0);
        for (RenderItemUnit* entry : entries) entry->writeBlock(&io);
        ASSERT_EQ(io.closeOutput(), 0);
    }
    // Appended as raw bytes, so a test can add damaged text that the writer itself would not
    // produce.
    std::ofstream(listPath(), std::ios::app | std::ios::binary) << tail;
}

// A panel without callbacks, so the tests pass the manager and the file path to each read
// themselves. Members are destroyed in reverse order, which takes the panel away before the owner
// window and the manager it was used with.
struct RenderPanelTest : ::testing::Test {
    void SetUp() override {
        auto scene = std::make_unique<SceneX>("Untitled");
        new CameraX(scene.get(), "dflt_cam");
        manager.adoptScene(std::move(scene));
        // The panel's button and list live in its window, made as the frame manager makes it.
        panel.create();
        ovEvent sized;
        // No window system delivers a size message here, so one is sent by hand to lay out the
        // controls.
        panel.onSize(sized);
    }
    void TearDown() override { ::unlink(listPath().c_str()); }

    VellSceneManager manager;
    toolkittest::ControlOwner owner{300, 300};
    VellRenderPanel panel{ovRect(0, 0, 300, 300), &owner, "Batch Project Rendering"};
};

} // namespace

// An entry becomes a row at its own end line, so a block without one never gets that far and
// cannot take the finished rows with it. The row's name is the last part of the project path, as
// in "Opening.ova".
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
    // Asking for a row outside the list is allowed: the item is null and the name is empty, on
    // either side of the range.
    EXPECT_EQ(panel.rowItem(2), nullptr);
    EXPECT_EQ(panel.rowName(-1), "");

    // Reading again replaces the rows.
    writeList({&second}, "");
    EXPECT_EQ(panel.readRenderList(manager, listPath().c_str()), 0);
    // One row and not three: a read clears the old rows before it adds what it finds.
    ASSERT_EQ(panel.rowCount(), 1);
    EXPECT_EQ(panel.rowName(0), "Credits Roll.ova");
}

TEST_F(RenderPanelTest, AnEntryHandedOverByTheCallerIsOwnedByItsRowAndLaterReadsDoNotReachThePanel) {
    auto* entry = new RenderItemUnit;
    entry->ProjectPath.setNormalized("/projects/Logo.ova");
    panel.addItemRow(entry);
    // A null entry adds no row, so the count below stays at 1.
    panel.addItemRow(nullptr);
    ASSERT_EQ(panel.rowCount(), 1);
    EXPECT_EQ(panel.rowItem(0), entry);

    // Outside the panel's own read, a project's render entry is no block the scene manager knows.
    RenderItemUnit stray;
    writeList({&stray}, "");
    // The file holds a well-formed entry, but the panel takes entries only while its own read
    // runs. Read by the manager alone, the block is refused and the panel keeps its one row.
    EXPECT_NE(manager.readSceneFile(listPath().c_str(), VellSceneManager::ReadOptions()), 0);
    EXPECT_EQ(panel.rowCount(), 1);
}

namespace {

// Reads in binary so that two files can be compared byte for byte. A file that does not exist
// gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller owns the result. Passed to addItemRow it belongs to the row; an item that is only
// written to a file is held in a unique_ptr by its test instead.
RenderItemUnit* queuedItem(const char* project, const char* output, int status = RenderItemUnit::kNotRendered) {
    auto* item = new RenderItemUnit;
    item->ProjectPath.setNormalized(project);
    item->OutputPath.setNormalized(output);
    item->Status = status;
    item->VariableIndex = -1;
    return item;
}

// A panel whose program is a script: its messages, beeps and reopen are noted, its clock is set by hand, and each
// item's render answers what the test says, after reading the list file again as a project open does.
struct RenderQueueTest : ::testing::Test {
    void SetUp() override {
        auto scene = std::make_unique<SceneX>("Untitled");
        new CameraX(scene.get(), "dflt_cam");
        manager.adoptScene(std::move(scene));
        RenderQueueContext context;
        context.scenes = &manager;
        context.listPath = listPath();
        context.documentPath = [] { return std::string("/projects/Before.ova"); };
        context.showMessage = [this](const char* text) { messages.push_back(text); };
        context.beep = [this] { ++beeps; };
        context.tickCount = [this] { return now; };
        context.reopenProject = [this](const std::string& path, int) { reopened.push_back(path); };
        // Plays the part of a render in the middle of a run. The project is noted first, so inside
        // duringRender the size of the list already counts the item being rendered.
        context.renderItem = [this](const RenderItemUnit& item, const bool* running) {
            rendered.push_back(item.ProjectPath.text());
            if (duringRender) duringRender(running);
            // This read replaces all the rows, so item is not touched after it. The panel likewise
            // has to find its row again before it can set a status.
            panel->readRenderList();
            BatchRenderOutcome outcome;
            // Each render takes one scripted result from the front. Once the script is used up, or
            // if there was none, every render succeeds.
            outcome.result = results.empty() ? BatchRenderOutcome::kRendered : results.front();
            if (!results.empty()) results.erase(results.begin());
            return outcome;
        };
        panel = std::make_unique<VellRenderPanel>(ovRect(0, 0, 300, 300), &owner, "Batch Project Rendering",
                                                  std::move(context));
        panel->create();
        ovEvent sized;
        panel->onSize(sized);
    }
    void TearDown() override {
        ::unlink(listPath().c_str());
        ::unlink((listPath() + ".bak").c_str());
    }
    // Sends what the button would send. The whole run happens inside this call, so a test can
    // check its outcome on the next line.
    void clickRenderProjects() {
        ovEvent event;
        event.commandId = VellRenderPanel::kRenderButton;
        panel->onCommand(event);
    }
    // The status control's id is its row's id plus a fixed offset, and the command goes to the
    // list, not to the panel.
    void clickStatus(int row) {
        ovEvent event;
        event.commandId = panel->itemList()->topRowAt(row)->id() + VellLayer::kRenderStatus;
        event.value = 0;
        panel->itemList()->onCommand(event);
    }
    // The statuses from top to bottom, so one comparison covers both the values and the order of
    // the rows.
    std::vector<int> statuses() const {
        std::vector<int> out;
        for (int i = 0; i < panel->rowCount(); ++i) out.push_back(panel->rowItem(i)->Status);
        return out;
    }

    VellSceneManager manager;
    toolkittest::ControlOwner owner{300, 300};
    std::unique_ptr<VellRenderPanel> panel;
    std::vector<std::string> messages;
    std::vector<std::string> rendered;
    std::vector<std::string> reopened;
    std::vector<int> results;
    // Called inside each render with the panel's running flag, which lets a test change the file
    // or click the button halfway through a run.
    std::function<void(const bool*)> duringRender;
    int beeps = 0;
    // The clock moves only when a test adds to it, so time limits can be checked to the
    // millisecond without waiting.
    uint32_t now = 100000;
};

} // namespace

TEST_F(RenderQueueTest, TheListFileWrittenReadAndWrittenAgainIsTheSame) {
    RenderItemUnit* movie = queuedItem("/projects/Logo.ova", "/out/logo");
    movie->Type = RenderItemUnit::kMOV;
    // Has a zero, a line break, a quote and 255 among its bytes, all of which would be damaged if
    // the settings were written as plain text.
    movie->OutputChunk = {'K', 'M', 'O', 'V', 0, 1, 0, '\n', '"', 255};
    movie->VariableIndex = 2;
    // Copied now because the row owns the movie, and the read below replaces the rows, after which
    // the movie pointer is no longer valid.
    const std::vector<uint8_t> settings = movie->OutputChunk;
    panel->addItemRow(movie);
    panel->addItemRow(queuedItem("/projects/Credits Roll.ova", "/out/credits", RenderItemUnit::kRenderedError));
    panel->addItemRow(queuedItem("/projects/Bumper.ova", "/out/bumper", RenderItemUnit::kRendering));
    ASSERT_EQ(panel->writeRenderList(), 0);
    const std::string first = fileText(listPath());
    EXPECT_NE(first.find("RenderStatus RenderedError"), std::string::npos);
    ASSERT_EQ(panel->readRenderList(), 0);
    ASSERT_EQ(panel->rowCount(), 3);
    EXPECT_EQ(panel->rowItem(0)->OutputChunk, settings);
    ASSERT_EQ(panel->writeRenderList(), 0);
    // The list includes an item caught in the middle of rendering. Its status has to come back
    // unchanged, or the second file would differ from the first.
    EXPECT_EQ(fileText(listPath()), first);
}

// NotRendered means waiting in the queue. A click on any other status queues the item, and a click
// on a queued one gives back its CompletedStatus. An item left Rendering with RenderedPartial
// behind it goes to NotRendered and then to RenderedPartial, not back to Rendering.
TEST_F(RenderQueueTest, TheStatusButtonQueuesAndGivesBackTheCompletedStatus) {
    struct Case {
        int status;
        int completed;
        int afterFirst;
        int afterSecond;
    };
    const Case cases[] = {
        {RenderItemUnit::kNotRendered, RenderItemUnit::kNotQueued, RenderItemUnit::kNotQueued,
         RenderItemUnit::kNotRendered},
        {RenderItemUnit::kRenderedOK, RenderItemUnit::kRenderedOK, RenderItemUnit::kNotRendered,
         RenderItemUnit::kRenderedOK},
        {RenderItemUnit::kRendering, RenderItemUnit::kRenderedPartial, RenderItemUnit::kNotRendered,
         RenderItemUnit::kRenderedPartial},
    };
    for (const Case& c : cases) {
        // The file was deleted at the end of the previous case, so this read finds nothing and
        // empties the panel. Without it the old row would still be there and the count of 1 below
        // would fail.
        panel->readRenderList();
        RenderItemUnit* item = queuedItem("/projects/Logo.ova", "/out/logo", c.status);
        item->CompletedStatus = c.completed;
        panel->addItemRow(item);
        panel->relayoutList();
        clickStatus(0);
        ASSERT_EQ(panel->rowCount(), 1);
        EXPECT_EQ(panel->rowItem(0)->Status, c.afterFirst) << c.status;
        // Each click is written at once: the file read back says the same.
        panel->readRenderList();
        ASSERT_EQ(panel->rowCount(), 1);
        EXPECT_EQ(panel->rowItem(0)->Status, c.afterFirst) << c.status;
        // The read made new rows, so the list is laid out again before a row's control is clicked.
        // The second click depends on CompletedStatus having come through the file as well.
        panel->relayoutList();
        clickStatus(0);
        EXPECT_EQ(panel->rowItem(0)->Status, c.afterSecond) << c.status;
        ::unlink(listPath().c_str());
    }
}

// The two messages tell an empty list from one with rows but none waiting. In both cases no run
// begins, so no project is rendered and none is reopened.
TEST_F(RenderQueueTest, AnEmptyOrUnqueuedListSaysSoAndRendersNothing) {
    clickRenderProjects();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "\rThere is nothing to render.\r\rAdd projects to the list and try again.");
    // An item the program ended on while rendering reads back as Rendering and is not rendered again.
    panel->addItemRow(queuedItem("/projects/Logo.ova", "/out/logo", RenderItemUnit::kRendering));
    panel->addItemRow(queuedItem("/projects/Done.ova", "/out/done", RenderItemUnit::kRenderedOK));
    ASSERT_EQ(panel->writeRenderList(), 0);
    ASSERT_EQ(panel->readRenderList(), 0);
    EXPECT_EQ(statuses(), (std::vector<int>{RenderItemUnit::kRendering, RenderItemUnit::kRenderedOK}));
    clickRenderProjects();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "\rThere are no projects in the list that need to be rendered.\r\rAdd projects to the "
                           "list and try again.");
    EXPECT_TRUE(rendered.empty());
    EXPECT_TRUE(reopened.empty());
}

// Of three queued items the second fails. C is never tried and keeps NotRendered, so it is still
// waiting for the next run, while A keeps the result it already had.
TEST_F(RenderQueueTest, AFailedItemEndsTheRunAndLeavesTheRestQueued) {
    for (const char* name : {"/projects/A.ova", "/projects/B.ova", "/projects/C.ova"})
        panel->addItemRow(queuedItem(name, (std::string(name) + ".out").c_str()));
    panel->writeRenderList();
    results = {BatchRenderOutcome::kRendered, BatchRenderOutcome::kFailed};
    clickRenderProjects();
    EXPECT_EQ(rendered, (std::vector<std::string>{"/projects/A.ova", "/projects/B.ova"}));
    EXPECT_EQ(statuses(), (std::vector<int>{RenderItemUnit::kRenderedOK, RenderItemUnit::kRenderedError,
                                            RenderItemUnit::kNotRendered}));
    // The failure is remembered here too, so a later click on the status button can return to it
    // after the item was queued again.
    EXPECT_EQ(panel->rowItem(1)->CompletedStatus, RenderItemUnit::kRenderedError);
    // The file says the same, and the project open before the run is open again.
    panel->readRenderList();
    EXPECT_EQ(statuses(), (std::vector<int>{RenderItemUnit::kRenderedOK, RenderItemUnit::kRenderedError,
                                            RenderItemUnit::kNotRendered}));
    // The path was asked for through documentPath, and the project is reopened once for the whole
    // run, not after each item.
    EXPECT_EQ(reopened, (std::vector<std::string>{"/projects/Before.ova"}));
    EXPECT_EQ(beeps, 2);
    EXPECT_STREQ(panel->renderButton()->text(), "Render Projects");
    EXPECT_FALSE(panel->running());
}

// The panel must match an outcome to its project and not to a row number. A starts in row 0 but is
// in row 1 after the read, where New has taken its old place; going by number would mark New as
// partly rendered.
TEST_F(RenderQueueTest, AStatusLandsOnTheRenderedProjectWhenTheFileChangedDuringTheRender) {
    for (const char* name : {"/projects/A.ova", "/projects/B.ova"})
        panel->addItemRow(queuedItem(name, (std::string(name) + ".out").c_str()));
    panel->writeRenderList();
    // While A renders, another row is put before it in the file: A's outcome still reaches A.
    duringRender = [this](const bool*) {
        // Only the first render changes the file; later ones pass straight through.
        if (rendered.size() != 1) return;
        // This item is only written to the file and never given to the panel, so the test has to
        // free it.
        const std::unique_ptr<RenderItemUnit> first(
            queuedItem("/projects/New.ova", "/out/new", RenderItemUnit::kNotQueued));
        // Copies, so the rows themselves stay untouched until the render's own read replaces them
        // from the file.
        RenderItemUnit a = *panel->rowItem(0), b = *panel->rowItem(1);
        writeList({first.get(), &a, &b}, "");
    };
    results = {BatchRenderOutcome::kStopped};
    clickRenderProjects();
    ASSERT_EQ(panel->rowCount(), 3);
    EXPECT_EQ(panel->rowName(1), "A.ova");
    // A stopped render leaves its item RenderedPartial and ends the run, so B keeps waiting.
    EXPECT_EQ(statuses(), (std::vector<int>{RenderItemUnit::kNotQueued, RenderItemUnit::kRenderedPartial,
                                            RenderItemUnit::kNotRendered}));
    EXPECT_EQ(rendered.size(), 1u);
}

// A is deleted from the file while it renders. The outcome then has no row to go to: B, now in row
// 0 where A was, must keep its status, and the user learns the result from a message that names A.
TEST_F(RenderQueueTest, AProjectThatLeftTheListGetsItsOutcomeShownAndWrittenToNoRow) {
    panel->addItemRow(queuedItem("/projects/A.ova", "/out/a"));
    panel->addItemRow(queuedItem("/projects/B.ova", "/out/b", RenderItemUnit::kNotQueued));
    panel->writeRenderList();
    duringRender = [this](const bool*) {
        RenderItemUnit b = *panel->rowItem(1);
        writeList({&b}, "");
    };
    clickRenderProjects();
    EXPECT_EQ(statuses(), (std::vector<int>{RenderItemUnit::kNotQueued}));
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find("A.ova"), std::string::npos);
}

TEST_F(RenderQueueTest, AListThatCannotBeWrittenStopsTheRunBeforeItsFirstItem) {
    panel->addItemRow(queuedItem("/projects/A.ova", "/out/a"));
    RenderQueueContext context;
    context.scenes = &manager;
    // The folder does not exist, so opening the file for writing must fail.
    context.listPath = std::string(testing::TempDir()) + "/no such folder/Batch Render List";
    context.showMessage = [this](const char* text) { messages.push_back(text); };
    context.renderItem = [this](const RenderItemUnit&, const bool*) {
        rendered.push_back("called");
        return BatchRenderOutcome{};
    };
    VellRenderPanel lonely(ovRect(0, 0, 300, 300), &owner, "Batch Project Rendering", std::move(context));
    lonely.create();
    lonely.addItemRow(queuedItem("/projects/A.ova", "/out/a"));
    ovEvent event;
    event.commandId = VellRenderPanel::kRenderButton;
    lonely.onCommand(event);
    EXPECT_TRUE(rendered.empty());
    // The item may not stay marked as rendering when the list could not be written, so it is back
    // to waiting and can be tried again.
    EXPECT_EQ(lonely.rowItem(0)->Status, RenderItemUnit::kNotRendered);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "\rUnable to open 'Batch Render List' file for writing.\r\rSettings may not be saved "
                           "properly.");
}

// The second click arrives while the first is still being handled, from inside the render. It only
// clears the running flag: A finishes and keeps its result, and the run ends before B.
TEST_F(RenderQueueTest, AClickDuringTheRunStopsItAndTheNextClickWithinThreeSecondsIsIgnored) {
    for (const char* name : {"/projects/A.ova", "/projects/B.ova"})
        panel->addItemRow(queuedItem(name, (std::string(name) + ".out").c_str()));
    panel->writeRenderList();
    duringRender = [this](const bool* running) {
        EXPECT_TRUE(*running);
        EXPECT_STREQ(panel->renderButton()->text(), "Press ESCAPE to Abort");
        clickRenderProjects();
        EXPECT_FALSE(*running);
    };
    clickRenderProjects();
    EXPECT_EQ(rendered.size(), 1u);
    EXPECT_EQ(statuses(), (std::vector<int>{RenderItemUnit::kRenderedOK, RenderItemUnit::kNotRendered}));
    // Cleared so that the later run is not stopped from inside as well.
    duringRender = nullptr;
    // The clock stood still during the run, so exactly the guard time has now passed since the
    // stop, and that is still too early. One millisecond more lets the next click through.
    now += VellRenderPanel::kRestartGuardMs;
    clickRenderProjects();
    EXPECT_EQ(rendered.size(), 1u);
    now += 1;
    clickRenderProjects();
    // Two in all: the new run takes only B, since A is already RenderedOK.
    EXPECT_EQ(rendered.size(), 2u);
}

// The text behind A's good entry breaks the read, so the panel shows fewer entries than the file
// had. Writing that shorter list over the file would lose the rest, so the old file is kept under
// ".bak" first.
TEST_F(RenderQueueTest, AReadStoppedByADamagedBlockKeepsTheOldFileBesideTheNextWrite) {
    const std::unique_ptr<RenderItemUnit> a(queuedItem("/projects/A.ova", "/out/a"));
    writeList({a.get()}, "begin RenderItemUnit\nSelected 1\nRenderStatus\n\"\nend Nonsense\n");
    const std::string damaged = fileText(listPath());
    EXPECT_NE(panel->readRenderList(), 0);
    ASSERT_EQ(panel->rowCount(), 1);
    // Used here because it writes the list; this first write after the failed read is the one that
    // must put the damaged file aside.
    panel->removeSelectedItems();
    EXPECT_EQ(fileText(listPath() + ".bak"), damaged);
    // Once kept, later writes leave the kept file alone.
    panel->addItemRow(queuedItem("/projects/B.ova", "/out/b"));
    panel->writeRenderList();
    // The file now holds the shortened list. Had this write made another copy, it would have
    // replaced the only full text.
    EXPECT_EQ(fileText(listPath() + ".bak"), damaged);
}

// An empty document path means the project has no file yet, and a queue entry needs a path to open
// later. The panel asks for a save and adds no row.
TEST_F(RenderQueueTest, AddingTheCurrentProjectBeforeItWasSavedAsksToSaveItFirst) {
    RenderQueueContext context;
    context.scenes = &manager;
    context.listPath = listPath();
    context.documentPath = [] { return std::string(); };
    context.showMessage = [this](const char* text) { messages.push_back(text); };
    VellRenderPanel unsaved(ovRect(0, 0, 300, 300), &owner, "Batch Project Rendering", std::move(context));
    unsaved.create();
    unsaved.addOrEditItem(true, nullptr);
    EXPECT_EQ(unsaved.rowCount(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "\rFirst save this project, then you can add it to the Render Queue.");
}
