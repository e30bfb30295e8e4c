// The AnimPoseSettings block's keyword table.
#include "animation/AnimPoseSettings.h"

namespace {

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

int AnimPoseSettings::writeBody(CommandIO*) {
    return 0;
}

NameTable& AnimPoseSettings::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimPoseSettings::keywordTable() {
    return &table();
}

const char* AnimPoseSettings::className() const {
    return "AnimPoseSettings";
}
