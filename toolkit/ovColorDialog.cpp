// ovColorDialog: the system colour dialog for one 8-bit colour.
#include "toolkit/ovColorDialog.h"

#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinConstants.h"
#include "toolkit/ovColorDialogHook.h"
#include "toolkit/ovWindow.h"

namespace {

// Runs the Windows colour dialog on an 8-bit RGB triple and writes the choice back when it
// succeeds. The dialog reads and updates this array in place, so it must outlive the call, and
// custom colours carry over to the next one.
COLORREF customColors[16] = {};

HWND ownerHandle(void* ownerWindow) {
    auto* window = static_cast<ovWindow*>(ownerWindow);
    if (window == nullptr) return nullptr;
    ovWindow* host = window->hostWindow();
    return host != nullptr ? host->nativeHandle() : window->nativeHandle();
}

} // namespace

bool ovChooseColor(void* ownerWindow, uint8_t rgb[3]) {
    CHOOSECOLORA choice;
    choice.hwndOwner = ownerHandle(ownerWindow);
    choice.rgbResult = RGB(rgb[0], rgb[1], rgb[2]);
    choice.lpCustColors = customColors;
    choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR | CC_ENABLEHOOK;
    choice.lpfnHook = ovCenterColorDialogHook;
    // ChooseColorA returns zero on an error as well as on Cancel, so false covers both.
    if (!ChooseColorA(&choice)) return false;
    rgb[0] = GetRValue(choice.rgbResult);
    rgb[1] = GetGValue(choice.rgbResult);
    rgb[2] = GetBValue(choice.rgbResult);
    return true;
}
