/*
 * Checks the history of undo steps each scene keeps: its size, what is dropped when it is full,
 * and how undo and redo move through it. The first tests work on a scene directly, recording steps
 * and reading back the position, the number of steps that can be undone, and the redo count. The
 * later ones go through the scene manager, which sizes the history from a preference and tells the
 * panels what to refresh. Recording comes before the change it covers, and resizing to another
 * capacity discards all steps.
 */
#include "UndoTestScene.h"

#include "document/DocumentPanelHooks.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Records a selection-names step: the cheapest step, which the ring treats like any other.
void recordSteps(SceneX* scene, int n) {
    // Recording must give 0 even when the ring has room for nothing, as in the table's last case.
    // A failed ASSERT leaves only this helper.
    for (int i = 0; i < n; ++i) ASSERT_EQ(recordSelectionNamesUndo(scene), 0);
}

int position(SceneX* scene) {
    int p = 0;
    undoPositionAndCount(scene, &p, nullptr);
    return p;
}

// The redo count is the function's return value; both outputs may be null when not wanted.
int redoCount(SceneX* scene) {
    return undoPositionAndCount(scene, nullptr, nullptr);
}

TEST(UndoRing, ANewHistoryKeepsThirtyStepsAndASpare) {
    SceneX scene("ring");
    UndoHistory* history = sceneUndoHistory(&scene);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->capacity(), 30);
    EXPECT_EQ(history->slotCount(), 31);
    EXPECT_EQ(history->position(), 0);
    EXPECT_EQ(history->redoCount(), 0);
}

TEST(UndoRing, RingTable) {
    struct Case {
        const char* what;
        int capacity, recorded, undos, redos, recordedAfter;
        int position, redoCount;
    };
    // For the ring of five, nine steps leave the last five, and one undo then gives position 4
    // with one step to redo. Position and redo count together never exceed the capacity.
    const Case cases[] = {
        {"thirty fill the ring", 30, 30, 0, 0, 0, 30, 0},
        {"the 31st drops the oldest", 30, 31, 0, 0, 0, 30, 0},
        {"two undos leave two redo steps", 30, 5, 2, 0, 0, 3, 2},
        {"recording after undos drops the redo steps", 30, 5, 2, 0, 1, 4, 0},
        {"undo at P = 0 changes nothing", 30, 0, 1, 0, 0, 0, 0},
        {"redo at R = 0 changes nothing", 30, 3, 0, 1, 0, 3, 0},
        {"redo after undo", 30, 3, 2, 1, 0, 2, 1},
        {"a ring of five", 5, 9, 1, 0, 0, 4, 1},
        {"a ring of one", 1, 4, 1, 1, 0, 1, 0},
        {"a ring of none records nothing", 0, 4, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneX scene("ring");
        // Set before anything is recorded, because a change of capacity would drop the steps.
        setUndoCapacity(&scene, c.capacity);
        recordSteps(&scene, c.recorded);
        for (int i = 0; i < c.undos; ++i) undoSceneStep(&scene);
        for (int i = 0; i < c.redos; ++i) redoSceneStep(&scene);
        recordSteps(&scene, c.recordedAfter);
        EXPECT_EQ(position(&scene), c.position);
        EXPECT_EQ(redoCount(&scene), c.redoCount);
        // Only the steps and redo steps hold anything between operations; the spare is empty.
        UndoHistory* history = sceneUndoHistory(&scene);
        for (int i = 0; i < history->slotCount(); ++i) {
            // In the ring of five, 4 steps and 1 redo step use slots 0 to 4, so slot 5, the spare,
            // must be empty. A ring of none has no slots and the loop does not run.
            if (i >= history->position() + history->redoCount()) {
                EXPECT_TRUE(history->slot(i)->isEmpty()) << "slot " << i;
            }
        }
    }
}

TEST(UndoRing, TheFullRingDropsTheOldestStep) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    setUndoCapacity(scene, 3);
    // Four renames of BoxA: the first is dropped, so three undos bring back the name after the first.
    const char* names[] = {"BoxA", "R1", "R2", "R3", "R4"};
    for (int i = 0; i < 4; ++i) {
        // The step is recorded while the member still has its old name, and only then is it
        // renamed.
        ASSERT_EQ(recordRenameUndo(scene, names[i], names[i + 1]), 0);
        scene->findMember(names[i])->rename(names[i + 1]);
    }
    EXPECT_EQ(position(scene), 3);
    // The names go back from R4 to R3, R2 and R1. The step from BoxA to R1 was the oldest and is
    // gone, so the fourth undo gives -1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(undoSceneStep(scene), kMemberObject);
    EXPECT_EQ(undoSceneStep(scene), -1);
    EXPECT_NE(scene->findMember("R1"), nullptr);
    EXPECT_EQ(scene->findMember("BoxA"), nullptr);
}

