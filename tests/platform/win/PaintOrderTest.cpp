// Tests of the search for windows to paint: every invalidated window is painted once, in z-order,
// also after the search has learnt that the leading children were clean and one of them, a
// grandchild, or a window moved into the tree needs painting again.
#include <gtest/gtest.h>

#include <vector>

#include "WinTestWindow.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

using namespace wintest;
namespace kw = kinemora::win;

namespace {

std::vector<HWND> painted() {
    std::vector<HWND> out;
    for (const Received& r : receivedOf(WM_PAINT)) out.push_back(r.window);
    return out;
}

struct PaintOrderTest : ::testing::Test {
    HWND top = nullptr;
    std::vector<HWND> rows;
    void SetUp() override {
        top = makeTopLevel(50, 50, 200, 400);
        for (int i = 0; i < 20; ++i) rows.push_back(makeChild(top, 100 + i, 0, i * 15, 200, 15));
        kw::dispatchPending();
        clearReceived();
    }
    void TearDown() override {
        DestroyWindow(top);
        kw::dispatchPending();
    }
};

} // namespace

TEST_F(PaintOrderTest, EveryInvalidatedRowIsPaintedOnceInOrderAndAgainWhenInvalidatedAgain) {
    for (HWND row : rows) InvalidateRect(row, nullptr, FALSE);
    kw::dispatchPending();
    EXPECT_EQ(painted(), rows);
    struct Case {
        const char* name;
        std::vector<int> invalidated;
    } cases[] = {
        {"the first row", {0}}, {"two early rows", {3, 1}}, {"the last row", {19}}, {"first and last", {19, 0}}};
    for (const Case& c : cases) {
        clearReceived();
        for (int i : c.invalidated) InvalidateRect(rows[i], nullptr, FALSE);
        kw::dispatchPending();
        std::vector<HWND> expected;
        for (int i = 0; i < 20; ++i)
            for (int j : c.invalidated)
                if (i == j) expected.push_back(rows[i]);
        EXPECT_EQ(painted(), expected) << c.name;
    }
}

TEST_F(PaintOrderTest, AGrandchildAndAWindowMovedIntoACleanTreeArePainted) {
    HWND inner = makeChild(rows[2], 300, 0, 0, 20, 10);
    kw::dispatchPending();
    clearReceived();
    InvalidateRect(inner, nullptr, FALSE);
    kw::dispatchPending();
    EXPECT_EQ(painted(), std::vector<HWND>{inner});
    HWND other = makeTopLevel(300, 50, 100, 100);
    HWND moving = makeChild(other, 400, 0, 0, 20, 10);
    kw::dispatchPending();
    InvalidateRect(moving, nullptr, FALSE);
    SetParent(moving, rows[1]);
    clearReceived();
    kw::dispatchPending();
    bool movedPainted = false;
    for (HWND w : painted()) movedPainted = movedPainted || w == moving;
    EXPECT_TRUE(movedPainted);
    DestroyWindow(other);
}

// A hidden row invalidated while hidden is passed over until it is shown, then painted; the rows after it are
// painted as they are invalidated.
TEST_F(PaintOrderTest, AHiddenRowWaitsUntilItIsShownAndDoesNotHoldUpTheRowsAfterIt) {
    ShowWindow(rows[2], SW_HIDE);
    InvalidateRect(rows[2], nullptr, FALSE);
    InvalidateRect(rows[5], nullptr, FALSE);
    kw::dispatchPending();
    EXPECT_EQ(painted(), std::vector<HWND>{rows[5]});
    clearReceived();
    InvalidateRect(rows[7], nullptr, FALSE);
    kw::dispatchPending();
    EXPECT_EQ(painted(), std::vector<HWND>{rows[7]});
    clearReceived();
    ShowWindow(rows[2], SW_SHOW);
    kw::dispatchPending();
    EXPECT_EQ(painted(), std::vector<HWND>{rows[2]});
}
