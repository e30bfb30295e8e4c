// Tests of Window: creation sends create with the parameter and properties find the object.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "WinTestWindow.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

using namespace wintest;

namespace {

// Exercises creation, destruction, the message queue, timers, geometry, MDI and composed pixels
// through the system functions. Before each test the fixture dispatches what is pending and then
// clears the shared log, in that order, because dispatching itself logs messages. Afterwards it
// drains the queue, so that leftovers don't reach the next test. Tests that count messages clear
// the log again once their windows exist.
struct WindowTest : ::testing::Test {
    void SetUp() override {
        kinemora::win::dispatchPending();
        clearReceived();
    }
    void TearDown() override {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE) && m.message != WM_QUIT) DispatchMessageA(&m);
    }
};

// Ties the caller's pointer to the window as a property for as long as the window lives. Removal
// is asked for at both destroy messages; the second finds nothing left to remove.
LRESULT createParamProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetPropA(hwnd, "OVPROP", cs->lpCreateParams);
    }
    if (message == WM_DESTROY || message == WM_NCDESTROY) RemovePropA(hwnd, "OVPROP");
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

TEST_F(WindowTest, CreationSendsCreateWithTheParameterAndPropertiesFindTheObject) {
    WNDCLASSA wc;
    wc.lpfnWndProc = createParamProc;
    wc.lpszClassName = "CreateParamTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0); // once per process
    WNDCLASSA info;
    // Class names match without regard to case.
    EXPECT_TRUE(GetClassInfoA(nullptr, "createparamtest", &info));
    int object = 42;
    HWND w = CreateWindowExA(0, "CreateParamTest", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, &object);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetPropA(w, "OVPROP"), &object);
    char name[64];
    GetClassNameA(w, name, sizeof name);
    EXPECT_STREQ(name, "CreateParamTest");
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    // The handle is dead by now, so the lookup must return null rather than the old pointer.
    EXPECT_EQ(GetPropA(w, "OVPROP"), nullptr);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, DestroyTellsTheParentBeforeTheChildrenAndDropsTheirQueuedMessages) {
    HWND top = makeTopLevel(0, 0, 100, 100);
    HWND child = makeChild(top, 5, 10, 10, 20, 20);
    PostMessageA(child, WM_USER + 1, 0, 0);
    PostMessageA(top, WM_USER + 2, 0, 0);
    // The timer and the two posted messages are left pending on purpose: none may arrive once the
    // windows are gone.
    SetTimer(child, 1, 10, nullptr);
    clearReceived();
    DestroyWindow(top);
    const auto destroys = receivedOf(WM_DESTROY);
    ASSERT_EQ(destroys.size(), 2u);
    // WM_DESTROY goes from parent to child, while WM_NCDESTROY reaches the child first, so a
    // parent's last message comes after its children's.
    EXPECT_EQ(destroys[0].window, top);
    EXPECT_EQ(destroys[1].window, child);
    const auto finals = receivedOf(WM_NCDESTROY);
    ASSERT_EQ(finals.size(), 2u);
    EXPECT_EQ(finals[0].window, child);
    clearReceived();
    // Waits past the 10 ms period, so a timer that survived its window would be due and show up in
    // the log.
    Sleep(20);
    kinemora::win::dispatchPending();
    EXPECT_TRUE(received().empty());
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, PaintArrivesOnlyWhenTheQueueIsEmptyAndOnlyForInvalidWindows) {
    HWND top = makeTopLevel(0, 0, 50, 50);
    kinemora::win::dispatchPending();
    clearReceived();
    InvalidateRect(top, nullptr, FALSE);
    // Posted after the invalidation yet delivered before the paint, because WM_PAINT is produced
    // only when no other message waits.
    PostMessageA(top, WM_USER + 7, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 7u);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    EXPECT_EQ(m.hwnd, top);
    DispatchMessageA(&m); // the default procedure validates
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    // UpdateWindow paints at once, and only when something is invalid.
    clearReceived();
    UpdateWindow(top);
    EXPECT_TRUE(receivedOf(WM_PAINT).empty());
    // TRUE asks for the background to be erased, which is why one WM_ERASEBKGND is expected with
    // this paint.
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    EXPECT_EQ(receivedOf(WM_PAINT).size(), 1u);
    EXPECT_EQ(receivedOf(WM_ERASEBKGND).size(), 1u);
    const auto pixels = kinemora::win::captureWindow(top);
    EXPECT_EQ(pixels.at(25, 25), 0xC8C8C8u); // erased with the class brush
    DestroyWindow(top);
}

