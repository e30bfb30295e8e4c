// Keyword lines of one quoted text.
#include "animation/QuotedLine.h"

#include <cstdio>

#include "foundation/CommandEnabler.h"
#include "foundation/CommandIO.h"

// Writes a keyword line from a bounded copy of the text, cut before escaping so that no added
// escape is split; null counts as empty.
int writeQuotedLine(CommandIO* io, const char* keyword, const char* text) {
    char quoted[256];
    std::snprintf(quoted, sizeof quoted, "%s", text ? text : "");
    return io->writeFormattedLine("%s \"%s\"\n", keyword, CommandEnabler::escapeQuotes(quoted));
}
