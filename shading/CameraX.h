#pragma once

#include "scene/DAGNode.h"

// The least of the scene's Camera member that the scene graph needs: a node of its own kind whose file form is
// the node's, rotating in the order "zyx".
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
