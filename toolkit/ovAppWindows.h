#pragma once

#include "platform/win/WinTypes.h"

class ovWindow;

// The handles the application's frame window publishes once, when it is created: the frame
// window, its MDI client (the main window: the parent of document windows and of any toolkit
// window made without a parent) and the accelerator table. All null before.
void ovSetTopLevelHandles(HWND frame, HWND mdiClient, HACCEL accelerators);
HWND ovFrameWindowHandle();
HWND ovMainWindowHandle();
HACCEL ovAcceleratorTable();

// The active-window record that the window procedures clear and set on activation.
void ovSetActiveWindow(ovWindow* window, void* data);
ovWindow* ovActiveWindow();
void* ovActiveWindowData();
