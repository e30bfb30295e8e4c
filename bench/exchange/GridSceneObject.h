#pragma once
// The scene object the model writer and reader benchmarks write: a wavy grid of triangles with texture
// coordinates and normals.

#include "document/MemberKinds.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <cmath>

inline void registerOnce() {
    static const bool registered = (registerMemberKinds(), true);
    (void)registered;
}

// A wavy grid of about `triangles` triangles with texture coordinates, as an object of the scene.
inline ObjectP* gridObject(SceneX& scene, int triangles) {
    const int n = static_cast<int>(std::ceil(std::sqrt(triangles / 2.0)));
    PackedObjDB mesh;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            mesh.addPosition(Vector3(i * 0.01, std::sin(i * 0.05) * std::cos(j * 0.05), j * 0.01));
            mesh.addTexCoord(Vector3(double(i) / n, double(j) / n, 0));
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            const int first[3] = {a, b, d}, second[3] = {a, d, c};
            mesh.addPolygon(0, 0, 3, first, 3, first, 0, nullptr, -1);
            mesh.addPolygon(0, 0, 3, second, 3, second, 0, nullptr, -1);
        }
    mesh.smoothNormals(40);
    mesh.clearVertexHash();
    auto* object = new ObjectP(&scene, "Grid", mesh);
    object->setParentByName(scene.root()->name());
    return object;
}
