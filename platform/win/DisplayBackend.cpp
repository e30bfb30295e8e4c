// DisplayBackend: where top-level windows are shown and where input comes from.
#include "platform/win/DisplayBackend.h"

#include <cstdlib>
#include <cstring>

#include "platform/win/AnsiText.h"
#include "platform/win/Input.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowManager.h"

namespace kinemora::win {

bool DisplayBackend::clipboardUtf8Text(std::string& utf8) {
    std::string ansi;
    // On failure utf8 keeps what the caller had in it.
    if (!clipboardText(ansi)) return false;
    utf8 = ansiToUtf8(ansi);
    return true;
}

namespace {

// Null until display() or selectDisplay() fills it.
std::unique_ptr<DisplayBackend>& current() {
    static std::unique_ptr<DisplayBackend> backend;
    return backend;
}

// KINEMORA_DISPLAY wins over DISPLAY. With it unset, a non-empty DISPLAY tries X11; with any value
// other than "x11" the result is headless, even if DISPLAY is set. An X11 backend that cannot be
// made also ends in headless.
std::unique_ptr<DisplayBackend> chooseFromEnvironment() {
    const char* wanted = std::getenv("KINEMORA_DISPLAY");
    const char* x11Display = std::getenv("DISPLAY");
    if (wanted && std::strcmp(wanted, "headless") == 0) return makeHeadlessBackend();
    if ((wanted && std::strcmp(wanted, "x11") == 0) || (!wanted && x11Display && *x11Display)) {
        if (auto x11 = makeX11Backend()) return x11;
    }
    return makeHeadlessBackend();
}

} // namespace

DisplayBackend& display() {
    // The first call settles the backend, so selectDisplay() has to come earlier to have a say.
    if (!current()) current() = chooseFromEnvironment();
    return *current();
}

bool selectDisplay(const std::string& name) {
    // Once a backend exists it is never replaced; the answer only tells whether it is the one
    // asked for.
    if (current()) return name == current()->name();
    if (name == "headless") current() = makeHeadlessBackend();
    if (name == "x11") current() = makeX11Backend();
    // An unknown name, or X11 that could not be made, leaves the slot null. There is no fallback
    // here, but a later display() call still chooses one.
    return current() != nullptr;
}

void displayMouseMove(int screenX, int screenY) {
    Input::instance().mouseMove(screenX, screenY);
}
void displayMouseButton(int button, bool down) {
    Input::instance().mouseButton(button, down);
}
void displayWheel(int delta) {
    Input::instance().wheel(delta);
}
void displayKey(int virtualKey, bool down) {
    Input::instance().key(virtualKey, down);
}

void displayExposed(HWND topLevel) {
    if (NativeWindow* w = WindowManager::instance().find(topLevel)) WindowManager::instance().surfaceChanged(w);
}

void displayMoved(HWND topLevel, int clientLeft, int clientTop) {
    RECT window{};
    POINT origin{0, 0};
    // Also guards the find() below, whose result is used without a null check.
    if (!GetWindowRect(topLevel, &window) || !ClientToScreen(topLevel, &origin)) return;
    // The display shows the menu bar above the client area.
    origin.y -= WindowManager::instance().find(topLevel)->menuBarHeight();
    // If the client area starts at y 120 under a 20-pixel menu bar, the origin is 100; a report of
    // 130 moves the window down by 30.
    const int dx = clientLeft - origin.x, dy = clientTop - origin.y;
    // A report of the position the window already has ends here, so it causes no further move.
    if (dx == 0 && dy == 0) return;
    SetWindowPos(topLevel, nullptr, window.left + dx, window.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void displayCloseRequested(HWND topLevel) {
    // Posted rather than sent, so the display's code returns before the window handles the close.
    PostMessageA(topLevel, WM_CLOSE, 0, 0);
}

} // namespace kinemora::win
