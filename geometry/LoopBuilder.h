#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "geometry/PolygonKind.h"

class Geo2Interface;

// The PolygonBuilder of two-dimensional shapes: collects one loop's corners (positions, normals, texture
// coordinates) and hands it to a Geo2Interface.
class LoopBuilder {
public:
    explicit LoopBuilder(Geo2Interface* geometry, int32_t kind = kPolygonFace);

    void setKind(int32_t kind) { kind_ = kind; }
    void setMaterialIndex(int32_t material) { material_ = material; }
    void reset();
    void addPositionIndex(int32_t i) { positions_.append(i); }
    void addNormalIndex(int32_t i) { normals_.append(i); }
    void addTexCoordIndex(int32_t i) { texCoords_.append(i); }
    int32_t submit();

    int32_t kind() const { return kind_; }
    int32_t materialIndex() const { return material_; }

private:
    Geo2Interface* geometry_;
    int32_t kind_;
    int32_t material_ = -1;
    DynArray<int32_t> positions_;
    DynArray<int32_t> normals_;
    DynArray<int32_t> texCoords_;
};
