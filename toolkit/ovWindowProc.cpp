// The two window procedures of the toolkit and the dispatch of native messages to handlers.
#include "platform/win/WinUser.h"
#include "toolkit/ovAppWindows.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"

namespace {

// Name of the window property that holds the pointer given at creation; setting and removing it
// must use the same name.
const char* const kObjectProperty = "OVPROP";

bool held(int vk) {
    // The top bit says whether the key is down at this moment, regardless of which message is
    // being handled.
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

// Held when the message being handled was made.
bool heldWithMessage(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// Keys the toolkit receives as key-down events with 1000 added to their virtual-key code.
bool isNavigationKey(WPARAM key) {
    // The offset of 1000 keeps these keys apart from characters, which arrive through the same
    // event: VK_PRIOR and '!' are both 33, but the key is delivered as 1033.
    switch (key) {
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE: return true;
    default: return false;
    }
}

// Clears the active window first, then names this one if it is being activated or lParam holds
// another window's handle. With both zero, no window stays active.
void activate(HWND hwnd, WPARAM wParam, LPARAM lParam, bool bringToTop) {
    ovSetActiveWindow(nullptr, nullptr);
    const bool activated = LOWORD(wParam) != 0;
    if (activated && bringToTop) BringWindowToTop(hwnd);
    if (activated || lParam) ovSetActiveWindow(ovWindowFromHandle(hwnd), nullptr);
}

} // namespace

// Returns true when the caller should go on to the system's default procedure, false when the
// result is final. The event starts with the caller's result, so a handler that does not touch it
// leaves that value in place.
bool ovDispatchEvent(ovWindow* window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!window) return true;
    ovEvent event(window, message, wParam, lParam);
    event.result = result ? static_cast<int32_t>(*result) : 0;
    bool runDefault = true;
    switch (event.eventKind) {
    case ovEvent::kLeftButtonUp: runDefault = window->onMouseUp(event); break;
    case ovEvent::kLeftButtonDown: runDefault = window->onMouseDown(event); break;
    case ovEvent::kMouseMove:
        // This matters until the native tip exists: the first move creates it and is relayed to
        // it. After that the control subclasses the window and sees the moves itself.
        window->relayMoveToToolTip(message, wParam, lParam);
        runDefault = window->onMouseMove(event);
        break;
    case ovEvent::kMouseLeave:
        // A leave while a button is held belongs to a drag; otherwise it is a move far away.
        if (!held(VK_LBUTTON) && !held(VK_RBUTTON)) {
            event.position.set(-100, -100);
            runDefault = window->onMouseMove(event);
        }
        break;
    case ovEvent::kDoubleClick: runDefault = window->onDoubleClick(event); break;
    case ovEvent::kCommand:
    case ovEvent::kLineDown:
    case ovEvent::kLineUp:
    case ovEvent::kPageDown:
    case ovEvent::kPageUp:
    case ovEvent::kThumbPosition: runDefault = window->onCommand(event); break;
    case ovEvent::kPaint:
        if (!window->isHidden()) window->onPaint(event);
        // The default procedure must run even for a hidden window: it validates the update region,
        // without which the system would keep sending WM_PAINT.
        runDefault = true;
        break;
    // Skipping the default keeps the class brush from being painted over the window; the result of
    // 1 set by the window procedures tells the system that erasing is done.
    case ovEvent::kEraseBackground: runDefault = false; break;
    case ovEvent::kDestroy: runDefault = window->onDestroy(event); break;
    // Sizes that arrive before the window is created go to the default procedure, not to onSize.
    case ovEvent::kSize: runDefault = window->isCreated() ? window->onSize(event) : true; break;
    case ovEvent::kKeyDown: runDefault = window->onKeyDown(event); break;
    case ovEvent::kKeyUp: runDefault = window->onKeyUp(event); break;
    case ovEvent::kCreate: runDefault = window->onCreate(event); break;
    case ovEvent::kWheel: {
        // The high word is signed and needs the cast: 65416 is really -120. One notch is 120, and
        // the sign is turned, so a notch of -120 reaches onWheel as 1.0.
        const auto delta = static_cast<short>(HIWORD(wParam));
        runDefault = window->onWheel(0.0f, -delta / 120.0f);
        break;
    }
    case ovEvent::kKillFocus:
        window->onFocusLost();
        runDefault = false;
        break;
    case ovEvent::kOther:
        // This is Alt+Space, which would open the system menu. The mask is needed because the
        // system uses the low four bits of wParam itself.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ') {
            runDefault = false;
        } else {
            // onFocusGained comes in addition to onOtherMessage, whose answer still decides
            // whether the default runs.
            if (message == WM_SETFOCUS) window->onFocusGained();
            runDefault = window->onOtherMessage(event);
        }
        break;
    default: runDefault = true; break;
    }
    if (result) *result = event.result;
    return runDefault;
}

