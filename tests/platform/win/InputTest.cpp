// Tests of Input: clicks arrive at the window under the pointer in client coordinates.
#include <gtest/gtest.h>

#include "WinTestWindow.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

using namespace wintest;
namespace kw = kinemora::win;

namespace {

struct InputTest : ::testing::Test {
    HWND top = nullptr;
    HWND child = nullptr;
    void SetUp() override {
        top = makeTopLevel(100, 100, 200, 100);
        child = makeChild(top, 7, 50, 20, 40, 30);
        kw::dispatchPending();
        clearReceived();
    }
    void TearDown() override {
        DestroyWindow(top);
        kw::dispatchPending();
        ReleaseCapture();
    }
    void run() { kw::dispatchPending(); }
};

} // namespace

TEST_F(InputTest, ClicksArriveAtTheWindowUnderThePointerInClientCoordinates) {
    kw::injectClick(child, 5, 6);
    run();
    const auto downs = receivedOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, child);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 6);
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(receivedOf(WM_LBUTTONUP).size(), 1u);
    kw::injectClick(top, 5, 6);
    run();
    EXPECT_EQ(receivedOf(WM_LBUTTONDOWN).back().window, top);
}

TEST_F(InputTest, ASecondQuickClickIsADoubleClick) {
    kw::injectClick(child, 5, 5);
    kw::injectClick(child, 6, 5);
    run();
    EXPECT_EQ(receivedOf(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(receivedOf(WM_LBUTTONDBLCLK).size(), 1u);
    kw::injectClick(child, 6, 5); // a third click starts over
    run();
    EXPECT_EQ(receivedOf(WM_LBUTTONDOWN).size(), 2u);
}

TEST_F(InputTest, CaptureKeepsMouseInputComingOutsideTheWindow) {
    SetCapture(child);
    kw::injectMouseMove(110, 105);
    run();
    const auto moves = receivedOf(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().window, child);
    EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), 110 - 150);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, TrackedWindowsHearWhenThePointerLeaves) {
    POINT inside{10, 10};
    ClientToScreen(child, &inside);
    kw::injectMouseMove(inside.x, inside.y);
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = child;
    TrackMouseEvent(&track);
    kw::injectMouseMove(inside.x + 1, inside.y);
    run();
    EXPECT_TRUE(receivedOf(WM_MOUSELEAVE).empty());
    kw::injectMouseMove(105, 105);
    run();
    const auto leaves = receivedOf(WM_MOUSELEAVE);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].window, child);
}

TEST_F(InputTest, WheelGoesToTheFocusWindowWithItsDelta) {
    SetFocus(child);
    kw::injectWheel(-120);
    run();
    const auto wheels = receivedOf(WM_MOUSEWHEEL);
    ASSERT_FALSE(wheels.empty());
    EXPECT_EQ(wheels[0].window, child);
    EXPECT_EQ(static_cast<short>(HIWORD(wheels[0].wParam)), -120);
}

TEST_F(InputTest, KeysBecomeKeyDownUpAndTranslatedCharacters) {
    SetFocus(child);
    struct Case {
        int vk;
        bool control, shift, alt;
        UINT downMessage;
        int character; // 0: none
        UINT charMessage;
    } cases[] = {
        {'A', false, false, false, WM_KEYDOWN, 'a', WM_CHAR},
        {'A', false, true, false, WM_KEYDOWN, 'A', WM_CHAR},
        {'C', true, false, false, WM_KEYDOWN, 3, WM_CHAR},
        {'5', false, false, false, WM_KEYDOWN, '5', WM_CHAR},
        {'5', true, false, false, WM_KEYDOWN, 0, 0},
        {VK_TAB, false, false, false, WM_KEYDOWN, 9, WM_CHAR},
        {VK_RETURN, false, false, false, WM_KEYDOWN, '\r', WM_CHAR},
        {VK_LEFT, false, false, false, WM_KEYDOWN, 0, 0},
        {VK_SPACE, false, false, true, WM_SYSKEYDOWN, ' ', WM_SYSCHAR},
        {VK_OEM_2, false, true, false, WM_KEYDOWN, '?', WM_CHAR},
    };
    for (const Case& c : cases) {
        clearReceived();
        kw::injectKeyStroke(c.vk, {.control = c.control, .shift = c.shift, .alt = c.alt});
        run();
        bool sawDown = false;
        int character = 0;
        UINT charMessage = 0;
        for (const Received& r : received()) {
            if (r.message == c.downMessage && r.wParam == static_cast<WPARAM>(c.vk)) sawDown = true;
            if (r.message == WM_CHAR || r.message == WM_SYSCHAR) {
                character = static_cast<int>(r.wParam);
                charMessage = r.message;
            }
        }
        EXPECT_TRUE(sawDown) << c.vk;
        EXPECT_EQ(character, c.character) << c.vk;
        EXPECT_EQ(charMessage, c.charMessage) << c.vk;
    }
}

TEST_F(InputTest, AsyncKeyStateFollowsTheKeysAndButtons) {
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    kw::injectKey(VK_SHIFT, true);
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    kw::injectKey(VK_SHIFT, false);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    kw::injectMouseButton(1, true);
    EXPECT_NE(GetAsyncKeyState(VK_RBUTTON) & 0x8000, 0);
    kw::injectMouseButton(1, false);
    run();
}

TEST_F(InputTest, DisabledTopLevelWindowsGetNoInput) {
    EnableWindow(top, FALSE);
    kw::injectClick(child, 5, 5);
    run();
    EXPECT_TRUE(receivedOf(WM_LBUTTONDOWN).empty());
    EnableWindow(top, TRUE);
}

TEST_F(InputTest, AcceleratorsTurnKeysIntoCommands) {
    // The accelerator table comes from the compiled test resources (see ResourceTest).
    extern void registerTestResources();
    registerTestResources();
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(50));
    ASSERT_NE(table, nullptr);
    SetFocus(child);
    kw::injectKey(VK_CONTROL, true);
    kw::injectKey('C', true);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(TranslateAcceleratorA(top, table, &m), 1);
    kw::injectKey('C', false);
    kw::injectKey(VK_CONTROL, false);
    const auto commands = receivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 100);
    EXPECT_EQ(HIWORD(commands[0].wParam), 1);
    run();
}
