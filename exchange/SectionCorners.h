#pragma once
// The corners of one section's faces as (position, texture coordinate, normal) index keys, the first key of
// each face among them, and the welded vertices they make: what the FACT and LightWave writers write of a
// section.

#include "geometry/UnifiedVertex.h"

#include <cstddef>
#include <vector>

class GeometryInterface;

struct SectionCorners {
    // Gathers the faces (element kind 0) of material part `section` and welds their corners.
    void collect(GeometryInterface& geometry, int section);

    int faceCount() const { return static_cast<int>(faceStarts.size()); }
    int cornerCount(int face) const {
        const size_t next = static_cast<size_t>(face) + 1;
        return (next < faceStarts.size() ? faceStarts[next] : static_cast<int>(corners.size())) - faceStarts[face];
    }

    std::vector<UnifiedVertex> corners;
    std::vector<int> faceStarts;
    // The distinct keys in ascending order, and each corner's index among them.
    std::vector<UnifiedVertex> vertices;
    std::vector<int> vertexOfCorner;
};
