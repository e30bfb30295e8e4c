// The AnimSequenceParams block's keyword table.
#include "animation/AnimSequenceParams.h"

namespace {

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

int AnimSequenceParams::writeBody(CommandIO*) {
    return 0;
}

NameTable& AnimSequenceParams::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimSequenceParams::keywordTable() {
    return &table();
}

const char* AnimSequenceParams::className() const {
    return "AnimSequenceParams";
}
