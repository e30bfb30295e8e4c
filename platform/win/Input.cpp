// Input: keyboard and mouse state, focus, capture and activation.
#include "platform/win/Input.h"

#include <cstdlib>

#include "platform/win/BuiltinClasses.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

namespace {
// Raw events become queued messages here. mouseMove, mouseButton and key first store the new state
// in cursor_ or keys_ and only then pick a target window, so the state stays current even when no
// window gets a message. Button and wheel events carry no position of their own and use cursor_,
// so the move to a spot must be reported before the press there. A second key table, readKeys_,
// follows the queue's reader rather than the hardware.
constexpr DWORD kDoubleClickTime = 500;
constexpr int kDoubleClickDistance = 4;
} // namespace

Input& Input::instance() {
    static Input input;
    return input;
}

WPARAM Input::mouseKeyFlags() const {
    WPARAM flags = 0;
    if (keys_[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (keys_[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (keys_[VK_MBUTTON]) flags |= MK_MBUTTON;
    if (keys_[VK_SHIFT]) flags |= MK_SHIFT;
    if (keys_[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

// A live capture window wins outright, wherever the pointer is; the hit test and the disabled
// check apply only without one.
HWND Input::mouseTarget() const {
    WindowManager& wm = WindowManager::instance();
    if (capture && wm.find(capture)) return capture;
    NativeWindow* w = wm.windowAt(cursor_);
    // Windows disabled by a modal loop get no mouse input.
    if (!w || !wm.isEnabledTree(wm.topLevelOf(w))) return nullptr;
    return w->handle;
}

void Input::postMouse(HWND target, UINT message) {
    NativeWindow* w = WindowManager::instance().find(target);
    if (!w) return;
    const POINT origin = WindowManager::instance().clientOriginOnScreen(w);
    // The message holds client coordinates in lParam and screen coordinates in its point. With the
    // cursor at (100, 50) and a client origin of (120, 40), lParam packs (-20, 10), so readers
    // must take its halves as signed 16-bit values.
    MSG m{target,      message, mouseKeyFlags(), MAKELPARAM(cursor_.x - origin.x, cursor_.y - origin.y),
          tickCount(), cursor_};
    MessageQueue::instance().post(m);
}

void Input::mouseMove(int x, int y) {
    cursor_ = {x, y};
    const HWND target = mouseTarget();
    // Leave tracking is one-shot: it is cleared once the message is posted, and leaveTracked must
    // be set again for another. Moving to no window at all counts as leaving too.
    if (leaveTracked && leaveTracked != target) {
        MessageQueue::instance().post(MSG{leaveTracked, WM_MOUSELEAVE, 0, 0, tickCount(), cursor_});
        leaveTracked = nullptr;
    }
    if (target) postMouse(target, WM_MOUSEMOVE);
    toolTipsFollowPointer(target);
}

void Input::mouseButton(int button, bool down) {
    static const int keys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    static const UINT downs[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT ups[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const UINT doubles[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    if (button < 0 || button > 2) return;
    // Set before any message is built, so a press carries its own button in the key flags and a
    // release no longer does.
    keys_[keys[button]] = down;
    const HWND target = mouseTarget();
    if (!target) return;
    NativeWindow* w = WindowManager::instance().find(target);
    if (w->menuBarHeight() > 0 && cursor_.y < WindowManager::instance().clientOriginOnScreen(w).y) {
        // A press on the menu bar opens its menu; the frame keeps the other buttons and releases.
        if (down && button == 0)
            MessageQueue::instance().post(
                MSG{target, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(cursor_.x, cursor_.y), tickCount(), cursor_});
        return;
    }
    if (!down) {
        postMouse(target, ups[button]);
        return;
    }
    const DWORD now = tickCount();
    // The unsigned subtraction stays right when the tick counter wraps. An empty Click has a null
    // window, which never equals the target, so it pairs with nothing.
    const bool isDouble = (w->windowClass->style & CS_DBLCLKS) && lastClick_.window == target &&
                          lastClick_.button == button && now - lastClick_.time <= kDoubleClickTime &&
                          std::abs(cursor_.x - lastClick_.at.x) <= kDoubleClickDistance &&
                          std::abs(cursor_.y - lastClick_.at.y) <= kDoubleClickDistance;
    if (isDouble) {
        // Clearing the record keeps a third press from pairing with the second: presses at 0, 200
        // and 400 ms give down, double-click, down.
        lastClick_ = Click{};
    } else {
        lastClick_ = Click{target, button, now, cursor_};
    }
    NativeWindow* top = WindowManager::instance().topLevelOf(w);
    // Activation runs before the press is queued. postMouse looks the handle up again, so a target
    // destroyed meanwhile gets nothing.
    if (top && top->handle != active && !top->isToolTip) SetActiveWindow(top->handle);
    postMouse(target, isDouble ? doubles[button] : downs[button]);
}

void Input::wheel(int delta) {
    // The focus window gets the wheel wherever the pointer is; lParam stays in screen coordinates,
    // unlike in postMouse.
    HWND target = focus && WindowManager::instance().find(focus) ? focus : mouseTarget();
    if (!target) return;
    MessageQueue::instance().post(MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(mouseKeyFlags()), delta),
                                      MAKELPARAM(cursor_.x, cursor_.y), tickCount(), cursor_});
}

void Input::key(int vk, bool down) {
    if (vk <= 0 || vk >= 256) return;
    const bool wasDown = keys_[vk];
    keys_[vk] = down;
    // Auto-repeat sends further downs without a release, so only the first one toggles the lock.
    if (vk == VK_CAPITAL && down && !wasDown) capsLock_ = !capsLock_;
    WindowManager& wm = WindowManager::instance();
    HWND target = focus && wm.find(focus) ? focus : (active && wm.find(active) ? active : nullptr);
    if (!target) return;
    NativeWindow* top = wm.topLevelOf(wm.find(target));
    if (!top || !wm.isEnabledTree(top)) return;
    // Ctrl together with Alt gives ordinary key messages, while Alt alone gives the system ones.
    const bool system = keys_[VK_MENU] && !keys_[VK_CONTROL];
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The low bits hold a repeat count of 1. Bit 30 says the key was down before, and bit 31 marks
    // a release.
    LPARAM flags = 1;
    if (!down)
        flags |= static_cast<LPARAM>(0xC0000000u);
    else if (wasDown)
        flags |= static_cast<LPARAM>(0x40000000);
    MessageQueue::instance().post(MSG{target, message, static_cast<WPARAM>(vk), flags, tickCount(), cursor_});
}

// If Shift is released before a queued letter is read, keys_ already shows it up while readKeys_
// still shows it down, as it was when the letter was typed.
void Input::messageRead(const MSG& message) {
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if ((down || up) && message.wParam < 256) readKeys_[message.wParam] = down;
}

void Input::forget(HWND window) {
    if (focus == window) focus = nullptr;
    if (capture == window) capture = nullptr;
    if (active == window) active = nullptr;
    if (leaveTracked == window) leaveTracked = nullptr;
    if (mdiActive == window) mdiActive = nullptr;
    if (lastClick_.window == window) lastClick_ = Click{};
}

} // namespace kinemora::win
