// A window class for the layer's tests that records every message it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace wintest {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received>& received();
// Messages of one kind, in order.
std::vector<Received> receivedOf(UINT message);
void clearReceived();

// Registers "WinTestWindow" once; its procedure records messages, then runs the default one.
const char* testClass();
HWND makeTopLevel(int x, int y, int width, int height, DWORD extraStyle = 0);
HWND makeChild(HWND parent, int id, int x, int y, int width, int height);

} // namespace wintest
