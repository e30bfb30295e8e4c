// Keyboard and mouse state, focus, capture and activation, and the turning of raw input from
// the display (or from tests) into queued messages for the right window.
#pragma once

#include "platform/win/WinTypes.h"

namespace kinemora::win {

class Input {
public:
    static Input& instance();

    bool keyDown(int vk) const { return vk >= 0 && vk < 256 && keys_[vk]; }
    bool capsLockOn() const { return capsLock_; }
    // The keyboard as of the last key message read from the queue, which is what translation
    // of that message into characters must see.
    bool keyDownWhenRead(int vk) const { return vk >= 0 && vk < 256 && readKeys_[vk]; }
    void messageRead(const MSG& message);
    POINT cursor() const { return cursor_; }
    void setCursor(POINT p) { cursor_ = p; }

    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    HWND leaveTracked = nullptr;
    HWND mdiActive = nullptr;

    // Raw input, in screen coordinates.
    void mouseMove(int x, int y);
    void mouseButton(int button, bool down); // 0 left, 1 right, 2 middle
    void wheel(int delta);
    void key(int vk, bool down);
    // Forgets a window that goes away.
    void forget(HWND window);
    // The next press starts afresh: it pairs with no earlier one into a double-click.
    void forgetLastClick() { lastClick_ = Click{}; }

    WPARAM mouseKeyFlags() const;

private:
    Input() = default;
    HWND mouseTarget() const;
    void postMouse(HWND target, UINT message);

    bool keys_[256] = {};
    bool readKeys_[256] = {};
    bool capsLock_ = false;
    POINT cursor_;
    struct Click {
        HWND window = nullptr;
        int button = -1;
        DWORD time = 0;
        POINT at;
    } lastClick_;
};

} // namespace kinemora::win
