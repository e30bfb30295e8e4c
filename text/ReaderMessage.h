#pragma once

#include <cstdarg>
#include <string>

// A reader's message formatted with printf rules, cut at 255 characters.
std::string formatReaderMessage(const char* format, va_list arguments);
