// Visibility, enabling, activation, focus, capture, key state and update regions.
#include "platform/win/DisplayBackend.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::win;

namespace {
// Carries out the program's window calls on two shared objects: the tree in WindowManager and the
// active, focus and capture handles in Input. A window procedure may destroy windows or change
// this state while it handles a message, so a call that goes on after SendMessageA looks its
// handles up again. Activation, focus and capture are stored before the messages that report them,
// so a handler that asks sees the new state. Paint calls edit update regions, and UpdateWindow
// also sends WM_PAINT at once.
WindowManager& wm() {
    return WindowManager::instance();
}
Input& input() {
    return Input::instance();
}
HCURSOR currentCursor = nullptr;
} // namespace

// The result is the former visibility, not success: showing a hidden window returns FALSE.
BOOL ShowWindow(HWND hwnd, int command) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    const bool wasVisible = w->visibleStyle();
    const bool show = command != SW_HIDE;
    if (show == wasVisible) return wasVisible ? TRUE : FALSE;
    SendMessageA(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The handler of WM_SHOWWINDOW may have destroyed the window, which would leave w dangling.
    if (!(w = wm().find(hwnd))) return wasVisible;
    if (show) {
        w->style |= WS_VISIBLE;
        // The paint search counts a hidden window as clean, so it must be invalidated on showing
        // to be found again.
        wm().invalidate(w, nullptr, true);
    } else {
        w->style &= ~WS_VISIBLE;
        // Otherwise the mouse would stay captured by a window that is no longer shown.
        if (input().capture && isDescendantOrSelf(input().capture, hwnd)) input().capture = nullptr;
    }
    // Reads the style bit, so it must follow the change above.
    wm().shownStateChanged(w);
    // Children, tool tips, topmost and disabled windows, and those shown with SW_SHOWNA, appear
    // without taking the activation.
    if (show && !w->parent && !w->isToolTip && command != SW_SHOWNA && !(w->exStyle & WS_EX_TOPMOST) &&
        wm().isEnabledTree(w))
        SetActiveWindow(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    NativeWindow* w = wm().find(hwnd);
    return w && wm().isOnScreen(w) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    const bool wasDisabled = !w->enabledStyle();
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // Nothing changed: for example, the window was disabled and enable is FALSE, so both sides are
    // true. No message is sent then.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    // The focus may sit on a descendant; it is taken away before WM_ENABLE reports the change.
    if (!enable && input().focus && isDescendantOrSelf(input().focus, hwnd)) SetFocus(nullptr);
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    NativeWindow* w = wm().find(hwnd);
    return w && w->enabledStyle() ? TRUE : FALSE;
}

// A child stands for its top-level window. Null deactivates without a successor, while an unknown
// handle returns null and changes nothing.
HWND SetActiveWindow(HWND hwnd) {
    NativeWindow* w = wm().find(hwnd);
    HWND previous = input().active;
    if (hwnd && !w) return nullptr;
    if (w) {
        w = wm().topLevelOf(w);
        hwnd = w->handle;
    }
    if (previous == hwnd) return previous;
    input().active = hwnd;
    if (previous && wm().find(previous)) SendMessageA(previous, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(hwnd));
    // The previous window's handler may have destroyed the new one.
    if (hwnd && wm().find(hwnd)) {
        wm().raise(wm().find(hwnd));
        SendMessageA(hwnd, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

// The stored handle can outlive its window, so it is looked up before being returned.
HWND GetActiveWindow() {
    return wm().find(input().active) ? input().active : nullptr;
}

HWND SetFocus(HWND hwnd) {
    if (hwnd && !wm().find(hwnd)) return nullptr;
    HWND previous = input().focus;
    if (previous == hwnd) return previous;
    input().focus = hwnd;
    if (previous && wm().find(previous)) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // If the WM_KILLFOCUS handler moved the focus elsewhere, that nested call has already told its
    // own target, and this window must not believe it has the focus.
    if (hwnd && wm().find(hwnd) && input().focus == hwnd)
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() {
    return wm().find(input().focus) ? input().focus : nullptr;
}

namespace {

// The window that loses the capture hears of it, as a drag that ends without its release must be told.
void tellCaptureLost(HWND lost, HWND taker) {
    if (lost != nullptr && lost != taker && wm().find(lost))
        SendMessageA(lost, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(taker));
}

} // namespace

// An unknown or null handle leaves the capture as it is. Capturing again for the same window sends
// no message.
HWND SetCapture(HWND hwnd) {
    HWND previous = input().capture;
    if (!wm().find(hwnd)) return previous;
    input().capture = hwnd;
    tellCaptureLost(previous, hwnd);
    return previous;
}

BOOL ReleaseCapture() {
    HWND previous = input().capture;
    input().capture = nullptr;
    tellCaptureLost(previous, nullptr);
    return TRUE;
}

HWND GetCapture() {
    return wm().find(input().capture) ? input().capture : nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track) return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        // Cancelling for a window that is not the tracked one leaves the tracking alone and still
        // succeeds.
        if (input().leaveTracked == track->hwndTrack) input().leaveTracked = nullptr;
        return TRUE;
    }
    if (!(track->dwFlags & TME_LEAVE) || !wm().find(track->hwndTrack)) return FALSE;
    // Tracking a window the pointer is not over reports the leave at once, as the system does.
    NativeWindow* under = wm().windowAt(input().cursor());
    if (!under || under->handle != track->hwndTrack) {
        // The window holding the capture gets no immediate leave, though the call succeeds.
        if (input().capture != track->hwndTrack)
            MessageQueue::instance().post(MSG{track->hwndTrack, WM_MOUSELEAVE, 0, 0, tickCount(), input().cursor()});
        return TRUE;
    }
    input().leaveTracked = track->hwndTrack;
    return TRUE;
}

SHORT GetAsyncKeyState(int virtualKey) {
    // As the system's call, the key as it is now: also one pressed since the last events were read.
    const bool down = input().keyDown(virtualKey) || display().keyHeldNow(virtualKey);
    return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetKeyState(int virtualKey) {
    // The high bit means held and the low bit toggled, so Caps Lock held while on gives 0x8001.
    SHORT state = input().keyDownWhenRead(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
    if (virtualKey == VK_CAPITAL && input().capsLockOn()) state |= 1;
    return state;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = input().cursor();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    input().mouseMove(x, y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    if (cursor != previous) display().showCursor(cursor);
    return previous;
}

HCURSOR GetCursor() {
    return currentCursor;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    // Without a window every top-level one is invalidated, the rectangle being read in each one's
    // own client coordinates.
    if (!hwnd) {
        for (NativeWindow* top : wm().topLevels()) wm().invalidate(top, rect, erase != FALSE);
        return TRUE;
    }
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    wm().invalidate(w, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    wm().validate(w, rect);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    if (!w->updateRegion.empty() && wm().isOnScreen(w)) {
        SendMessageA(hwnd, WM_PAINT, 0, 0);
        // A procedure that painted nothing must not be asked again and again.
        if ((w = wm().find(hwnd))) wm().validate(w, nullptr);
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    NativeWindow* w = wm().find(hwnd);
    if (!w) return FALSE;
    // One rectangle around the whole region: two dirty corners can give the full area. The region
    // itself is not cleared.
    if (rect) *rect = w->updateRegion.bounds();
    return w->updateRegion.empty() ? FALSE : TRUE;
}
