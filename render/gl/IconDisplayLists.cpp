// The process-wide OpenGL display lists of the lighting viewer's icons.
#include "render/gl/IconDisplayLists.h"

#include <algorithm>

#include "foundation/Bounds3.h"
#include "geometry/PackedObjDB.h"
#include "scene/BuiltInScene.h"
#include "scene/Object.h"

namespace {

IconDisplayLists lists;

// Each polygon as a fan of triangles from its first corner, every triangle its own polygon;
// every vertex brings its own normal. Grows the box by every vertex drawn.
void compileMesh(const char* memberName, Bounds3& box) {
    auto* object = dynamic_cast<Object*>(findBuiltInMember(memberName));
    PackedObjDB* mesh = object ? object->evaluateGeometry(0, nullptr) : nullptr;
    if (!mesh) return;
    const int vertexCount = mesh->vertices.count();
    const int indexCount = mesh->indices.count();
    for (int p = 0; p < mesh->polygons.count(); ++p) {
        const PackedPolygon& polygon = mesh->polygons[p];
        const int n = polygon.vertexCount;
        if (polygon.firstIndex < 0 || polygon.firstIndex + n > indexCount) continue;
        const int* corners = &mesh->indices[polygon.firstIndex];
        if (std::any_of(corners, corners + n, [&](int v) { return v < 0 || v >= vertexCount; })) continue;
        for (int k = 1; k + 1 < n; ++k) {
            glBegin(GL_POLYGON);
            for (int v : {corners[0], corners[k], corners[k + 1]}) {
                const PackedVertex& vertex = mesh->vertices[v];
                glNormal3f(vertex.nx, vertex.ny, vertex.nz);
                glVertex3f(vertex.x, vertex.y, vertex.z);
                box.extendByPoint(Vector3(vertex.x, vertex.y, vertex.z));
            }
            glEnd();
        }
    }
}

// The icon's box, each corner moved to 1.5 times its distance from the centre.
void compileSelectionBox(const Bounds3& box) {
    if (box.xmin > box.xmax) return;
    const Vector3 centre((box.xmin + box.xmax) * 0.5, (box.ymin + box.ymax) * 0.5, (box.zmin + box.zmax) * 0.5);
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 c((i & 1) ? box.xmax : box.xmin, (i & 2) ? box.ymax : box.ymin, (i & 4) ? box.zmax : box.zmin);
        corner[i] = centre + (c - centre) * 1.5;
    }
    auto vertex = [&](int i) { glVertex3d(corner[i].x, corner[i].y, corner[i].z); };
    for (int base : {0, 4}) {
        glBegin(GL_LINE_LOOP);
        for (int i : {0, 1, 3, 2}) vertex(base + i);
        glEnd();
    }
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        vertex(i);
        vertex(i + 4);
    }
    glEnd();
}

} // namespace

const IconDisplayLists& iconDisplayLists() {
    return lists;
}

void buildIconDisplayLists() {
    for (int i = 0; i < 2; ++i) {
        Bounds3 box; // starts empty: minima 1e20, maxima -1e20
        GLuint& name = i == 0 ? lists.lightIcon : lists.sphere;
        name = glGenLists(1);
        glNewList(name, GL_COMPILE);
        compileMesh(i == 0 ? "lightIcon" : "sphere", box);
        glEndList();
        if (i == 0) {
            lists.selectionBox = glGenLists(1);
            glNewList(lists.selectionBox, GL_COMPILE);
            compileSelectionBox(box);
            glEndList();
        }
    }
}

void deleteIconDisplayLists() {
    for (GLuint* name : {&lists.lightIcon, &lists.sphere, &lists.selectionBox}) {
        glDeleteLists(*name, 1);
        *name = 0;
    }
}
