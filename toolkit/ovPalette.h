#pragma once

#include <cstdint>

// One of the 20 grey and blue interface colours as a packed colour (red in the lowest byte). The index is
// taken as a signed byte; anything outside 0-19 gives black.
uint32_t ovPaletteColor(int index);
