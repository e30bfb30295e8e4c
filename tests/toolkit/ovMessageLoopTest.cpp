// Tests of ovMessageLoop: nested modal loops end one at a time and quit ends the application.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RecordingWindow.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovMessageLoop.h"

using toolkittest::RecordingWindow;
namespace kw = kinemora::win;

namespace {

// Makes a parentless 100 x 60 pop-up whose native window already exists on return. The caller owns
// it, so the window lasts only as long as the returned pointer.
std::unique_ptr<RecordingWindow> popup(const char* title) {
    auto window =
        std::make_unique<RecordingWindow>(ovRect(0, 0, 100, 60), nullptr, title, ovWindowOptions{.popup = true});
    window->create();
    return window;
}

// The message queue belongs to the thread and outlives a test. Whatever is left at the end, a
// WM_QUIT included, is thrown away undispatched, since a stale quit would end the next test's loop
// at once.
struct MessageLoop : ::testing::Test {
    void SetUp() override { kw::dispatchPending(); }
    void TearDown() override {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
};

// Runs fn from inside a running loop, through a one-shot timer.
std::vector<void (*)()>& pending() {
    static std::vector<void (*)()> steps;
    return steps;
}

// The timer is killed first because a Windows timer repeats, and the step may itself run a modal
// loop that would receive it again.
void runNextStep(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (pending().empty()) return;
    auto step = pending().front();
    // Taken off the queue before it is called: a step that opens a nested loop lets the next timer
    // in while it is still running, and that timer must find the following step at the front, not
    // this one again.
    pending().erase(pending().begin());
    step();
}

void later(void (*step)()) {
    pending().push_back(step);
    // With no window, SetTimer ignores the id given and makes up a new one, which the callback
    // receives. Timers are not tied to steps: whichever fires runs the oldest one waiting.
    SetTimer(nullptr, 0, 10, runNextStep);
}

// Steps are plain function pointers, so their lambdas capture nothing and can reach only objects
// of static lifetime such as these.
std::vector<int> events;
std::unique_ptr<RecordingWindow> outerDialog, innerDialog;

} // namespace

TEST_F(MessageLoop, NestedModalLoopsEndOneAtATimeAndQuitEndsTheApplication) {
    auto root = popup("root");
    outerDialog = popup("outer");
    innerDialog = popup("inner");
    events.clear();
    later([] {
        events.push_back(1);
        later([] {
            events.push_back(2);
            // Queued ahead of the modal call, which does not return until its loop has ended;
            // nothing after it could end that loop.
            later([] {
                EXPECT_EQ(ovModalDepth(), 2);
                EXPECT_FALSE(IsWindowEnabled(outerDialog->nativeHandle()));
                EXPECT_TRUE(IsWindowEnabled(innerDialog->nativeHandle()));
                ovQuit(); // ends the inner loop only
            });
            ovRunModalLoop(innerDialog.get());
            events.push_back(3);
            EXPECT_EQ(ovModalDepth(), 1);
            EXPECT_TRUE(IsWindowEnabled(outerDialog->nativeHandle()));
            // Fires once this step has returned and the outer loop is fetching messages again, so
            // it ends that loop and lets 4 be recorded.
            later([] { ovQuit(); });
        });
        ovRunModalLoop(outerDialog.get());
        events.push_back(4);
        EXPECT_EQ(ovLoopRootWindow() != nullptr, true);
        later([] { ovQuit(); }); // no modal loop: the application ends
    });
    const int code = ovRunAppLoop(root.get());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ovModalDepth(), 0);
    EXPECT_EQ(ovLoopRootWindow(), nullptr);
    innerDialog.reset();
    outerDialog.reset();
}

// The quit must pass through two loops: the modal one returns, so 1 is recorded, and the
// application loop still returns the code 7.
TEST_F(MessageLoop, AQuitArrivingInAModalLoopStillEndsTheApplication) {
    auto root = popup("root");
    outerDialog = popup("modal");
    events.clear();
    later([] {
        later([] { PostQuitMessage(7); });
        ovRunModalLoop(outerDialog.get());
        events.push_back(1);
    });
    EXPECT_EQ(ovRunAppLoop(root.get()), 7);
    EXPECT_EQ(events, std::vector<int>{1});
    outerDialog.reset();
}