TEST_F(WindowTest, TimersFireFromTheLoopAndStopWhenKilled) {
    HWND top = makeTopLevel(0, 0, 10, 10);
    // Gets the new window's first paint out of the way, so that the next message GetMessageA
    // returns is the timer's.
    kinemora::win::dispatchPending();
    SetTimer(top, 9, 10, nullptr);
    MSG m;
    const DWORD start = GetTickCount();
    ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 9u);
    // The start is read after SetTimer, and ticks are whole milliseconds, so a correct 10 ms wait
    // can measure as 9.
    EXPECT_GE(GetTickCount() - start, 9u);
    KillTimer(top, 9);
    // Longer than one period, so a timer still running would have fired again.
    Sleep(15);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    DestroyWindow(top);
}

TEST_F(WindowTest, QuitComesAfterPostedMessagesAndCarriesItsCode) {
    PostQuitMessage(3);
    // Posted after the quit request but read first: WM_QUIT is held back until the queue is empty,
    // and then makes GetMessageA return FALSE.
    PostMessageA(nullptr, WM_USER, 0, 0);
    MSG m;
    EXPECT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(WindowTest, PostingFromAnotherThreadWakesAWaitingLoop) {
    std::thread poster([] {
        // The delay gives the main thread time to block in GetMessageA, so the post has to wake it
        // rather than be found waiting.
        Sleep(20);
        // With a null window the message must land in the queue the main thread reads. Windows
        // itself would put it in the posting thread's own queue, so this relies on the layer's
        // behaviour.
        PostMessageA(nullptr, WM_USER + 3, 0, 0);
    });
    MSG m;
    EXPECT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 3u);
    // Destroying a std::thread that is still joinable would end the process.
    poster.join();
}

TEST_F(WindowTest, GeometryMapsBetweenClientAndScreenAndFindsChildren) {
    HWND top = makeTopLevel(100, 50, 200, 150);
    HWND child = makeChild(top, 1, 20, 30, 40, 40);
    // Covers exactly the same area as child, so the flags alone decide which of the two a hit test
    // finds.
    HWND hidden = makeChild(top, 2, 20, 30, 40, 40);
    ShowWindow(hidden, SW_HIDE);
    POINT p{5, 5};
    ClientToScreen(child, &p);
    // The popup has no border, so the child's origin on the screen is (100 + 20, 50 + 30) = (120,
    // 80), and adding (5, 5) gives (125, 85).
    EXPECT_EQ(p.x, 125);
    EXPECT_EQ(p.y, 85);
    POINT q{0, 0};
    MapWindowPoints(child, top, &q, 1);
    EXPECT_EQ(q.x, 20);
    EXPECT_EQ(q.y, 30);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.bottom, 120);
    EXPECT_EQ(ChildWindowFromPointEx(top, {25, 35}, CWP_SKIPINVISIBLE), child);
    EXPECT_EQ(ChildWindowFromPointEx(top, {25, 35}, CWP_ALL), hidden);
    // No child lies at (5, 5), so the parent itself is returned, not null.
    EXPECT_EQ(ChildWindowFromPointEx(top, {5, 5}, CWP_SKIPINVISIBLE), top);
    // Takes screen coordinates, unlike the calls above: (125, 85) is the same spot as (25, 35) in
    // top.
    EXPECT_EQ(WindowFromPoint({125, 85}), child);
    EnableWindow(child, FALSE);
    // One child is hidden and the other disabled, so both are skipped and the parent is left.
    EXPECT_EQ(ChildWindowFromPointEx(top, {25, 35}, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED), top);
    DestroyWindow(top);
}

