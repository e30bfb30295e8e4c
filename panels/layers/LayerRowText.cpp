// The layer rows' bounded texts.
#include "panels/layers/LayerRowText.h"

#include <algorithm>

namespace {

std::string indented(const char* text, int depth, int spacesPerLevel, int limit) {
    // The indent is capped before the string is built: at 3 spaces a level, depth 100 asks for 300
    // and gets 255, which leaves no room for the text.
    const long spaces = std::min<long>(static_cast<long>(std::max(depth, 0)) * spacesPerLevel, limit);
    std::string line(static_cast<size_t>(spaces), ' ');
    line += text != nullptr ? text : "";
    return cutAtCharacter(std::move(line), limit);
}

} // namespace

std::string cutAtCharacter(std::string text, int limit) {
    if (limit < 0) limit = 0;
    if (text.size() <= static_cast<size_t>(limit)) return text;
    // text[end] is the first byte dropped. For "abc" and a two-byte character with limit 4,
    // text[4] is a continuation byte, so end steps back to 3 and the whole character goes.
    size_t end = static_cast<size_t>(limit);
    // Continuation bytes (10xxxxxx) belong to the character before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::string indentMenuText(const char* text, int depth) {
    return indented(text, depth, 3, kLayerTextLimit);
}

void writeDumpLine(std::string& line, const char* name, int depth) {
    // The line break always ends the line, inside the limit.
    constexpr int kRoom = kLayerTextLimit - 1;
    line.clear();
    line.append(static_cast<size_t>(std::min<long>(static_cast<long>(std::max(depth, 0)) * 5, kRoom)), ' ');
    line.append("Name: ");
    if (name != nullptr) line.append(name);
    // The cut is made at 254 bytes, before the break is added, so the line with its break stays
    // within 255.
    line = cutAtCharacter(std::move(line), kRoom);
    line.push_back('\n');
}

std::string dumpLine(const char* name, int depth) {
    std::string line;
    writeDumpLine(line, name, depth);
    return line;
}
