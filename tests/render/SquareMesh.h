// The flat square the renderer's tests look at.
#pragma once

#include "geometry/PackedObjDB.h"

namespace rendertest {

// A square of side `span` facing +z, centred on the origin.
inline PackedObjDB squareMesh(double span) {
    PackedObjDB mesh;
    const auto h = static_cast<float>(span / 2);
    const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (const auto& c : corners) mesh.appendVertex(c[0], c[1], 0.0f, 0.0f, 0.0f, 0, 0, 1);
    const int face[4] = {0, 1, 2, 3};
    mesh.addFaceOfVertices(4, face, 0, 0, -1);
    return mesh;
}

} // namespace rendertest
