// Dialogs drawn by the layer, and the responder through which tests answer them.
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

namespace kinemora::win {

// Called once each modal dialog or message box is up, before its loop reads the first message.
// It may inject input, post messages or call EndDialog. An empty function removes the responder.
using DialogResponder = std::function<void(HWND dialog)>;
void setDialogResponder(DialogResponder responder);

} // namespace kinemora::win
