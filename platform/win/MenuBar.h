// The menu bar the layer draws above the client area of a top-level window that has a menu (SetMenu), and
// its tracking: a press on a title, or Alt with its mnemonic, initialises the menu (WM_INITMENU), opens that title's pop-up under it and
// sends the window the chosen command (WM_COMMAND).
#pragma once

#include "platform/win/NativeWindow.h"

namespace kinemora::win {

// Paints the bar into the top menuBarHeight() rows of the target, which is as wide as the window's client.
void drawMenuBar(const NativeWindow& window, Surface& target);
// The position of the title under x (bar coordinates), or -1; left gets where the title starts.
int menuBarTitleAt(const NativeWindow& window, int x, int* left);
// Runs the menu of the title under the screen point; the chosen command goes to the window.
void trackMenuBar(HWND window, POINT screen);
// Alt with a letter: runs the menu of the title of the window's top-level window whose mnemonic ('&' in its
// text) is that letter, as a press on it would; false when no title has it.
bool trackMenuBarMnemonic(HWND window, char key);

} // namespace kinemora::win
