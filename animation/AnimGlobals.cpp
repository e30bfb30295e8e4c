#include "animation/AnimGlobals.h"

AnimGlobals::AnimGlobals(SceneX* scene, const char* name) : SceneTiming(scene, kMemberAnimGlobals, name) {}

int AnimGlobals::writeBody(CommandIO*) {
    return 0;
}

NameTable* AnimGlobals::keywordTable() {
    static KeywordTable keywords([](NameTable& table) { registerKeywordIn(table, "end", &CommandEnabler::handleEnd); });
    return keywords.table();
}

const char* AnimGlobals::className() const {
    return "AnimGlobals";
}
int AnimGlobals::memberKind() const {
    return kMemberAnimGlobals;
}
void AnimGlobals::markUsed() {
    setUsedMark();
}
