// The colour dialog, drawn by the layer as a dialog built at run time: three number fields for red, green and
// blue, with OK and Cancel.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/win/DialogRunner.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"

using namespace kinemora::win;

namespace {

constexpr int kRedField = 101;
constexpr int kGreenField = 102;
constexpr int kBlueField = 103;
// Red, green, blue: the index into this array is also the index into components and chosen, so the
// three orders must agree.
constexpr int kFields[] = {kRedField, kGreenField, kBlueField};

// Lives on ChooseColorA's stack. The dialog reaches it through a raw pointer, which holds because
// runModalDialog returns only after the dialog is over.
struct ColorDialogState {
    CHOOSECOLORA* choice;
    int chosen[3];
};

// A field's value as a component: digits only, clamped to 0..255; anything else keeps the field unreadable.
bool readComponent(HWND dialog, int id, int& value) {
    char text[32];
    // A missing field leaves the buffer empty, which the check below turns into false.
    GetDlgItemTextA(dialog, id, text, sizeof text);
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // "12x" fails because parsing stops at the x, and an empty field because nothing was parsed.
    // "300" passes and becomes 255, "-5" becomes 0.
    if (end == text || *end != 0) return false;
    value = v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
    return true;
}

INT_PTR colorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores the pointer, so that case takes it from lParam instead.
    auto* state = reinterpret_cast<ColorDialogState*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<ColorDialogState*>(lParam);
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        // Without CC_RGBINIT the caller's rgbResult is not read and the fields start at 0, 0, 0.
        const COLORREF start = (state->choice->Flags & CC_RGBINIT) ? state->choice->rgbResult : 0;
        const int components[3] = {GetRValue(start), GetGValue(start), GetBValue(start)};
        for (int i = 0; i < 3; ++i) {
            char text[8];
            std::snprintf(text, sizeof text, "%d", components[i]);
            SetDlgItemTextA(dialog, kFields[i], text);
        }
        // The hook runs after the fields are filled, so it sees the starting values and can change
        // them. Its return value is not used.
        if ((state->choice->Flags & CC_ENABLEHOOK) && state->choice->lpfnHook)
            state->choice->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(state->choice));
        SetFocus(GetDlgItem(dialog, kRedField));
        // FALSE tells runModalDialog to leave the focus where it was just put; a nonzero answer
        // would make it focus the first tab stop.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // The first unreadable field gets the focus and the dialog stays open. Components
            // already stored do no harm, since the caller's structure is written only after OK has
            // ended the dialog.
            for (int i = 0; i < 3; ++i)
                if (!readComponent(dialog, kFields[i], state->chosen[i])) {
                    MessageBeep(0);
                    SetFocus(GetDlgItem(dialog, kFields[i]));
                    return TRUE;
                }
            // Only marks the dialog as ended; the modal loop notices, destroys the window and
            // returns this value.
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        // Escape arrives here too, because the dialog runner turns it into an IDCANCEL command.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

} // namespace

BOOL ChooseColorA(CHOOSECOLORA* choice) {
    if (choice == nullptr) return FALSE;
    ColorDialogState state{choice, {0, 0, 0}};
    // The labels share the id -1 as nothing looks them up. The runner makes every item except
    // "static" a tab stop.
    std::vector<CompiledDialogItem> items = {
        {"static", -1, "Red:", 0, 10, 10, 40, 10},
        {"edit", kRedField, "", ES_AUTOHSCROLL, 55, 8, 40, 12},
        {"static", -1, "Green:", 0, 10, 26, 40, 10},
        {"edit", kGreenField, "", ES_AUTOHSCROLL, 55, 24, 40, 12},
        {"static", -1, "Blue:", 0, 10, 42, 40, 10},
        {"edit", kBlueField, "", ES_AUTOHSCROLL, 55, 40, 40, 12},
        {"button", IDOK, "OK", BS_DEFPUSHBUTTON, 10, 62, 50, 14},
        {"button", IDCANCEL, "Cancel", BS_PUSHBUTTON, 70, 62, 50, 14},
    };
    // The runner centres the dialog on the screen and uses its own window style, so the zero
    // position and style have no effect; 130 by 84 is the size in dialog units.
    const CompiledDialog dialog{
        0, "Color", "MS Sans Serif", 8, 0, 0, 0, 130, 84, static_cast<int>(items.size()), items.data()};
    const INT_PTR result = runModalDialog(dialog, choice->hwndOwner, colorDialogProc, reinterpret_cast<LPARAM>(&state));
    // Covers Cancel and also -1, returned when the dialog could not be created; rgbResult is not
    // written in either case.
    if (result != IDOK) return FALSE;
    choice->rgbResult = RGB(state.chosen[0], state.chosen[1], state.chosen[2]);
    return TRUE;
}
