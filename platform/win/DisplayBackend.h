// Where top-level windows are shown and where input comes from. Chosen once, at first use:
// KINEMORA_DISPLAY=headless or x11 decides; otherwise X11 when DISPLAY is set, else headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/WinTypes.h"

namespace kinemora::win {

class Surface;

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const char* name() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // A visible top-level window with its client area in screen coordinates.
    virtual void showWindow(HWND, const RECT& /*clientOnScreen*/, const std::string& /*title*/) {}
    // A new title for a window on the display, leaving its place in the stacking order alone: a window
    // retitled behind another one stays behind it.
    virtual void setWindowTitle(HWND, const std::string& /*title*/) {}
    virtual void hideWindow(HWND) {}
    virtual void destroyWindow(HWND) {}
    // False when nothing is shown, so that nothing is composed for it.
    virtual bool showsPixels() const { return true; }
    // The composed pixels of a top-level window's client area changed.
    virtual void present(HWND, const Surface& /*composed*/) {}
    // A descriptor that becomes readable when native events wait, or -1.
    virtual int eventDescriptor() const { return -1; }
    // Turns waiting native events into input of the layer.
    virtual void readNativeEvents() {}
    // Whether native events were already read from the descriptor into the display library's own queue (a
    // question to the display takes in whatever arrived before its answer), so that waiting on the descriptor
    // would not see them.
    virtual bool nativeEventsWaiting() const { return false; }
    // The colour of one screen pixel as 0xRRGGBB, other programs' windows included; false when the display
    // cannot read its screen (the layer then reads its own windows, which is the whole screen headless).
    virtual bool screenPixel(int /*x*/, int /*y*/, std::uint32_t& /*rgb*/) { return false; }
    // Sends every pointer and key event of the display to the top-level window until released, wherever the
    // pointer is, so that a press over another program reaches the window that asked.
    virtual bool grabPointer(HWND /*topLevel*/) { return true; }
    virtual void releasePointerGrab() {}
    // Whether a key is held on the display at this moment, asked of the display itself rather than of the events
    // read so far, so that a loop that reads no events (a long simulation) still sees Escape. False where the
    // display cannot tell or the key is up.
    virtual bool keyHeldNow(int /*virtualKey*/) { return false; }
    // Rings the display's bell (the warning sound); a display without one stays silent.
    virtual void ringBell() {}
    // The pointer's shape over the program's windows (SetCursor); a display without a pointer shows nothing.
    virtual void showCursor(HCURSOR) {}
    // The display's clipboard, as text in the program's ANSI bytes. A display without a clipboard of its own
    // keeps the text in the process, so that cut, copy and paste still work between the program's fields.
    virtual bool setClipboardText(const std::string& text) {
        clipboard_ = text;
        hasClipboard_ = true;
        return true;
    }
    // False when the clipboard holds no text.
    virtual bool clipboardText(std::string& text) {
        text = clipboard_;
        return hasClipboard_;
    }
    // The same as UTF-8, as other programs offer it where they can.
    virtual bool clipboardUtf8Text(std::string& utf8);

private:
    std::string clipboard_;
    bool hasClipboard_ = false;
};

std::unique_ptr<DisplayBackend> makeHeadlessBackend();
// Null when no X display can be opened.
std::unique_ptr<DisplayBackend> makeX11Backend();

DisplayBackend& display();
// Chooses the back-end before first use ("headless" or "x11"); false when it cannot be had or
// another one is already running.
bool selectDisplay(const std::string& name);

// What the back-ends hand to the layer: input in screen coordinates and window events.
void displayMouseMove(int screenX, int screenY);
void displayMouseButton(int button, bool down); // 0 left, 1 right, 2 middle
void displayWheel(int delta);
void displayKey(int virtualKey, bool down);
void displayExposed(HWND topLevel);
void displayCloseRequested(HWND topLevel);
// The display moved a top-level window (a window manager or another program did): its client area now starts
// at the screen point, and the window follows without being shown again.
void displayMoved(HWND topLevel, int clientLeft, int clientTop);

} // namespace kinemora::win