TEST(UndoRing, ResizingKeepsStepsOnlyAtTheSameSize) {
    SceneX scene("ring");
    recordSteps(&scene, 4);
    // 30 is already the capacity, so this call must leave the four steps alone; the change to 50
    // below clears them.
    setUndoCapacity(&scene, 30);
    EXPECT_EQ(position(&scene), 4);
    setUndoCapacity(&scene, 50);
    EXPECT_EQ(position(&scene), 0);
    EXPECT_EQ(sceneUndoHistory(&scene)->slotCount(), 51);
    // The preference is held to the stated range.
    setUndoCapacity(&scene, 100000);
    EXPECT_EQ(sceneUndoHistory(&scene)->capacity(), UndoHistory::kMostSteps);
    setUndoCapacity(&scene, -7);
    EXPECT_EQ(sceneUndoHistory(&scene)->capacity(), 0);
    // With no capacity there is not even a spare slot. Recording still reports success, and undo
    // and redo find nothing.
    EXPECT_EQ(sceneUndoHistory(&scene)->slotCount(), 0);
    EXPECT_EQ(recordSelectionUndo(&scene), 0);
    EXPECT_EQ(undoSceneStep(&scene), -1);
    EXPECT_EQ(redoSceneStep(&scene), -1);
}

} // namespace

namespace {

TEST(UndoManager, ThePreferenceSizesTheCurrentScenesRing) {
    auto manager = newProjectManager();
    SceneX* scene = manager->currentScene();
    EXPECT_EQ(sceneUndoHistory(scene)->capacity(), 30);
    // The scene's ring starts at 30, while the preference's own default is 50 and takes effect
    // only when applied.
    manager->applyUndoPreference();
    EXPECT_EQ(sceneUndoHistory(scene)->capacity(), 50);
    struct Case {
        const char* line;
        int capacity;
    };
    for (const Case& c : {Case{"NumberUndos 7\n", 7}, Case{"NumberUndos 5000\n", 100}, Case{"NumberUndos -3\n", 0}}) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(readProjectText(*manager, c.line), 0);
        // The stored preference is limited too, not just the ring: 5000 becomes 100 and -3 becomes
        // 0. Reading the project applies it without a further call.
        EXPECT_EQ(manager->preferences().numberUndos, c.capacity);
        EXPECT_EQ(sceneUndoHistory(manager->currentScene())->capacity(), c.capacity);
    }
}

TEST(UndoManager, NothingToUndoBeepsAndRefreshesNothing) {
    auto manager = titleSceneManager();
    int beeps = 0;
    std::vector<int> groups, panels;
    manager->panelHooks().beep = [&] { ++beeps; };
    manager->panelHooks().refreshGroup = [&](int group) { groups.push_back(group); };
    manager->panelHooks().refreshPanel = [&](int kind, bool) { panels.push_back(kind); };
    EXPECT_EQ(manager->undo(), -1);
    EXPECT_EQ(manager->redo(), -1);
    // One beep for the failed undo and one for the failed redo.
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(groups.empty());
    SceneX* scene = manager->currentScene();
    ASSERT_EQ(recordMemberUndo(scene->findMember("Bevel"), false), 0);
    EXPECT_EQ(manager->undo(), kMemberObjectStyle);
    EXPECT_EQ(manager->redo(), kMemberObjectStyle);
    EXPECT_EQ(groups, (std::vector<int>{kRefreshObjects, kRefreshObjects}));
    // Exactly two entries, one for the undo and one for the redo that worked, which also shows
    // that the two failed calls refreshed no panel.
    EXPECT_EQ(panels, (std::vector<int>{kPanel3DPreview, kPanel3DPreview}));
}

TEST(UndoManager, RefreshGroupsByRestoredKind) {
    // -1 is what an undo with no step returns, so it must map to no refresh. Codes without a group
    // of their own also refresh nothing.
    const std::pair<int, int> table[] = {
        {-1, kRefreshNothing},
        {kMemberObject, kRefreshObjects},
        {kMemberObjectStyle, kRefreshObjects},
        {kMemberLight, kRefreshLight},
        {kMemberCamera, kRefreshObjects},
        {kMemberGroup, kRefreshObjects},
        {kMemberImageMap, kRefreshObjects},
        {kMemberImageFile, kRefreshNothing},
        {kMemberMaterial, kRefreshObjects},
        {kMemberProfile, kRefreshObjects},
        {kMemberRoot, kRefreshNothing},
        {kMemberAnimGlobals, kRefreshTime},
        {kMemberTrack, kRefreshTracks},
        {13, kRefreshNothing},
        {14, kRefreshNothing},
        {kMemberTextBlock, kRefreshText},
        {16, kRefreshNothing},
    };
    for (const auto& [code, group] : table) EXPECT_EQ(undoRefreshGroup(code), group) << "code " << code;
}

} // namespace
