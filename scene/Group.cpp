#include "scene/Group.h"

Group::Group(SceneX* scene, const char* name) : DAGNode(scene, kMemberGroup, name) {
  transform().setTransformOrder("trs");
}

Group::Group(SceneX* scene, const char* name, DAGNode* templateNode)
    : DAGNode(scene, kMemberGroup, name, templateNode) {}

Group::Group(SceneX* target, Group* source, int mode) : DAGNode(target, kMemberGroup, source, mode) {}

NameTable* Group::keywordTable() {
  static NameTable table(kKeywordTableBuckets);
  static const bool filled = (registerNodeKeywords(table),
                              registerKeywordIn(table, "end", &CommandEnabler::handleEnd), true);
  (void)filled;
  return &table;
}

const char* Group::className() const { return "Group"; }
int Group::memberKind() const { return kMemberGroup; }
void Group::markUsed() { setUsedMark(); }
