// The transition segment's keyword table and class name.
#include "animation/AnimTransition.h"

#include "foundation/CommandIO.h"

namespace {

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    return static_cast<AnimTransition*>(object)->beginCommonBlock(io, name);
}

void fillKeywords(NameTable& table) {
    AnimTrackSegment::registerCommonKeywords(table);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

AnimTransition::AnimTransition(SceneX* scene, AnimTrack* track) : AnimTrackSegment(scene, track) {}

NameTable& AnimTransition::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimTransition::keywordTable() {
    return &table();
}

const char* AnimTransition::className() const {
    return "AnimTransition";
}
