#include "text/ReaderMessage.h"

#include <cstdio>

std::string formatReaderMessage(const char* format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);
    return text;
}
