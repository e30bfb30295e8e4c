// The layer rows' bounded texts.
#include "panels/layers/LayerRowText.h"

#include <algorithm>

namespace {

std::string indented(const char* text, int depth, int spacesPerLevel, int limit) {
    const long spaces = std::min<long>(static_cast<long>(std::max(depth, 0)) * spacesPerLevel, limit);
    std::string line(static_cast<size_t>(spaces), ' ');
    line += text != nullptr ? text : "";
    return cutAtCharacter(std::move(line), limit);
}

} // namespace

std::string cutAtCharacter(std::string text, int limit) {
    if (limit < 0) limit = 0;
    if (text.size() <= static_cast<size_t>(limit)) return text;
    size_t end = static_cast<size_t>(limit);
    // Continuation bytes (10xxxxxx) belong to the character before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::string indentMenuText(const char* text, int depth) {
    return indented(text, depth, 3, kLayerTextLimit);
}

std::string dumpLine(const char* name, int depth) {
    const std::string body = std::string("Name: ") + (name != nullptr ? name : "");
    // The line break always ends the line, inside the limit.
    return indented(body.c_str(), depth, 5, kLayerTextLimit - 1) + "\n";
}
