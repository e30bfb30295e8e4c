#pragma once

#include "scene/DAGNode.h"

// The least of the scene's Light member that the scene graph needs: a node of its own kind whose file form is
// the node's, rotating in the order "zyx".
class LightX : public DAGNode {
public:
  LightX(SceneX* scene, const char* name);
  LightX(SceneX* scene, const char* name, LightX* source);
  LightX(SceneX* target, LightX* source, int mode);

  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;
};
