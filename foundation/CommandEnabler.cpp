// CommandEnabler: base of every persistent object of the keyword text format.
#include "foundation/CommandEnabler.h"

#include <cstring>
#include <vector>

#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/NameTable.h"

CommandEnabler::KeywordTable::KeywordTable(KeywordFill fill, int buckets) : table_(new NameTable(buckets)) {
    fill(*table_);
}

CommandEnabler::KeywordTable::~KeywordTable() {
    delete table_;
}

void CommandEnabler::registerKeywordIn(NameTable& table, const char* keyword, CommandHandler handler) {
    table.acquire(keyword, reinterpret_cast<void*>(handler));
}

int CommandEnabler::dispatchCommand(CommandIO* io) {
    clearLastErrorText();
    char token[CommandIO::tokenSize];
    for (int tries = 100;;) {
        --tries;
        const int r = io->readToken(token, sizeof token);
        if (r == -3) return 0;
        if (r == -1) {
            if (io->tokenFault() == CommandIO::TokenFault::TooLong)
                setLastErrorText("Scene error: token too long for class <<%s>> at byte %d.", className(),
                                 io->bytePosition());
            else
                setLastErrorText("Scene error: unterminated quoted string for class <<%s>> at byte %d.", className(),
                                 io->bytePosition());
            return -1;
        }
        if (r == 0) {
            if (std::strcmp(token, "**EndOfStream**") == 0) return -3;
            const NameEntry* entry = keywordTable()->lookup(token);
            if (entry && entry->value) {
                io->clearValueFault();
                const int line = io->linePosition();
                const int result = reinterpret_cast<CommandHandler>(entry->value)(io, this);
                // A value that did not read spoils that value only; what follows it is still worth reading, and
                // the damage is counted also where the handler itself went on. The numbers of "begin" and "end"
                // lines shape the nesting, so those stay structural.
                if (io->valueFault() && !badValuesBreakStructure() && std::strcmp(token, "begin") != 0 &&
                    std::strcmp(token, "end") != 0) {
                    io->noteValueDamage(token, className(), line);
                    if (result == -1) return 0;
                }
                if (result == -1)
                    setLastErrorText("Error processing scene command <<%s>> for class <<%s>> at byte %d.", token,
                                     className(), io->bytePosition());
                return result;
            }
        }
        if (lastErrorTextIsEmpty())
            setLastErrorText(
                "Warning: Recovering from scene data error for command <<%s>> for class <<%s>> at byte %d.", token,
                className(), io->bytePosition());
        if (tries <= 0) {
            setLastErrorText("Scene error: unknown command <<%s>> for class <<%s>> at byte %d.", token, className(),
                             io->bytePosition());
            return -1;
        }
    }
}

int CommandEnabler::writeBlock(CommandIO* io) {
    io->writeFormattedLine("begin %s\n", className());
    io->pushObject(this);
    const int result = writeBody(io);
    io->popObject();
    io->writeFormattedLine("end %s\n", className());
    return result;
}

int CommandEnabler::writeBlockWithIndex(CommandIO* io, int index) {
    io->writeFormattedLine("begin %s %d\n", className(), index);
    io->pushObject(this);
    const int result = writeBody(io);
    io->popObject();
    io->writeFormattedLine("end %s\n", className());
    return result;
}

int CommandEnabler::handleEnd(CommandIO* io, CommandEnabler* object) {
    return endBlock(io, object, nullptr);
}

int CommandEnabler::endBlock(CommandIO* io, CommandEnabler* object, void (*finish)(CommandEnabler* object)) {
    char name[CommandIO::tokenSize];
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, object->className()) != 0) return -1;
    if (finish) finish(object);
    io->popObject();
    return 0;
}

namespace {

bool endsInBackslash(const char* text) {
    const size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '\\';
}

bool isSeparatorByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

char* CommandEnabler::escapeQuotes(char* text, int size, int longest) {
    if (!text || (!std::strchr(text, '"') && !endsInBackslash(text))) return text;
    const int limit = size - 1 < longest ? size - 1 : longest;
    if (limit < 0) return text;
    std::vector<char> escaped(static_cast<size_t>(limit) + 1);
    int n = 0;
    int run = 0; // backslashes of the text directly before the current character
    for (const char* p = text; *p; ++p) {
        if (*p == '"') {
            // An even run of backslashes before a quote that a separator follows reads as the end of the string
            // (see below), so such a run is made odd with one more backslash.
            const int extra = 1 + (run % 2 == 1 && isSeparatorByte(p[1]) ? 1 : 0);
            if (n + extra + 1 > limit) break;
            for (int i = 0; i < extra; ++i) escaped[n++] = '\\';
        } else if (n + 1 > limit) {
            break;
        }
        escaped[n++] = *p;
        run = *p == '\\' ? run + 1 : 0;
    }
    // A text that ends in backslashes has them doubled, so that the closing quote behind them is not read as an
    // escaped one; what does not fit doubled is cut.
    int trailing = 0;
    while (trailing < n && escaped[n - 1 - trailing] == '\\') ++trailing;
    while (trailing > 0 && n + trailing > limit) {
        --n;
        --trailing;
    }
    for (int i = 0; i < trailing; ++i) escaped[n++] = '\\';
    escaped[n] = 0;
    std::memcpy(text, escaped.data(), static_cast<size_t>(n) + 1);
    return text;
}
