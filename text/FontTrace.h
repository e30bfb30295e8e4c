#pragma once

namespace orvalis {

// Diagnostic lines of the font readers (tables read, glyph points, decoded words), off unless a caller (a font
// tool, a test) installs a sink for them: the readers themselves never write to a terminal.
using FontTraceSink = void (*)(const char* line);
// A null sink switches the trace off.
void setFontTraceSink(FontTraceSink sink);
bool fontTraceOn();
void fontTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace orvalis
