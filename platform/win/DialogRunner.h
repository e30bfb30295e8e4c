// Builds a dialog window from a template and runs its modal loop.
#pragma once

#include "platform/win/CompiledResources.h"
#include "platform/win/WinTypes.h"

namespace kinemora::win {

INT_PTR runModalDialog(const CompiledDialog& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param);

} // namespace kinemora::win
