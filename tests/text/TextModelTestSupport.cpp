// TextModelTestSupport: the keyword lines of one record, as its block in a file holds them.
#include "tests/text/TextModelTestSupport.h"

#include <cstring>

std::string textOf(const TextBlock& block) {
    std::string text;
    for (int i = 0; i < block.charCount(); ++i) text += char(block.charAt(i)->code & 0xFF);
    return text;
}

void typeText(TextBlock& block, const char* text, const TextAttr& run) {
    for (const char* p = text; *p; ++p) block.insertChar(block.charCount(), uint8_t(*p), run, false);
}
