#include "foundation/CommandEnabler.h"

#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/NameTable.h"

CommandEnabler::KeywordTable::KeywordTable(KeywordFill fill, int buckets) : table_(new NameTable(buckets))
{
    fill(*table_);
}

CommandEnabler::KeywordTable::~KeywordTable() { delete table_; }

void CommandEnabler::registerKeywordIn(NameTable& table, const char* keyword, CommandHandler handler)
{
    table.acquire(keyword, reinterpret_cast<void*>(handler));
}

int CommandEnabler::dispatchCommand(CommandIO* io)
{
    clearLastErrorText();
    char token[CommandIO::tokenSize];
    for (int tries = 100;;) {
        --tries;
        const int r = io->readToken(token, sizeof token);
        if (r == -3)
            return 0;
        if (r == -1) {
            setLastErrorText("Scene error: unterminated quoted string for class <<%s>> at byte %d.", className(),
                             io->bytePosition());
            return -1;
        }
        if (r == 0) {
            if (std::strcmp(token, "**EndOfStream**") == 0)
                return -3;
            const NameEntry* entry = keywordTable()->lookup(token);
            if (entry && entry->value) {
                const int result = reinterpret_cast<CommandHandler>(entry->value)(io, this);
                if (result == -1)
                    setLastErrorText("Error processing scene command <<%s>> for class <<%s>> at byte %d.", token,
                                     className(), io->bytePosition());
                return result;
            }
        }
        if (lastErrorTextIsEmpty())
            setLastErrorText("Warning: Recovering from scene data error for command <<%s>> for class <<%s>> at byte %d.",
                             token, className(), io->bytePosition());
        if (tries <= 0) {
            setLastErrorText("Scene error: unknown command <<%s>> for class <<%s>> at byte %d.", token, className(),
                             io->bytePosition());
            return -1;
        }
    }
}

int CommandEnabler::writeBlock(CommandIO* io)
{
    io->writeFormattedLine("begin %s\n", className());
    io->pushObject(this);
    const int result = writeBody(io);
    io->popObject();
    io->writeFormattedLine("end %s\n", className());
    return result;
}

int CommandEnabler::handleEnd(CommandIO* io, CommandEnabler* object) { return endBlock(io, object, nullptr); }

int CommandEnabler::endBlock(CommandIO* io, CommandEnabler* object, void (*finish)(CommandEnabler* object))
{
    char name[CommandIO::tokenSize];
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, object->className()) != 0)
        return -1;
    if (finish)
        finish(object);
    io->popObject();
    return 0;
}

char* CommandEnabler::escapeQuotes(char* text, int size)
{
    if (!text || !std::strchr(text, '"'))
        return text;
    const int limit = size - 1 < 255 ? size - 1 : 255;
    char escaped[256];
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '"') {
            if (n + 2 > limit)
                break;
            escaped[n++] = '\\';
        } else if (n + 1 > limit) {
            break;
        }
        escaped[n++] = *p;
    }
    escaped[n] = 0;
    std::memcpy(text, escaped, static_cast<size_t>(n) + 1);
    return text;
}
