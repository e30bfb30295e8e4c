// The common dialogs, drawn by the layer like its message boxes and answered by the test responder in tests.
#pragma once

#include "platform/win/WinTypes.h"

using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLORA {
    DWORD lStructSize = sizeof(CHOOSECOLORA);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 entries, kept by the caller between openings
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

// The colour dialog: red, green and blue fields (0-255), starting at rgbResult when CC_RGBINIT is set. OK stores
// the chosen colour in rgbResult and answers TRUE; Cancel (or Escape) answers FALSE and changes nothing.
BOOL ChooseColorA(CHOOSECOLORA* choice);
