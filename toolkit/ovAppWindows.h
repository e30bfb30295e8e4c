#pragma once

#include "platform/win/WinTypes.h"

class ovWindow;

// The handles the application's frame window publishes once it exists: the frame window, the
// MDI client and the accelerator table. All null before, and in the plug-ins.
void ovSetAppWindows(HWND frame, HWND mdiClient, HACCEL accelerators);
HWND ovAppFrameHandle();
HWND ovMDIClientHandle();
HACCEL ovAcceleratorTable();

// The active-window record that the window procedures clear and set on activation.
void ovSetActiveWindow(ovWindow* window, void* data);
ovWindow* ovActiveWindow();
void* ovActiveWindowData();
