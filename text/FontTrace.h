#pragma once

namespace orvalis {

// Diagnostic lines of the font readers (tables read, glyph points, decoded words), off unless switched on.
void setFontTrace(bool on);
bool fontTraceOn();
void fontTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace orvalis