TEST_F(MessageLoop, ThePumpDropsClicksElsewhereButKeepsTheQuit) {
    auto busy = popup("busy");
    auto other = popup("other");
    SetWindowPos(other->nativeHandle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Both windows were made at the same place; they are moved apart so that the click meant for
    // one cannot land on the other.
    SetWindowPos(busy->nativeHandle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    kw::dispatchPending();
    busy->heard.clear();
    other->heard.clear();
    PostMessageA(busy->nativeHandle(), WM_USER + 5, 0, 0);
    kw::injectClick(other->nativeHandle(), 5, 5);
    PostMessageA(busy->nativeHandle(), WM_USER + 6, 0, 0);
    ovPumpMessages(busy.get());
    EXPECT_EQ(busy->of("other").size(), 1u); // dispatched until the click ended the pump
    EXPECT_TRUE(other->of("mouseDown").empty());
    // A quit during a long operation is put back for the application loop.
    PostQuitMessage(3);
    ovPumpMessages(busy.get());
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    // The quit need not come first, so messages ahead of it are dropped; if the queue runs dry, m
    // keeps the last one and the check below fails.
    while (m.message != WM_QUIT && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(MessageLoop, IdleWorkRepaintsMarkedWindowsOfTheLoopAndTheDocuments) {
    auto root = popup("root");
    auto document = popup("document");
    ovDocumentWindows().append(document.get());
    root->redrawNow(true);
    document->redrawNow(true);
    // Both windows are painted and the queue emptied before the counts are zeroed, so only the
    // document's invalidation can cause a paint in the loop.
    kw::dispatchPending();
    root->paints = document->paints = 0;
    document->invalidate();
    later([] { ovQuit(); });
    ovRunAppLoop(root.get());
    EXPECT_EQ(document->paints, 1);
    EXPECT_EQ(root->paints, 0);
    // The list was given a bare pointer to a window this test owns, so it is emptied before that
    // window is destroyed.
    ovDocumentWindows().clear();
}

TEST_F(MessageLoop, KeyStateQueriesFollowTheKeyboard) {
    struct Case {
        int vk;
        bool (*query)();
    } cases[] = {{VK_SHIFT, ovIsShiftDown},      {VK_MENU, ovIsAltDown},           {VK_CONTROL, ovIsControlDown},
                 {VK_CONTROL, ovIsCommandDown},  {VK_SPACE, ovIsSpaceDown},        {VK_ESCAPE, ovIsEscapeDown},
                 {VK_CAPITAL, ovIsCapsLockDown}, {VK_RBUTTON, ovIsMouseButtonDown}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.query());
        if (c.vk == VK_RBUTTON)
            kw::injectMouseButton(1, true);
        else
            kw::injectKey(c.vk, true);
        EXPECT_TRUE(c.query()) << c.vk;
        if (c.vk == VK_RBUTTON)
            kw::injectMouseButton(1, false);
        else
            kw::injectKey(c.vk, false);
    }
    kw::injectKey(VK_CAPITAL, true); // put the lock back as it was
    kw::injectKey(VK_CAPITAL, false);
}

TEST_F(MessageLoop, AHeldButtonRepeatsMovesInAModalLoop) {
    outerDialog = popup("repeating");
    outerDialog->setRepeatsMouseMove(true);
    SetFocus(outerDialog->nativeHandle());
    POINT inside{20, 20};
    ClientToScreen(outerDialog->nativeHandle(), &inside);
    kw::injectMouseMove(inside.x, inside.y);
    kw::injectMouseButton(0, true);
    kw::dispatchPending();
    // Forgets the injected move and press, leaving only moves heard during the modal loop to be
    // counted.
    outerDialog->heard.clear();
    SetTimer(nullptr, 0, 550, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        ovQuit();
    });
    ovRunModalLoop(outerDialog.get());
    kw::injectMouseButton(0, false);
    // About one synthetic move every 100 ms while nothing else happens.
    const auto moves = outerDialog->of("mouseMove").size();
    // 550 ms at one move per 100 ms makes about five; the bounds leave two either way for timer
    // jitter.
    EXPECT_GE(moves, 3u);
    EXPECT_LE(moves, 7u);
    kw::dispatchPending();
    outerDialog.reset();
}
