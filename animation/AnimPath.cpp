// The AnimPath block's keyword table.
#include "animation/AnimPath.h"

namespace {

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

int AnimPath::writeBody(CommandIO*) {
    return 0;
}

NameTable& AnimPath::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimPath::keywordTable() {
    return &table();
}

const char* AnimPath::className() const {
    return "AnimPath";
}
