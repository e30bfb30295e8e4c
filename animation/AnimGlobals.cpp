#include "animation/AnimGlobals.h"

AnimGlobals::AnimGlobals(SceneX* scene, const char* name) : SceneTiming(scene, kMemberAnimGlobals, name) {}

int AnimGlobals::writeBody(CommandIO*) { return 0; }

NameTable* AnimGlobals::keywordTable() {
  static NameTable table(kKeywordTableBuckets);
  static const bool filled =
      (registerKeywordIn(table, "end", &CommandEnabler::handleEnd), true);
  (void)filled;
  return &table;
}

const char* AnimGlobals::className() const { return "AnimGlobals"; }
int AnimGlobals::memberKind() const { return kMemberAnimGlobals; }
void AnimGlobals::markUsed() { setUsedMark(); }
