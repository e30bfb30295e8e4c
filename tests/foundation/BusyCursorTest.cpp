// Tests of BusyCursor: started at construction shows the first frame twice; started by its first step wraps round.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/BusyCursor.h"

namespace {

// Follows the animated cursor by the resource number shown after each step. A step shows the
// current frame and moves on in the given direction, wrapping at both ends. The number shown is
// shared by the whole process, so cases that need a clean start restore the arrow first, which
// reads as -1.
std::vector<int> shownFrames(BusyCursor& cursor, int steps, int direction) {
    std::vector<int> frames;
    for (int i = 0; i < steps; ++i) {
        cursor.step(direction);
        frames.push_back(shownCursorResource());
    }
    return frames;
}

} // namespace

TEST(BusyCursor, StartedAtConstructionShowsTheFirstFrameTwice) {
    BusyCursor cursor(true, false);
    EXPECT_EQ(shownCursorResource(), 209);
    // The constructor has shown 209 without moving on, so the first step shows it again.
    EXPECT_EQ(shownFrames(cursor, 3, 1), (std::vector<int>{209, 210, 211}));
}

TEST(BusyCursor, StartedByItsFirstStepWrapsRound) {
    restoreArrowCursor();
    BusyCursor cursor(false, false);
    EXPECT_EQ(shownCursorResource(), -1); // nothing shown before the first step
    // The set runs from 209 to 216, eight frames, so the ninth step is back at 209.
    EXPECT_EQ(shownFrames(cursor, 9, 1), (std::vector<int>{209, 210, 211, 212, 213, 214, 215, 216, 209}));
}

TEST(BusyCursor, BackwardsFromTheFirstFrameWrapsToTheLast) {
    BusyCursor cursor(true, false);
    EXPECT_EQ(shownFrames(cursor, 3, -1), (std::vector<int>{209, 216, 215}));
}

TEST(BusyCursor, LargeSetHasSevenFrames) {
    BusyCursor cursor(false, true);
    EXPECT_EQ(shownFrames(cursor, 8, 1), (std::vector<int>{600, 601, 602, 603, 604, 605, 606, 600}));
    restoreArrowCursor();
    EXPECT_EQ(shownCursorResource(), -1);
    warningBeep();
}

namespace {

std::vector<int> hookedCursors;
int hookedBeeps = 0;

} // namespace

TEST(BusyCursor, TheInstalledHooksShowEveryFrameAndPlayTheBeep) {
    // Cleared here so that a repeated run in the same process starts from nothing.
    hookedCursors.clear();
    hookedBeeps = 0;
    installCursorHook([](int resource) { hookedCursors.push_back(resource); });
    installBeepHook([] { ++hookedBeeps; });
    {
        BusyCursor cursor(true, false);
        cursor.step();
        restoreArrowCursor();
        warningBeep();
    }
    installCursorHook(nullptr);
    installBeepHook(nullptr);
    // Construction, first step and arrow give one entry each.
    EXPECT_EQ(hookedCursors, (std::vector<int>{209, 209, -1}));
    EXPECT_EQ(hookedBeeps, 1);
    setCursorResource(210); // without hooks the cursor is only recorded
    EXPECT_EQ(shownCursorResource(), 210);
    EXPECT_EQ(hookedCursors.size(), 3u);
}
