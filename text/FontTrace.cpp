#include "text/FontTrace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace orvalis {

namespace {
std::atomic<bool> traceSwitch{false};
}

void setFontTrace(bool on) {
    traceSwitch = on;
}

bool fontTraceOn() {
    return traceSwitch;
}

void fontTrace(const char* format, ...) {
    if (!traceSwitch) return;
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::fputs(line, stderr);
}

} // namespace orvalis
