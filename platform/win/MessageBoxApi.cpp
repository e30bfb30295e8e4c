// The plain message box, drawn by the layer as a dialog built at run time.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/DialogRunner.h"
#include "platform/win/WinUser.h"

using namespace kinemora::win;

namespace {

// MessageBoxA lays out a text item and one or two buttons in a dialog template in memory and runs
// it modally with this procedure. The procedure ends the dialog with the id of the button pressed,
// and that id travels back through runModalDialog as the return value.
INT_PTR messageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO) {
            // A box without a Cancel button answers Escape with its only button.
            if (id == IDCANCEL && !GetDlgItem(dialog, IDCANCEL)) {
                // Escape arrives as IDCANCEL. A Yes/No box answers it with IDNO, a box with a lone
                // OK with IDOK.
                EndDialog(dialog, GetDlgItem(dialog, IDNO) ? IDNO : IDOK);
                return TRUE;
            }
            EndDialog(dialog, id);
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    // The items keep a pointer into this copy, so it must outlive the modal run.
    const std::string message = text ? text : "";
    // Size the text area from the number of lines, in dialog units.
    const int lines = 1 + static_cast<int>(std::count_if(message.begin(), message.end(),
                                                         [](char c) { return c == '\r' || c == '\n'; }));
    // Each line takes 8 units, plus 8 for every full 60 characters as an allowance for wrapping.
    // 130 characters with one line break give 16 + 16 = 32, while a short single line is raised to
    // 16.
    const int textHeight = std::clamp(lines * 8 + static_cast<int>(message.size()) / 60 * 8, 16, 300);
    std::vector<CompiledDialogItem> items;
    items.push_back({"static", -1, message.c_str(), 0, 10, 8, 200, static_cast<short>(textHeight)});
    const short buttonY = static_cast<short>(16 + textHeight);
    // Only the low four bits choose the buttons; other bits of type are ignored, and unlisted
    // values get a lone OK. The x positions centre the buttons in the 220-unit width, as in 85 +
    // 50 + 85.
    switch (type & 0xF) {
    case MB_OKCANCEL:
        items.push_back({"button", IDOK, "OK", BS_DEFPUSHBUTTON, 55, buttonY, 50, 14});
        items.push_back({"button", IDCANCEL, "Cancel", BS_PUSHBUTTON, 115, buttonY, 50, 14});
        break;
    case MB_YESNO:
        items.push_back({"button", IDYES, "Yes", BS_DEFPUSHBUTTON, 55, buttonY, 50, 14});
        items.push_back({"button", IDNO, "No", BS_PUSHBUTTON, 115, buttonY, 50, 14});
        break;
    default: items.push_back({"button", IDOK, "OK", BS_DEFPUSHBUTTON, 85, buttonY, 50, 14}); break;
    }
    // The template borrows items.data(), so no item may be added after this point.
    const CompiledDialog box{0,
                             caption ? caption : "",
                             "MS Sans Serif",
                             8,
                             0,
                             0,
                             0,
                             220,
                             static_cast<short>(buttonY + 22),
                             static_cast<int>(items.size()),
                             items.data()};
    const INT_PTR result = runModalDialog(box, owner, messageBoxProc, 0);
    // A negative result from the dialog runner is reported as 0, which is no button's id.
    return result < 0 ? 0 : static_cast<int>(result);
}
