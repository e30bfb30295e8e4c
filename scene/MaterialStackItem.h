#pragma once

struct ElementSample;

#include "foundation/CommandEnabler.h"
#include "foundation/Matrix4.h"
#include "foundation/NameRef.h"
#include "foundation/Vector3.h"

#include <string>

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
    const char* materialName() const { return materialName_.c_str(); }
    // Turns a material name read from a file into a reference in the scene.
    void bindMaterial(SceneX* scene);
    bool equals(const MaterialStackItem& other) const;
    // Adds what the item's material needs the renderer to prepare for a sample, and the sample's point for the
    // projected mapping styles (2 to 13).
    void collectRenderNeeds(ElementSample& sample) const;

    // The footprint of a sample in texture space: (uMin, vMin)-(uMax, vMax) with a depth pair.
    struct Footprint {
        double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0, wMin = 0.0, wMax = 0.0;
    };

    // The footprint of the context's point for the mapping style, after the texture placement and tiling; the
    // context's texCoord and texCoordCopy are the precomputed minimum and maximum corners. With clamp, "None"
    // tiling keeps the footprint inside the unit square and "Mirror" folds it back into it.
    void computeTexCoords(const MappingContext& context, bool clamp, Footprint& out) const;
    // The texture coordinate of the context's point (the footprint's first corner), without clamping.
    void computeTexCoord(MappingContext& context) const;
    // The footprint the shading sees after the item's tiling: false when a "NoneClip" mapping does not reach it.
    bool tileForShading(Footprint& footprint) const;
    // Stores the placement (pivot, translate, rotate, scale) and derives the texture matrix.
    void setTransform(const Vector3 placement[4]);
    const Matrix4& textureMatrix() const { return textureMatrix_; }
    // Material names equal once each loses its last "." and what follows.
    bool sameMaterialName(const MaterialStackItem& other) const;
    bool isRepeating() const { return tilingStyle == 2 || tilingStyle == 3; }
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
    // Placement of the texture (pivot, translate, rotate, scale): translation in percent of the texture square,
    // the scale divides (2 shows the picture twice as large).
    bool hasTransform = false;
    Vector3 texturePlacement[4] = {Vector3(), Vector3(), Vector3(), Vector3(1, 1, 1)};

private:
    NameRef material_;
    Matrix4 textureMatrix_;
    // A name read from a file until it is bound (at most 255 characters); empty in the many items made in code.
    std::string materialName_;
};
