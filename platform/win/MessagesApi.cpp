// Sending, posting, reading and dispatching messages; character translation; accelerators; timers.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/win/CompiledResources.h"
#include "platform/win/DisplayBackend.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

using namespace kinemora::win;

namespace {

// Atomic, so counting a beep and reading the count need no lock even from different threads.
std::atomic<int> beepsRung{0};

WindowManager& wm() {
    return WindowManager::instance();
}
MessageQueue& queue() {
    return MessageQueue::instance();
}

// The one reading path behind GetMessageA, PeekMessageA, WaitMessage and
// MsgWaitForMultipleObjects. Native events are read first, so that input which has just arrived
// can be found by the same call.
bool takeMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    display().readNativeEvents();
    if (queue().next(msg, filter, filterMin, filterMax, remove)) {
        // Only removal is reported to Input: a message peeked at and removed later counts as read
        // once, and the key state asked for with keyDownWhenRead belongs to the message taken.
        if (remove) Input::instance().messageRead(*msg);
        return true;
    }
    // Nothing is left to handle, so what has changed is presented now, before a waiting caller
    // goes to sleep.
    wm().presentChanged();
    return false;
}

// What the keyboard held when a key message was read.
struct KeyboardState {
    bool shift = false;
    bool control = false;
    bool capsLock = false;
};

// The character a key gives on a US keyboard, or 0.
int characterOf(int vk, const KeyboardState& keyboard) {
    const bool shift = keyboard.shift, control = keyboard.control;
    if (vk >= 'A' && vk <= 'Z') {
        // Letter key codes equal the upper-case ASCII letters, so Ctrl+C gives 'C' - 'A' + 1 = 3,
        // whatever Shift and Caps Lock say.
        if (control) return vk - 'A' + 1;
        // Shift and Caps Lock cancel each other: with both or neither, 'A' (65) becomes 'a' (97).
        return (shift != keyboard.capsLock) ? vk : vk - 'A' + 'a';
    }
    // Must come before the digits and signs: Ctrl+5 ends here with 0, and TranslateMessage then
    // queues no character.
    if (control) {
        if (vk == VK_RETURN) return '\n';
        if (vk == VK_BACK) return 127;
        if (vk == VK_SPACE) return ' ';
        if (vk == VK_ESCAPE) return 27;
        return 0;
    }
    // The string is indexed by the digit: Shift+2 gives '@', Shift+0 gives ')'.
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
    }
}

} // namespace

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure runs directly on the caller's stack, past the queue; an unknown window yields
    // 0.
    NativeWindow* w = wm().find(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Safe from any thread: it reads no state of the user-interface thread.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    queue().post(MSG{hwnd, message, wParam, lParam, tickCount(), {}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    queue().postQuit(exitCode);
}

// Each wait lasts at most until the next timer, or without limit (-1) when there is none. The
// queue is searched again after every wake, since what woke it may not pass the filter.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    // -1 is not FALSE, so a loop that tests only for non-zero would carry on after this error.
    if (!msg) return -1;
    while (!takeMessage(msg, hwnd, filterMin, filterMax, true)) queue().wait(queue().untilNextTimer());
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    MSG scratch;
    // takeMessage writes through and reads the pointer, so a caller passing null still needs a
    // real message behind it.
    if (!msg) msg = &scratch;
    return takeMessage(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    // Peeks without removing: the message that ends the wait stays queued for the next read.
    MSG msg;
    while (!takeMessage(&msg, nullptr, 0, 0, false)) queue().wait(queue().untilNextTimer());
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const void*, BOOL, DWORD timeoutMs, DWORD) {
    // Handles cannot be waited for here; any count but 0 returns the failure value.
    if (count != 0) return 0xFFFFFFFF;
    MSG msg;
    if (takeMessage(&msg, nullptr, 0, 0, false)) return 0;
    const int timers = queue().untilNextTimer();
    int wait = timeoutMs == 0xFFFFFFFF ? -1 : static_cast<int>(timeoutMs);
    // The shorter limit wins: a timeout of 500 with a timer due in 200 sleeps 200, as a due timer
    // is itself a message.
    if (timers >= 0 && (wait < 0 || timers < wait)) wait = timers;
    queue().wait(wait);
    return takeMessage(&msg, nullptr, 0, 0, false) ? 0 : WAIT_TIMEOUT;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // The modifiers are those held when the key message was read; by now the user may have let go
    // of them.
    const Input& input = Input::instance();
    const KeyboardState keyboard{.shift = input.keyDownWhenRead(VK_SHIFT),
                                 .control = input.keyDownWhenRead(VK_CONTROL),
                                 .capsLock = input.capsLockOn()};
    const int c = characterOf(static_cast<int>(msg->wParam), keyboard);
    if (c == 0) return FALSE;
    const UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // In front of the queue, so that with two keys already waiting the first one's character is
    // read before the second key.
    queue().postFront(MSG{msg->hwnd, message, static_cast<WPARAM>(c), msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a callback carries it in lParam and needs no window, so this comes before the
    // lookup.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, tickCount());
        return 0;
    }
    NativeWindow* w = wm().find(msg->hwnd);
    if (!w) return 0;
    // The procedure may destroy its window, so w must not be used after this call without a fresh
    // lookup.
    const LRESULT result = SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A paint message whose procedure painted nothing would come back at once for ever.
    if (msg->message == WM_PAINT && (w = wm().find(msg->hwnd))) wm().validate(w, nullptr);
    return result;
}

// Window-menu keys of MDI children are not offered; every message goes on to the program.
BOOL TranslateMDISysAccel(HWND, MSG*) {
    return FALSE;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg) {
    const CompiledAccelerators* accelerators = acceleratorsOf(table);
    if (!accelerators || !msg || !wm().find(hwnd)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    const Input& input = Input::instance();
    // Built from the same bits as fVirt, so one comparison demands an exact match: an entry for
    // Ctrl+S does not fire while Ctrl+Shift+S is held.
    const BYTE held = static_cast<BYTE>((input.keyDownWhenRead(VK_SHIFT) ? FSHIFT : 0) |
                                        (input.keyDownWhenRead(VK_CONTROL) ? FCONTROL : 0) |
                                        (input.keyDownWhenRead(VK_MENU) ? FALT : 0));
    for (int i = 0; i < accelerators->count; ++i) {
        const ACCEL& a = accelerators->entries[i];
        if (!(a.fVirt & FVIRTKEY) || a.key != msg->wParam) continue;
        if ((a.fVirt & (FSHIFT | FCONTROL | FALT)) != held) continue;
        // Sent, not posted: the command has run before 1 is returned. The 1 in the high word marks
        // it as coming from an accelerator, and the first matching entry ends the search.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC fn) {
    // A null window is allowed and makes a timer without one; a handle that names no window fails
    // with 0.
    if (hwnd && !wm().find(hwnd)) return 0;
    return queue().setTimer(hwnd, id, elapseMs, fn);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    return queue().killTimer(hwnd, id) ? TRUE : FALSE;
}

// Blocks the calling thread outright: on the user-interface thread no message is read meanwhile.
void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// As the count wraps, compare times by unsigned subtraction: from 0xFFFFFFF0 to 0x10 is 0x20, or
// 32 ms.
DWORD GetTickCount() {
    return tickCount();
}

// Every kind of beep rings the display's bell; each is counted, so that tests on a display without a bell
// can see it.
BOOL MessageBeep(UINT) {
    ++beepsRung;
    display().ringBell();
    return TRUE;
}

int kinemora::win::beepCount() {
    return beepsRung;
}
