// Drawing a mesh's polygons flat with the fixed-function OpenGL of Mesa's offscreen contexts, in the current
// colour and matrices: the index renders that picking tests compare against.
#pragma once

#include "platform/gl/OpenGL.h"

#include "geometry/PackedObjDB.h"

inline void drawFlatPolygons(PackedObjDB& mesh) {
    for (const PackedPolygon& polygon : mesh.polygons) {
        glBegin(GL_POLYGON);
        for (int c = 0; c < polygon.vertexCount; ++c) {
            const Vector3 q = mesh.position(mesh.indices[polygon.firstIndex + c]);
            glVertex3d(q.x, q.y, q.z);
        }
        glEnd();
    }
}
