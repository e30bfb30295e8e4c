// ovEvent: the event record one native message turns into, with the modifier keys held when it was made.
#include "toolkit/ovEvent.h"

#include <strings.h>

#include "platform/win/WinUser.h"
#include "toolkit/ovWindow.h"

namespace {
ovPoint lastMouse;
ovMenuValueReader menuValueReader = nullptr;

constexpr int kScrollLineUp = 0, kScrollLineDown = 1, kScrollPageUp = 2, kScrollPageDown = 3, kScrollThumbPosition = 4;
constexpr LPARAM kValueFlag = 1 << 27;
constexpr LPARAM kValueMask = kValueFlag - 1;
bool isKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYUP;
}

bool isMouseButtonMessage(UINT msg) {
    return msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK ||
           msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP;
}

// A modifier held now, or when the message was made: keys typed quickly (a real Alt+Home arrives with its
// release in one burst) are read as they were when the key went down, mouse messages carry their own Shift and
// Ctrl.
bool heldFor(UINT msg, WPARAM wp, int vk) {
    if (GetAsyncKeyState(vk) & 0x8000) return true;
    if (isKeyMessage(msg)) return (GetKeyState(vk) & 0x8000) != 0;
    if (isMouseButtonMessage(msg)) {
        if (vk == VK_SHIFT) return (wp & MK_SHIFT) != 0;
        if (vk == VK_CONTROL) return (wp & MK_CONTROL) != 0;
    }
    return false;
}
} // namespace

ovPoint ovLastMousePosition() {
    return lastMouse;
}
void ovSetMenuValueReader(ovMenuValueReader reader) {
    menuValueReader = reader;
}

ovEvent::ovEvent(ovWindow* w, UINT msg, WPARAM wp, LPARAM lp)
    : window(w), message(msg), wParam(static_cast<uint32_t>(wp)), lParam(static_cast<int32_t>(lp)) {
    position.set(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    control = heldFor(msg, wp, VK_CONTROL);
    shift = heldFor(msg, wp, VK_SHIFT);
    alt = heldFor(msg, wp, VK_MENU);
    if (w) commandId = w->id();
    if (msg != WM_MOUSEMOVE && msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP) position = lastMouse;

    switch (msg) {
    case WM_PAINT: eventKind = kPaint; break;
    case WM_CREATE: eventKind = kCreate; break;
    case WM_DESTROY: eventKind = kDestroy; break;
    case WM_SIZE: eventKind = kSize; break;
    case WM_KILLFOCUS: eventKind = kKillFocus; break;
    case WM_ERASEBKGND: eventKind = kEraseBackground; break;
    case WM_MOUSELEAVE: eventKind = kMouseLeave; break;
    case WM_LBUTTONDBLCLK: eventKind = kDoubleClick; break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        eventKind = msg == WM_LBUTTONDOWN ? kLeftButtonDown : kLeftButtonUp;
        lastMouse = position;
        break;
    case WM_MOUSEMOVE:
        eventKind = kMouseMove;
        lastMouse = position;
        if (w) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = w->nativeHandle();
            track.dwHoverTime = HOVER_DEFAULT;
            TrackMouseEvent(&track);
        }
        break;
    case WM_MOUSEWHEEL: eventKind = w ? kWheel : kIgnored; break;
    case kCommandMessage:
        eventKind = kCommand;
        value = static_cast<int32_t>(lp);
        commandId = LOWORD(wp);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        eventKind = kKeyDown;
        key = static_cast<int32_t>(wp);
        break;
    case WM_KEYUP:
        eventKind = kKeyUp;
        key = static_cast<int32_t>(wp);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        ovWindow* bar = ovWindowFromHandle(reinterpret_cast<HWND>(lp));
        if (!bar) {
            eventKind = kIgnored;
            break;
        }
        commandId = bar->id();
        switch (LOWORD(wp)) {
        case kScrollLineUp: eventKind = kLineUp; break;
        case kScrollLineDown: eventKind = kLineDown; break;
        case kScrollPageUp: eventKind = kPageUp; break;
        case kScrollPageDown: eventKind = kPageDown; break;
        case kScrollThumbPosition:
            eventKind = kThumbPosition;
            value = HIWORD(wp);
            break;
        default: break;
        }
        break;
    }
    case WM_COMMAND: {
        eventKind = kCommand;
        commandId = LOWORD(wp);
        if (lp & kValueFlag) {
            // The sender passed a value, not a window.
            value = static_cast<int32_t>(lp & kValueMask);
            break;
        }
        const int notification = HIWORD(wp);
        HWND sender = reinterpret_cast<HWND>(lp);
        if (notification == 0) {
            char name[16] = {};
            GetClassNameA(sender, name, sizeof name);
            if (strcasecmp(name, "button") == 0 && w)
                if (ovWindow* host = w->hostWindow()) SetFocus(host->nativeHandle());
            value = static_cast<int32_t>(lp & kValueMask);
        } else if (notification == 1) {
            if (ovWindow* menu = ovWindowFromHandle(sender)) value = menuValueReader ? menuValueReader(menu) : -1;
        } else if (notification == 3 || notification == 7 || notification == 8 || notification == 9) {
            eventKind = kIgnored;
        }
        break;
    }
    default: break;
    }
}
