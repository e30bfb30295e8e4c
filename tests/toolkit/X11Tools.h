// Running the X tools (xdotool, ImageMagick) from the toolkit's tests on the X11 back-end.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinClipboard.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "tests/platform/win/PumpedChildProcess.h"
#include "tests/support/ScratchPath.h"
#include "toolkit/ovWindow.h"

extern char** environ;

namespace toolkittest {

// Runs a program found on the path and waits for it; true when it exited with 0.
inline bool runTool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using wintest::fileText;
using wintest::runToolPumping;

// Puts a file's text on the display's CLIPBOARD with xclip and waits, three seconds at most, until the layer
// reads there what it expects. xclip's background half sends its claim on the selection some moments after its
// first half ends: a paste at once may find no owner yet, and the late claim takes the selection back from a
// copy made meanwhile. The program first holds a text of its own that is not the one expected, so that a
// clipboard it still held from before with the same text is not taken for xclip's.
inline bool xclipOffers(const std::string& inputFile, const std::string& expected) {
    const std::string placeholder = expected + " (before xclip)";
    if (!kinemora::win::putClipboardText(placeholder)) return false;
    if (!runToolPumping({"xclip", "-selection", "clipboard", "-i"}, inputFile, "")) return false;
    const DWORD end = GetTickCount() + 3000;
    std::string text;
    while (!(kinemora::win::clipboardText(text) && text == expected)) {
        if (GetTickCount() > end) return false;
        kinemora::win::dispatchPending();
        Sleep(10);
    }
    return true;
}

inline bool onX11() {
    return std::string(kinemora::win::displayName()) == "x11";
}

// Lets the X server deliver what xdotool sent, and the windows handle it.
inline void settle() {
    for (int i = 0; i < 6; ++i) {
        Sleep(25);
        kinemora::win::dispatchPending();
    }
}

inline POINT onScreen(ovWindow* window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window->nativeHandle(), &p);
    return p;
}

inline bool pointerTo(POINT p) {
    return runTool({"xdotool", "mousemove", std::to_string(p.x), std::to_string(p.y)});
}

// Presses the left button at one point and moves to another in four steps, the button held.
inline bool pressAndMove(POINT from, POINT to) {
    if (!pointerTo(from)) return false;
    settle();
    if (!runTool({"xdotool", "mousedown", "1"})) return false;
    settle();
    for (int step = 1; step <= 4; ++step) {
        pointerTo(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        settle();
    }
    return true;
}

// The whole screen as ImageMagick's import sees it; empty when it could not be taken.
struct ScreenShot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB
    std::uint32_t at(POINT p) const { return pixels[static_cast<std::size_t>(p.y) * width + p.x]; }
};

inline ScreenShot takeScreenShot(const std::string& name) {
    ScreenShot shot;
    const size_t dot = name.rfind('.');
    const ScratchPath path(name.substr(0, dot), dot == std::string::npos ? ".png" : name.substr(dot));
    if (!runTool({"import", "-window", "root", path.str()})) return shot;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        shot.width = cairo_image_surface_get_width(image);
        shot.height = cairo_image_surface_get_height(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                shot.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF);
    }
    cairo_surface_destroy(image);
    return shot;
}

} // namespace toolkittest
