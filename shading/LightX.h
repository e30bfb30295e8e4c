#pragma once

#include "scene/DAGNode.h"

// A light: a node of its own kind, placed in the tree like any node and rotating in the order "zyx"; its file
// form is the node's.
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
