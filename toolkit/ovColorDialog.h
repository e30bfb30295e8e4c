#pragma once

#include <cstdint>

// The system colour dialog for one 8-bit colour, owned by the system window of the given toolkit window's host
// (null for none), centred on the screen, with any colour allowed and the custom colours opened and kept for
// the run of the program. On OK the chosen colour replaces rgb and the answer is true; on Cancel nothing
// changes. Its signature is the model's colour-picker hook, which the application installs with it.
bool ovChooseColor(void* ownerWindow, uint8_t rgb[3]);
