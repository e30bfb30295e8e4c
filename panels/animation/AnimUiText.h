#pragma once

#include "foundation/UserAlert.h"

// A text of the program's string table, or the English text when the table lacks it.
inline const char* animUiText(int number, const char* fallback) {
    const char* found = uiString(number);
    return found != nullptr ? found : fallback;
}
