#pragma once

#include <cstdint>

// The system colour dialog as the model sees it: the user interface installs the picker at start-up, so that
// shaders ask for a colour without depending on windows. Without a picker every request answers "cancelled".
// The picker shows rgb as the initial colour and, on OK, stores the chosen colour in it and answers true.
using ColorPicker = bool (*)(void* ownerWindow, uint8_t rgb[3]);

void setColorPicker(ColorPicker picker);
bool pickColor(void* ownerWindow, uint8_t rgb[3]);
