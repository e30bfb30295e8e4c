#pragma once

// What a user does with a font the fuzz targets loaded: ask for every character's advance and outline. A
// font that failed shows nothing and never calls itself parsed.
#include "text/Font.h"

#include <cstdint>
#include <cstring>

inline void useLoadedFont(const orvalis::Font& font) {
    const bool failed = font.status != 0;
    if (failed && std::strcmp(font.statusText(), "Font parsed successfully.") == 0) __builtin_trap();
    double total = 0;
    for (uint32_t code = 0; code < 65536; code += code < 256 ? 1 : 251) {
        float advance = font.advanceFor(uint16_t(code));
        if (failed && advance != 0.0f) __builtin_trap();
        total += advance + font.outlineFor(uint16_t(code)).shapeCount();
    }
    if (total < 0) __builtin_trap();
}
