// ReaderMessage: a reader's message formatted with printf rules, cut at 255 characters.
#include "text/ReaderMessage.h"

#include <cstdio>

std::string formatReaderMessage(const char* format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);
    return text;
}
