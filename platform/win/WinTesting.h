// What tests and tools need of the layer beyond the system's own functions: input injection,
// reading a window's pixels back, and running the queue until nothing is left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace kinemora::win {

// "headless" or "x11".
const char* displayName();

// How many beeps (MessageBeep) the process rang so far, on any display.
int beepCount();

void injectMouseMove(int screenX, int screenY);
void injectMouseButton(int button, bool down); // 0 left, 1 right, 2 middle
void injectWheel(int delta);                   // 120 per notch, positive away from the user
void injectKey(int virtualKey, bool down);
// Moves to a point of the window's client area and clicks the left button there.
void injectClick(HWND window, int clientX, int clientY);
// The modifier keys held around a key stroke, named at the call: injectKeyStroke('A', {.shift = true}).
struct HeldKeys {
    bool control = false;
    bool shift = false;
    bool alt = false;
};
// Presses and releases a key, with the modifiers asked for held around it.
void injectKeyStroke(int virtualKey, const HeldKeys& held = {});

struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The client area of a window; with children, as the display shows it.
Capture captureWindow(HWND window, bool withChildren = true);
bool savePng(const Capture& capture, const std::string& path);

// Translates and dispatches messages until the queue (posted, paint and due timers) is empty.
// Returns how many were dispatched; stops at WM_QUIT and leaves it queued.
int dispatchPending();

} // namespace kinemora::win
