// WinTestWindow: a window class for the layer's tests that records every message it receives.
#include "WinTestWindow.h"

#include "platform/win/WinGdi.h"

namespace wintest {

// Keeps one log, shared by all test windows, that their window procedure appends to and tests read
// or clear. Tests usually clear it just before the action they examine, since creating windows
// also logs messages.
std::vector<Received>& received() {
    static std::vector<Received> log;
    return log;
}

std::vector<Received> receivedOf(UINT message) {
    std::vector<Received> out;
    for (const Received& r : received())
        if (r.message == message) out.push_back(r);
    return out;
}

void clearReceived() {
    received().clear();
}

namespace {
LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before the default handling, so messages sent from inside that handling come after
    // the one that caused them.
    received().push_back({hwnd, message, wParam, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
} // namespace

const char* testClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = recordingProc;
        // Tests compare erased pixels with this grey: 200 is 0xC8, giving 0xC8C8C8.
        wc.hbrBackground = CreateSolidBrush(RGB(200, 200, 200));
        wc.lpszClassName = "WinTestWindow";
        RegisterClassA(&wc);
        registered = true;
    }
    return "WinTestWindow";
}

HWND makeTopLevel(int x, int y, int width, int height, DWORD extraStyle) {
    return CreateWindowExA(0, testClass(), "test", WS_POPUP | WS_VISIBLE | extraStyle, x, y, width, height, nullptr,
                           nullptr, nullptr, nullptr);
}

HWND makeChild(HWND parent, int id, int x, int y, int width, int height) {
    // For a child window the menu parameter carries its id.
    return CreateWindowExA(0, testClass(), "child", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

} // namespace wintest
