// Builds a dialog window from a template and runs its modal loop.
#pragma once

#include "platform/win/CompiledResources.h"
#include "platform/win/WinTypes.h"

namespace kinemora::win {

// A dialog's own keys, offered each key press before the dialogs' navigation: true when it used the key up.
using DialogKeyHook = bool (*)(HWND dialog, WPARAM virtualKey);

INT_PTR runModalDialog(const CompiledDialog& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param,
                       DialogKeyHook ownKeys = nullptr);
// The fewest horizontal dialog units that span the pixels across, in the dialogs' font.
short dialogUnitsAcross(int pixels);

} // namespace kinemora::win
