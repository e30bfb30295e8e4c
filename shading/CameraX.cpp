#include "shading/CameraX.h"

CameraX::CameraX(SceneX* scene, const char* name) : DAGNode(scene, kMemberCamera, name) {
  transform().setRotationOrder("zyx");
}

CameraX::CameraX(SceneX* scene, const char* name, CameraX* source) : DAGNode(scene, kMemberCamera, name, source) {}

CameraX::CameraX(SceneX* target, CameraX* source, int mode) : DAGNode(target, kMemberCamera, source, mode) {}

NameTable* CameraX::keywordTable() {
  static KeywordTable keywords([](NameTable& table) {
    registerNodeKeywords(table);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
  });
  return keywords.table();
}

const char* CameraX::className() const { return "CameraX"; }
int CameraX::memberKind() const { return kMemberCamera; }
void CameraX::markUsed() { setUsedMark(); }
