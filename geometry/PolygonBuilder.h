#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "geometry/PolygonKind.h"

class GeometryInterface;

// Collects one polygon's corners and hands it to a mesh. submit leaves the lists filled, so producers reset
// before the next polygon; the builder never owns the mesh.
class PolygonBuilder {
public:
    explicit PolygonBuilder(GeometryInterface* geometry, int32_t kind = kPolygonFace);

    void setKind(int32_t kind) { kind_ = kind; }
    void setMaterialIndex(int32_t material) { material_ = material; }
    void reset();
    void addPositionIndex(int32_t i) { positions_.append(i); }
    void addTexCoordIndex(int32_t i) { texCoords_.append(i); }
    void addNormalIndex(int32_t i) { normals_.append(i); }
    // The mesh's addPolygon result, -1 included.
    int32_t submit();

    int32_t kind() const { return kind_; }
    int32_t materialIndex() const { return material_; }

private:
    GeometryInterface* geometry_;
    int32_t kind_;
    int32_t material_ = -1;
    DynArray<int32_t> positions_;
    DynArray<int32_t> texCoords_;
    DynArray<int32_t> normals_;
};
