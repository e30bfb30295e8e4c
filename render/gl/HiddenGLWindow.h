// A window nobody sees, with its device context set up for OpenGL: what pbuffers and the
// shared contexts are made on.
#pragma once

#include "platform/win/WinTypes.h"

class HiddenGLWindow {
public:
    // Makes its own window with the title (no application window is borrowed in this build),
    // takes its device context and sets the window pixel format on it. The device context is
    // null when no window could be made.
    explicit HiddenGLWindow(const char* title);
    // Releases the device context and destroys the window when owned.
    ~HiddenGLWindow();
    HiddenGLWindow(const HiddenGLWindow&) = delete;
    HiddenGLWindow& operator=(const HiddenGLWindow&) = delete;

    HWND window() const { return window_; }
    HDC deviceContext() const { return dc_; }
    bool owned() const { return owned_; }

private:
    bool owned_ = true;
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};
