#pragma once

#include "scene/DAGNode.h"

// The top of a scene's node tree, named "root". Its "name" keyword names the scene, not the root.
class Root : public DAGNode {
public:
    explicit Root(SceneX* scene);

    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;
};
