// ovMessageLoop: the application loop, nested modal loops and the pump of long operations.
#include "toolkit/ovMessageLoop.h"

#include "platform/win/WinUser.h"
#include "toolkit/ovAppWindows.h"
#include "toolkit/ovWindow.h"

namespace {

ovWindow* loopRoot = nullptr;
bool quitRequested = false;
int modalDepth = 0;
DynArray<HWND>& modalStack() {
    static DynArray<HWND> stack(0, 10);
    return stack;
}
ovModalStartHook modalStartHook = nullptr;
constexpr DWORD kRepeatInterval = 100;
DWORD repeatTimerA = 0, repeatTimerB = 0;
bool repeatTimerAStarted = false, repeatTimerBStarted = false;

bool held(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

bool isMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// Posts a synthetic move at the cursor to a window, in that window's client coordinates.
void postCursorMove(HWND target) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(target, &p);
    PostMessageA(target, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
}

// While a button is held over a window that wants it, moves repeat about every 100 ms.
void repeatHeldButton(DWORD& timer, bool& started) {
    if (!ovIsMouseButtonDown()) return;
    ovWindow* focused = ovFocusedWindow();
    if (!focused) return;
    if (!started) {
        started = true;
        timer = GetTickCount();
    }
    if (focused->repeatsMouseMove() && GetTickCount() - timer > kRepeatInterval) {
        timer = GetTickCount();
        postCursorMove(focused->nativeHandle());
    }
}

struct EnableArgs {
    HWND except;
    BOOL enable;
};

BOOL enableOne(HWND hwnd, LPARAM arg) {
    const auto* args = reinterpret_cast<const EnableArgs*>(arg);
    if (hwnd != args->except) EnableWindow(hwnd, args->enable);
    return TRUE;
}

void enableAllBut(HWND except, bool enable) {
    EnableArgs args{except, enable ? TRUE : FALSE};
    EnumThreadWindows(GetCurrentThreadId(), enableOne, reinterpret_cast<LPARAM>(&args));
}

} // namespace

DynArray<ovWindow*>& ovDocumentWindows() {
    static DynArray<ovWindow*> windows(0, 10);
    return windows;
}

void ovSetModalStartHook(ovModalStartHook hook) {
    modalStartHook = hook;
}
ovWindow* ovLoopRootWindow() {
    return loopRoot;
}
int ovModalDepth() {
    return modalDepth;
}

void ovRepaintAll() {
    if (loopRoot) loopRoot->redrawNow(false);
    DynArray<ovWindow*>& documents = ovDocumentWindows();
    for (int i = 0; i < documents.count(); ++i) documents[i]->redrawNow(false);
}

void ovIdleWork() {
    if (ovWindow* focused = ovFocusedWindow()) focused->broadcastIdle();
    ovRepaintAll();
}

int ovRunAppLoop(ovWindow* root) {
    loopRoot = root;
    if (quitRequested) {
        loopRoot = nullptr;
        return 0;
    }
    MSG msg{};
    while (!quitRequested) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ovWindow* focused = ovFocusedWindow();
            if (focused && focused->repeatsMouseMove()) postCursorMove(focused->hostWindow()->nativeHandle());
            ovIdleWork();
            // Wakes at once for input instead of sleeping the millisecond out.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            continue;
        }
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            ovIdleWork();
            loopRoot = nullptr;
            return static_cast<int>(msg.wParam);
        }
        bool translated = false;
        if (HWND client = ovMainWindowHandle()) translated = TranslateMDISysAccel(client, &msg);
        // The frame window's accelerators, also when it has no document client.
        if (!translated && ovAcceleratorTable() && ovFrameWindowHandle())
            translated = TranslateAcceleratorA(ovFrameWindowHandle(), ovAcceleratorTable(), &msg) != 0;
        if (!translated) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            ovIdleWork();
        }
    }
    loopRoot = nullptr;
    return static_cast<int>(msg.wParam);
}

