#include "tests/text/TextModelTestSupport.h"

#include "foundation/MemCmdIO.h"
#include "tests/foundation/KeywordTestSupport.h"

#include <cstring>

std::string recordText(CommandEnabler& record) {
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 16));
    MemCmdIO out(&record);
    out.setOutput(block, 0);
    record.writeBlock(&out);
    out.finishOutput();
    return textOfBlock(block);
}

int readRecord(const std::string& text, CommandEnabler& record) {
    OwnedBlock block(blockFromText(text));
    MemCmdIO in(&record);
    in.setInput(block, 0);
    char token[256];
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != "begin") return -1;
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != record.className()) return -1;
    return in.readObject(&record);
}

std::string textOf(const TextBlock& block) {
    std::string text;
    for (int i = 0; i < block.charCount(); ++i) text += char(block.charAt(i)->code & 0xFF);
    return text;
}

void typeText(TextBlock& block, const char* text, const TextAttr& run) {
    for (const char* p = text; *p; ++p) block.insertChar(block.charCount(), uint8_t(*p), run, false);
}
