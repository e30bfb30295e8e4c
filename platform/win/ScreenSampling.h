// Reading the screen beyond the program's own windows and following the pointer wherever it goes: what a colour
// dropper needs of the display.
#pragma once

#include "platform/win/WinTypes.h"

namespace kinemora::win {

// The pixel at a screen point as a COLORREF, or 0xFFFFFFFF outside the screen. On a display that shows other
// programs their pixels are read too; headless, the screen is the program's own top-level windows over black.
COLORREF screenPixelAt(int x, int y);

// Captures the mouse for the window and asks the display for every pointer and key event, so that presses over
// other programs reach it. Released by releaseScreenPointer (or by destroying the window).
bool grabScreenPointer(HWND window);
void releaseScreenPointer();

} // namespace kinemora::win