TEST_F(WindowTest, CaptionsAddToTheWindowRectangle) {
    RECT r{0, 0, 100, 50};
    AdjustWindowRectEx(&r, WS_CAPTION | WS_SYSMENU, FALSE, 0);
    // The height grows by the caption alone; no border rows are added. The window made from this
    // rectangle must get back the 100 by 50 client area asked for.
    EXPECT_EQ(r.bottom - r.top, 50 + GetSystemMetrics(SM_CYCAPTION));
    HWND w = CreateWindowExA(0, testClass(), "c", WS_POPUP | WS_CAPTION, 10, 10, r.right - r.left, r.bottom - r.top,
                             nullptr, nullptr, nullptr, nullptr);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);
    clearReceived();
    // SWP_NOMOVE makes the zero position ignored, so this is purely a resize and must send a
    // single WM_SIZE.
    SetWindowPos(w, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    const auto sizes = receivedOf(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    // WM_SIZE carries the client width; it equals the window's 300, so the sides take no pixels.
    EXPECT_EQ(LOWORD(sizes[0].lParam), 300);
    DestroyWindow(w);
}

TEST_F(WindowTest, MdiChildrenGetTheirParameterThroughTheMdiCreateRecord) {
    HWND frame = makeTopLevel(0, 0, 400, 300);
    CLIENTCREATESTRUCT ccs;
    HWND client =
        CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, frame, nullptr, nullptr, &ccs);
    ASSERT_NE(client, nullptr);
    // Static because a window procedure is a plain function pointer: the lambda may not capture,
    // but can still reach a static.
    static LPARAM seen = 0;
    WNDCLASSA wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CREATE) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(l);
            // For an MDI child, lpCreateParams points to the MDI create record, and the caller's
            // 1234 is one step further, in that record's lParam.
            seen = static_cast<const MDICREATESTRUCTA*>(cs->lpCreateParams)->lParam;
        }
        return DefMDIChildProcA(h, m, w, l);
    };
    wc.lpszClassName = "MdiChildTest";
    RegisterClassA(&wc);
    HWND child = CreateMDIWindowA("MdiChildTest", "doc", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 100, 80,
                                  client, nullptr, 1234);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(seen, 1234);
    EXPECT_EQ(GetParent(child), client);
    // The document window's caption shows inside the client window, above its client area.
    RECT frameRect, clientRect;
    GetWindowRect(child, &frameRect);
    GetClientRect(child, &clientRect);
    EXPECT_EQ((frameRect.bottom - frameRect.top) - clientRect.bottom, GetSystemMetrics(SM_CYCAPTION) + 8);
    // Ten pixels in from the top right corner lies within the caption. The point is then mapped to
    // the frame, because the captured picture is measured from the frame's corner.
    POINT caption{frameRect.right - 10, frameRect.top + 10};
    ScreenToClient(frame, &caption);
    const auto composed = kinemora::win::captureWindow(frame);
    const std::uint32_t captionPixel = composed.at(caption.x, caption.y);
    // Pixels are 0xRRGGBB, so this asks only for more blue than red and leaves the exact shade
    // open.
    EXPECT_GT(captionPixel & 0xFF, (captionPixel >> 16) & 0xFF); // the caption's blue
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, ChildPixelsAreComposedOverTheParent) {
    HWND top = makeTopLevel(0, 0, 60, 60);
    HWND child = makeChild(top, 1, 10, 10, 20, 20);
    HDC dc = GetDC(child);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 100, 100};
    // The fill is 100 by 100 but the child only 20 by 20, so in top's coordinates red may cover 10
    // to 29: (15, 15) is inside, (35, 35) outside.
    FillRect(dc, &all, red); // clipped to the child's own surface
    ReleaseDC(child, dc);
    DeleteObject(red);
    const auto composed = kinemora::win::captureWindow(top);
    EXPECT_EQ(composed.at(15, 15), 0xFF0000u);
    EXPECT_NE(composed.at(35, 35), 0xFF0000u);
    // Passing false leaves the children out. The parent's own surface must not hold the red, which
    // shows that the two are joined only when the picture is composed.
    const auto own = kinemora::win::captureWindow(top, false);
    EXPECT_NE(own.at(15, 15), 0xFF0000u);
    const std::string png = ::testing::TempDir() + "composed.png";
    EXPECT_TRUE(kinemora::win::savePng(composed, png));
    DestroyWindow(top);
}

// An owner takes its owned windows with it, however many other top-level windows there are and whichever of its
// owned windows went before.
TEST_F(WindowTest, DestroyingAnOwnerTakesTheWindowsItStillOwns) {
    HWND owner = makeTopLevel(0, 0, 100, 100);
    HWND other = makeTopLevel(0, 0, 50, 50);
    // Without WS_CHILD the parent argument names an owner: the window stays top-level but is
    // destroyed along with its owner.
    HWND first = CreateWindowExA(0, testClass(), "first", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    HWND second = CreateWindowExA(0, testClass(), "second", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    HWND ofOther = CreateWindowExA(0, testClass(), "third", WS_POPUP, 0, 0, 10, 10, other, nullptr, nullptr, nullptr);
    ASSERT_TRUE(first != nullptr && second != nullptr && ofOther != nullptr);
    // Removing one owned window early checks that the owner's later destruction copes with it
    // being gone and still finds second.
    DestroyWindow(first);
    EXPECT_FALSE(IsWindow(first));
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(IsWindow(ofOther));
    // Ownership works one way: destroying an owned window leaves its owner alive.
    DestroyWindow(ofOther);
    EXPECT_TRUE(IsWindow(other));
    DestroyWindow(other);
    EXPECT_FALSE(IsWindow(other));
}
