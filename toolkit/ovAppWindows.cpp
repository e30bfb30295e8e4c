// ovAppWindows: the handles the application's frame window publishes once it exists.
#include "toolkit/ovAppWindows.h"

namespace {
// Borrowed handles and pointers: nothing here destroys or frees them, so they must be replaced or
// set to null before what they name goes away.
HWND frameHandle = nullptr;
HWND mdiClientHandle = nullptr;
HACCEL acceleratorTable = nullptr;
ovWindow* activeWindow = nullptr;
void* activeWindowData = nullptr;
} // namespace

void ovSetTopLevelHandles(HWND frame, HWND mdiClient, HACCEL accelerators) {
    frameHandle = frame;
    mdiClientHandle = mdiClient;
    acceleratorTable = accelerators;
}

HWND ovFrameWindowHandle() {
    return frameHandle;
}
HWND ovMainWindowHandle() {
    return mdiClientHandle;
}
HACCEL ovAcceleratorTable() {
    return acceleratorTable;
}

// Window and data are replaced together, so the data read back belongs to the active window; null
// for both clears the record.
void ovSetActiveWindow(ovWindow* window, void* data) {
    activeWindow = window;
    activeWindowData = data;
}

ovWindow* ovActiveWindow() {
    return activeWindow;
}
void* ovActiveWindowData() {
    return activeWindowData;
}
