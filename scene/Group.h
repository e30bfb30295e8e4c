/*
 * Declares a scene node that adds no data of its own and leaves all but its identity, keywords and
 * used mark to DAGNode.
 */
#pragma once

#include "scene/DAGNode.h"

// A node that only groups other nodes.
class Group : public DAGNode {
public:
    Group(SceneX* scene, const char* name);
    Group(SceneX* scene, const char* name, DAGNode* templateNode);
    Group(SceneX* target, Group* source, int mode);

    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;
};
