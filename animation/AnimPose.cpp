// The pose segment's keyword table and class name.
#include "animation/AnimPose.h"

#include "foundation/CommandIO.h"

namespace {

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    return static_cast<AnimPose*>(object)->beginCommonBlock(io, name);
}

void fillKeywords(NameTable& table) {
    AnimTrackSegment::registerCommonKeywords(table);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

AnimPose::AnimPose(SceneX* scene, AnimTrack* track) : AnimTrackSegment(scene, track) {}

NameTable& AnimPose::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimPose::keywordTable() {
    return &table();
}

const char* AnimPose::className() const {
    return "AnimPose";
}
