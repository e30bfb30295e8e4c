// Group: a node that only groups other nodes.
#include "scene/Group.h"

Group::Group(SceneX* scene, const char* name) : DAGNode(scene, kMemberGroup, name) {
    // Set for a newly named group; the template and copy constructors leave the order to what
    // DAGNode gives them.
    transform().setTransformOrder("trs");
}

Group::Group(SceneX* scene, const char* name, DAGNode* templateNode)
    : DAGNode(scene, kMemberGroup, name, templateNode) {}

Group::Group(SceneX* target, Group* source, int mode) : DAGNode(target, kMemberGroup, source, mode) {}

// The table is built on the first call and shared by all groups, so it must hold nothing that
// belongs to one group.
NameTable* Group::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerNodeKeywords(table);
        registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
    });
    return keywords.table();
}

const char* Group::className() const {
    return "Group";
}
int Group::memberKind() const {
    return kMemberGroup;
}
void Group::markUsed() {
    setUsedMark();
}
