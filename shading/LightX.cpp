#include "shading/LightX.h"

LightX::LightX(SceneX* scene, const char* name) : DAGNode(scene, kMemberLight, name) {
  transform().setRotationOrder("zyx");
}

LightX::LightX(SceneX* scene, const char* name, LightX* source) : DAGNode(scene, kMemberLight, name, source) {}

LightX::LightX(SceneX* target, LightX* source, int mode) : DAGNode(target, kMemberLight, source, mode) {}

NameTable* LightX::keywordTable() {
  static NameTable table(kKeywordTableBuckets);
  static const bool filled = (registerNodeKeywords(table),
                              registerKeywordIn(table, "end", &CommandEnabler::handleEnd), true);
  (void)filled;
  return &table;
}

const char* LightX::className() const { return "LightX"; }
int LightX::memberKind() const { return kMemberLight; }
void LightX::markUsed() { setUsedMark(); }
