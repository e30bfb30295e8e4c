// The AnimVis block's keyword table.
#include "animation/AnimVis.h"

namespace {

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

int AnimVis::writeBody(CommandIO*) {
    return 0;
}

NameTable& AnimVis::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimVis::keywordTable() {
    return &table();
}

const char* AnimVis::className() const {
    return "AnimVis";
}
