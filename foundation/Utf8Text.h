#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest start of a UTF-8 text that fits in the given number of bytes without splitting a character: a cut
// never leaves the first bytes of a character behind.
inline std::string utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t end = maxBytes;
    // Continuation bytes (10xxxxxx) belong to the character before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}