int ovRunModalLoop(ovWindow* window) {
    ovWindow* previousRoot = loopRoot;
    ReleaseCapture();
    if (modalStartHook) modalStartHook();
    HWND handle = window ? window->nativeHandle() : nullptr;
    ovEnableThreadWindows(handle, false);
    loopRoot = window;
    BringWindowToTop(handle);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    ++modalDepth;
    while (!quitRequested) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            repeatHeldButton(repeatTimerA, repeatTimerAStarted);
            if (quitRequested) break;
            ovIdleWork();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT);
            continue;
        }
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // The program is quitting: this loop ends, and the quit goes on to the outer loops
            // instead of being used up here.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        repeatHeldButton(repeatTimerB, repeatTimerBStarted);
        if (quitRequested) break;
        ovIdleWork();
    }
    ovEnableThreadWindows(handle, true);
    --modalDepth;
    quitRequested = false;
    loopRoot = previousRoot;
    if (previousRoot) SetActiveWindow(previousRoot->nativeHandle());
    ReleaseCapture();
    return static_cast<int>(msg.wParam);
}

void ovQuit() {
    if (modalDepth > 0)
        quitRequested = true;
    else
        PostQuitMessage(0);
}

namespace {

bool isDocumentWindow(HWND handle) {
    if (handle == nullptr) return false;
    const DynArray<ovWindow*>& documents = ovDocumentWindows();
    for (int i = 0; i < documents.count(); ++i)
        if (documents[i] != nullptr && documents[i]->nativeHandle() == handle) return true;
    return false;
}

} // namespace

void ovPumpMessages(ovWindow* window) {
    HWND own = window ? window->nativeHandle() : nullptr;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        GetMessageA(&msg, nullptr, 0, 0);
        if (msg.message == WM_QUIT) {
            // A long operation does not swallow the end of the program.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // A document window the user closes during a long operation does close: the operation that feeds it
        // hears of it from the window, and the close is never lost with the pump's end.
        if (msg.message == WM_CLOSE && isDocumentWindow(msg.hwnd)) {
            DispatchMessageA(&msg);
            continue;
        }
        if (msg.message == WM_COMMAND || msg.message == WM_CLOSE || msg.message == WM_DESTROY) return;
        if (isMouseMessage(msg.message) && (!own || msg.hwnd != own)) return;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool ovEnableThreadWindows(HWND handle, bool enable) {
    DynArray<HWND>& stack = modalStack();
    if (!enable) {
        stack.append(handle);
        enableAllBut(handle, false);
        // A window made before an outer modal loop began was disabled by it; as the new modal
        // window it must take input.
        EnableWindow(handle, TRUE);
        return true;
    }
    enableAllBut(handle, true);
    if (!stack.isEmpty()) stack.removeAt(stack.count() - 1, 1);
    if (!stack.isEmpty()) enableAllBut(stack[stack.count() - 1], false);
    return true;
}

ovWindow* ovDeepestWindowAt(ovWindow* window, int x, int y) {
    ovWindow* found = window;
    while (found) {
        ovWindow* deeper = found->childAt(x, y);
        if (!deeper || deeper == found) break;
        found = deeper;
    }
    return found;
}

bool ovIsMouseButtonDown() {
    return held(VK_LBUTTON) || held(VK_RBUTTON);
}
bool ovIsShiftDown() {
    return held(VK_SHIFT);
}
bool ovIsAltDown() {
    return held(VK_MENU);
}
bool ovIsControlDown() {
    return held(VK_CONTROL);
}
bool ovIsCommandDown() {
    return held(VK_CONTROL);
}
bool ovIsSpaceDown() {
    return held(VK_SPACE);
}
bool ovIsEscapeDown() {
    return held(VK_ESCAPE);
}
bool ovIsCapsLockDown() {
    return held(VK_CAPITAL);
}
