#include "shading/LightX.h"

LightX::LightX(SceneX* scene, const char* name) : DAGNode(scene, kMemberLight, name) {
  transform().setRotationOrder("zyx");
}

LightX::LightX(SceneX* scene, const char* name, LightX* source) : DAGNode(scene, kMemberLight, name, source) {}

LightX::LightX(SceneX* target, LightX* source, int mode) : DAGNode(target, kMemberLight, source, mode) {}

NameTable* LightX::keywordTable() {
  static KeywordTable keywords([](NameTable& table) {
    registerNodeKeywords(table);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
  });
  return keywords.table();
}

const char* LightX::className() const { return "LightX"; }
int LightX::memberKind() const { return kMemberLight; }
void LightX::markUsed() { setUsedMark(); }