LRESULT ovWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 1;
    switch (message) {
    case WM_MOVING:
    case WM_MOUSEACTIVATE: break;
    case WM_ACTIVATE: activate(hwnd, wParam, lParam, true); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const bool control = held(VK_CONTROL);
        const bool digitOrStar = (wParam >= '0' && wParam <= '9') || wParam == VK_MULTIPLY;
        // A plain digit or star goes to the default procedure here, and its character follows as
        // WM_CHAR. With Ctrl it is delivered as a key: Ctrl+5 becomes 53 + 1000 = 1053.
        if (digitOrStar && !control) return DefWindowProcA(hwnd, message, wParam, lParam);
        if (isNavigationKey(wParam) || digitOrStar)
            wParam += 1000;
        else
            return DefWindowProcA(hwnd, message, wParam, lParam);
        break;
    }
    case WM_CHAR:
        // Ctrl with a letter arrives as the lower-case letter. Ctrl may already be up when a quickly typed
        // shortcut is read: the state that went with the character counts too, as the event's own flags do.
        if ((held(VK_CONTROL) || heldWithMessage(VK_CONTROL)) && wParam >= 1 && wParam <= 26) wParam += 96;
        // Characters are dispatched as key-down events carrying the character code, Ctrl+C as 3 +
        // 96 = 99. Without Ctrl, codes such as 9 for Tab and 13 for Enter stay as they are.
        message = WM_KEYDOWN;
        break;
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // Set before the lookup at the end, so that WM_CREATE itself can already be dispatched to
        // the object.
        if (cs && cs->lpCreateParams) SetPropA(hwnd, kObjectProperty, cs->lpCreateParams);
        break;
    }
    case WM_DESTROY:
    // A window has to remove its properties before it is gone. The second message finds nothing
    // left to remove, which does no harm.
    case WM_NCDESTROY: RemovePropA(hwnd, kObjectProperty); return DefWindowProcA(hwnd, message, wParam, lParam);
    default: break;
    }
    if (ovWindow* window = ovWindowFromHandle(hwnd))
        if (!ovDispatchEvent(window, message, wParam, lParam, &result)) return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Procedure of MDI children. Unlike ovWindowProc it takes digits as keys without Ctrl, and what is
// not handled goes to DefMDIChildProcA, which MDI children need for their activation and menus.
LRESULT ovMDIWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 1;
    switch (message) {
    case WM_KEYDOWN:
        if (isNavigationKey(wParam) || (wParam >= '0' && wParam <= '9'))
            wParam += 1000;
        else
            return DefWindowProcA(hwnd, message, wParam, lParam);
        break;
    case WM_CHAR: {
        // Indexed by control code, without asking for Ctrl: 3 becomes 'c', while a zero entry,
        // such as 13 for Enter, leaves the code unchanged.
        static const char letters[27] = {0,   'a', 0,   'c', 0, 'e', 'f', 0, 0,   'i', 0,   0,   'l', 0,
                                         'n', 'o', 'p', 0,   0, 0,   't', 0, 'v', 0,   'x', 'y', 'z'};
        if (wParam < 27 && letters[wParam]) wParam = static_cast<WPARAM>(letters[wParam]);
        message = WM_KEYDOWN;
        break;
    }
    case WM_LBUTTONUP:
        if (ovWindow* window = ovWindowFromHandle(hwnd))
            PostMessageA(window->hostWindow()->nativeHandle(), WM_LBUTTONDOWN, wParam, lParam);
        break;
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpCreateParams) {
            // For an MDI child the creation parameter is the MDICREATESTRUCT, so the object
            // pointer lies one step further in, in its lParam.
            const auto* mdi = static_cast<const MDICREATESTRUCTA*>(cs->lpCreateParams);
            SetPropA(hwnd, kObjectProperty, reinterpret_cast<void*>(mdi->lParam));
        }
        break;
    }
    case WM_ACTIVATE: activate(hwnd, wParam, lParam, false); break;
    case WM_MDIACTIVATE: {
        ovSetActiveWindow(nullptr, nullptr);
        ovWindow* window = ovWindowFromHandle(hwnd);
        // A child that has a parent in the toolkit never becomes the active window here; the
        // active window then stays cleared.
        if ((LOWORD(wParam) != 0 || lParam) && window && !window->parent()) ovSetActiveWindow(window, nullptr);
        break;
    }
    default: break;
    }
    if (ovWindow* window = ovWindowFromHandle(hwnd)) {
        // A disabled window ends here with the result of 1, reaching neither the handlers nor the
        // default procedure.
        if (!IsWindowEnabled(hwnd)) return result;
        const bool keyMessage = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP;
        // While the frame window is not visible, these key messages skip the handlers and go to
        // the default procedure.
        if (!keyMessage || IsWindowVisible(ovFrameWindowHandle())) {
            if (!ovDispatchEvent(window, message, wParam, lParam, &result)) return result;
        }
    }
    return DefMDIChildProcA(hwnd, message, wParam, lParam);
}
