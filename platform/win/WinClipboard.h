// The display's clipboard under its Win32 names. Text only (CF_TEXT, ANSI bytes ending in a zero):
// on X11 it is the CLIPBOARD selection, shared with every other program of the display; headless
// it lives in the process.
#pragma once

#include <string>

#include "platform/sys/GlobalMemory.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

// One opening at a time; false while it is open already.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Drops what the clipboard holds; only while open.
BOOL EmptyClipboard();
// Hands a block of text to the clipboard, which owns it from then on; null for another format, a
// closed clipboard or a block without a zero byte.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// The clipboard's text in a block the clipboard owns until it is closed; null when it holds none.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

namespace kinemora::win {

// The same through strings, for the layer's own controls.
bool putClipboardText(const std::string& text);
bool clipboardText(std::string& text);
// The same in UTF-8, for controls that keep more than the program's ANSI bytes (the 3D text editor); what
// Windows-1252 lacks goes onto the clipboard as '?'.
bool putClipboardUtf8Text(const std::string& utf8);
bool clipboardUtf8Text(std::string& utf8);

} // namespace kinemora::win
