#pragma once

#include "geometry/Comparable.h"

// One polygon corner as an index triple into a mesh's positions, texture coordinates and normals (-1 for
// none); equal triples are one vertex once the mesh is unified.
class UnifiedVertex final : public Comparable {
public:
    UnifiedVertex() = default;
    UnifiedVertex(int positionIndex, int texCoordIndex, int normalIndex)
        : position(positionIndex), texCoord(texCoordIndex), normal(normalIndex) {}

    // By position index, then texture-coordinate index, then normal index (so -1 sorts first).
    int compare(const Comparable& other) const override;

    int position = -1;
    int texCoord = -1;
    int normal = -1;
};
