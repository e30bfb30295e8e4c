#pragma once
// What a model parser hands its converter: the elements of the whole file and its polygons, each tagged with
// the group (OBJ group, DXF layer) it belongs to. A polygon keeps three index lists, as the readers' polygon
// builder collects them: the positions, texture coordinates and normals its corners named and the file held.
// A list whose length differs from the position list's is not used by the mesh.

#include "foundation/Vector3.h"

#include <cstdint>
#include <vector>

struct MeshFace {
    int32_t kind = 0; // 0 face, 1 line, 2 point set
    int32_t group = 0;
    // Each list is a run of its index array.
    int32_t firstPosition = 0, positionCount = 0;
    int32_t firstTexCoord = 0, texCoordCount = 0;
    int32_t firstNormal = 0, normalCount = 0;
};

struct GroupedMeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> texCoords;
    std::vector<Vector3> normals;
    std::vector<MeshFace> faces;
    std::vector<int32_t> positionRefs, texCoordRefs, normalRefs;
};
