#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/Matrix4.h"
#include "foundation/NameRef.h"
#include "foundation/Vector3.h"

class SceneMaterial;
class SceneX;
struct Bounds3;
struct MappingContext;

// One material applied to a surface part, with the way texture coordinates are made for it: its material by
// name, its mapping and its file form. Objects hold their items by value; how the material shades lives with
// the shading.
class MaterialStackItem : public CommandEnabler {
public:
  enum MappingStyle {
    kUV = 1,
    kSpherical = 2,
    kPlanarX = 3,
    kPlanarY = 4,
    kPlanarZ = 5,
    kPlanarNX = 6,
    kPlanarNY = 7,
    kPlanarNZ = 8,
    kCylindricalX = 9,
    kCylindricalY = 10,
    kCylindricalZ = 11,
    kCubic = 12,
    kProjection = 13,
  };

  MaterialStackItem() = default;
  MaterialStackItem(const MaterialStackItem& other) = default;
  MaterialStackItem& operator=(const MaterialStackItem& other) = default;

  int writeBody(CommandIO* io) override;
  NameTable* keywordTable() override;
  const char* className() const override { return "MaterialStackItem"; }

  // The material the reference resolves to, or null.
  SceneMaterial* material() const;
  void setMaterialReference(const NameRef& reference) { material_ = reference; }
  const NameRef& materialReference() const { return material_; }
  void setMaterialName(const char* name);
  const char* materialName() const { return materialName_; }
  // Turns a material name read from a file into a reference in the scene.
  void bindMaterial(SceneX* scene);
  bool equals(const MaterialStackItem& other) const;

  // The texture coordinate of the context's point for the mapping style, without clamping.
  void computeTexCoord(MappingContext& context) const;
  // The extents of a box along the two axes of a mapping style, truncated to whole numbers.
  static void mappingExtents(int style, const Bounds3& box, int* width, int* height);

  bool enabled = true;
  unsigned char applySpread = 0;
  double applyWidth = 100.0;
  double applyHeight = 100.0;
  Vector3 applyCenter;
  Matrix4 applyObjectMatrix;
  int mappingStyle = kUV;
  int blendingStyle = 1;
  double blendingAmount = 1.0;
  int tilingStyle = 2;
  double tilingX = 1.0;
  double tilingY = 1.0;
  // Placement of the texture (pivot, translate, rotate, scale), read and written with the item; the material
  // applies it when it shades.
  bool hasTransform = false;
  Vector3 texturePlacement[4] = {Vector3(), Vector3(), Vector3(), Vector3(1, 1, 1)};

private:
  NameRef material_;
  char materialName_[256] = {};
};
