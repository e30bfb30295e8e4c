// LastErrorText: the text in which the keyword format keeps the last warning or error of a dispatch.
#include "foundation/LastErrorText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
thread_local char text[lastErrorTextSize];
}

const char* lastErrorText() {
    return text;
}

void clearLastErrorText() {
    text[0] = 0;
}

void setLastErrorText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
}

bool lastErrorTextIsEmpty() {
    return text[0] == 0;
}

char* copyLastErrorText(char* buffer, int size) {
    if (!buffer || size < 1) return buffer;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
    return buffer;
}
