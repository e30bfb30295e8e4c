#pragma once

#include "scene/DAGNode.h"

// A camera: a node of its own kind, placed in the tree like any node and rotating in the order "zyx"; its file
// form is the node's.
class CameraX : public DAGNode {
public:
  CameraX(SceneX* scene, const char* name);
  CameraX(SceneX* scene, const char* name, CameraX* source);
  CameraX(SceneX* target, CameraX* source, int mode);

  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;
};
