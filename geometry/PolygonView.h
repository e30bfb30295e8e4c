#pragma once
// One polygon of a GeometryInterface read in place (polygonRef), whatever its corner count: the conversions
// read their sources this way so that no fixed index buffer limits them.

#include "geometry/GeometryInterface.h"

struct PolygonView {
    int kind = 0, material = 0, group = 0;
    int count = 0, texCoordCount = 0, normalCount = 0;
    const int* positions = nullptr;
    const int* texCoords = nullptr;
    const int* normals = nullptr;

    bool hasTexCoords() const { return texCoordCount == count && count > 0; }
    bool hasNormals() const { return normalCount == count && count > 0; }

    static PolygonView read(GeometryInterface& mesh, int i) {
        PolygonView p;
        mesh.polygonRef(i, &p.kind, &p.material, &p.count, &p.positions, &p.texCoordCount, &p.texCoords, &p.normalCount,
                        &p.normals, &p.group);
        return p;
    }
};
