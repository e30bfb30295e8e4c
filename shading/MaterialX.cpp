#include "shading/MaterialX.h"

MaterialX::MaterialX(SceneX* scene, const char* name) : SceneMaterial(scene, kMemberMaterial, name) {}

MaterialX::MaterialX(SceneX* scene, const char* name, MaterialX*) : SceneMaterial(scene, kMemberMaterial, name) {}

MaterialX::MaterialX(SceneX* target, MaterialX* source, int mode) : SceneMaterial(target, source, mode) {}

NameTable* MaterialX::keywordTable() {
  static KeywordTable keywords([](NameTable& table) {
    registerNameKeyword(table);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
  });
  return keywords.table();
}

const char* MaterialX::className() const { return "MaterialX"; }
int MaterialX::memberKind() const { return kMemberMaterial; }
void MaterialX::markUsed() { setUsedMark(); }
SceneMaterial* MaterialX::copyInto(SceneX* target, int mode) { return new MaterialX(target, this, mode); }
