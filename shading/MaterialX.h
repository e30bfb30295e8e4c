#pragma once

#include "scene/SceneMaterial.h"

// A material: a named member with its draw style, layer queries and the refresh state of its cached textures.
class MaterialX : public SceneMaterial {
public:
  MaterialX(SceneX* scene, const char* name);
  MaterialX(SceneX* scene, const char* name, MaterialX* source);
  MaterialX(SceneX* target, MaterialX* source, int mode);

  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;
  SceneMaterial* copyInto(SceneX* target, int mode) override;

  // How the material draws (the display builders look for cartoon, wireframe and hidden-line styles).
  int materialStyle() const override { return materialStyle_; }
  void setMaterialStyle(int style) { materialStyle_ = style; }

  // Whether any used channel holds a layer-map shader / uses the given host layer.
  bool usesLayerMap() const override { return false; }
  bool usesLayer(int) const override { return false; }
  void refreshTextures() override {}
  // Refresh marks of the two cached shader textures; setting a texture clears its mark.
  void setTextureRefresh(int which, bool on) override { textureRefresh_[which & 1] = on; }
  bool textureRefresh(int which) const { return textureRefresh_[which & 1]; }
  // Update flags that an object's material assignment sets.
  void setUpdateFlag(int which, bool on) override { updateFlags_[which & 1] = on; }
  bool updateFlag(int which) const { return updateFlags_[which & 1]; }

private:
  int materialStyle_ = 1;
  bool textureRefresh_[2] = {false, false};
  bool updateFlags_[2] = {false, false};
};
