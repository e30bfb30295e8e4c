#pragma once

#include "toolkit/ovRect.h"

// The object tab pages give their controls as x, y, width and height in page coordinates.
inline ovRect pageBox(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

// A whole decimal number typed by the user: digits only (no sign, no blanks, nothing after them) and within
// minimum..maximum; false for anything else, out left as it was.
bool parseWholeNumber(const char* text, int minimum, int maximum, int* out);
