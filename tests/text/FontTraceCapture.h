#pragma once

#include <string>

#include "text/FontTrace.h"

// Switches the font readers' trace on into a string for as long as it lives.
class FontTraceCapture {
public:
    FontTraceCapture() {
        lines().clear();
        orvalis::setFontTraceSink(collect);
    }
    ~FontTraceCapture() { orvalis::setFontTraceSink(nullptr); }
    FontTraceCapture(const FontTraceCapture&) = delete;
    FontTraceCapture& operator=(const FontTraceCapture&) = delete;

    const std::string& text() const { return lines(); }

private:
    static std::string& lines() {
        static std::string collected;
        return collected;
    }
    static void collect(const char* line) { lines() += line; }
};
