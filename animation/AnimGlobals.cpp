#include "animation/AnimGlobals.h"

AnimGlobals::AnimGlobals(SceneX* scene, const char* name) : SceneMember(scene, kMemberAnimGlobals, name) {}

int AnimGlobals::writeBody(CommandIO*) { return 0; }

NameTable* AnimGlobals::keywordTable() {
  static NameTable table(kKeywordTableBuckets);
  static const bool filled =
      (CommandEnabler::registerKeyword(table, "end", &SceneMember::readEndKeyword), true);
  (void)filled;
  return &table;
}

const char* AnimGlobals::className() { return "AnimGlobals"; }
int AnimGlobals::memberKind() const { return kMemberAnimGlobals; }
void AnimGlobals::markUsed() { setUsedMark(); }
