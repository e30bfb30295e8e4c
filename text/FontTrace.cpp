// The switchable diagnostic trace of the font readers and the sink it hands each line to.
#include "text/FontTrace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace orvalis {

namespace {
std::atomic<FontTraceSink> traceSink{nullptr};
}

void setFontTraceSink(FontTraceSink sink) {
    traceSink = sink;
}

bool fontTraceOn() {
    return traceSink.load() != nullptr;
}

void fontTrace(const char* format, ...) {
    const FontTraceSink sink = traceSink;
    if (!sink) return;
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    sink(line);
}

} // namespace orvalis
