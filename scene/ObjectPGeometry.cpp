// The imported geometry of ObjectP: the stored mesh, the texture coordinates it came with, and the operations
// the importers and the object manager call.
#include "foundation/Angles.h"
#include "geometry/GeometryCmd.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectDynPort.h"
#include "scene/ObjectP.h"
#include "scene/ObjectPPorts.h"

#include <cmath>

// Fills and edits the mesh stored with the object. Replacing the mesh, from customDyn_ or from
// another object, and generating texture coordinates both end in touchStoredMesh().
// swapStoredTexCoords exchanges only u and v and doesn't touch the mesh, because the scene writer
// calls it in pairs and the second call undoes the first.
int ObjectP::copyDynToSource() {
    storedMesh().assign(customDyn_->mesh());
    touchStoredMesh();
    return 0;
}

void ObjectP::copyGeometryFrom(ObjectP* other) {
    changeBitsWord() = other->changeBits() | kObjectChangedGeometry;
    copyMeshesFrom(other, false);
    pendingGeometry_ = nullptr;
    touchStoredMesh();
    double angle = other->hardShadingAngle() == -1.0 ? -1.0 : hardShadingAngle();
    setHardShadingAngle(angle, true);
    linkPorts();
    pushSettings();
}

// Projects each vertex from the origin onto a sphere. A mesh that already has texture coordinates
// is left alone, so a second call does nothing.
void ObjectP::ensureSphericalTexCoords() {
    PackedObjDB& mesh = storedMesh();
    if (mesh.flags & PackedObjDB::kHasTexCoords) return;
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        PackedVertex& vertex = mesh.vertex(i);
        Vector3 d = Vector3::normalized(Vector3(vertex.x, vertex.y, vertex.z));
        Vector3 h = Vector3::normalized(Vector3(d.x, 0, d.z));
        double c = h.dot(Vector3(0, 0, 1));
        // Rounding can push the dot product just past 1, where acos gives NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        double g = std::acos(c) / kPi;
        if (g > 1) g = 1;
        // Direction +z gives u 0.5, +x gives c = 0, g = 0.5 and u 0.75, and -x gives u 0.25. v
        // runs from 0 at the bottom to 1 at the top.
        vertex.u = static_cast<float>(d.x > 0 ? 0.5 + g / 2 : 0.5 - g / 2);
        vertex.v = static_cast<float>(1 - (1 - d.y) * 0.5);
    }
    mesh.flags |= PackedObjDB::kHasTexCoords;
    touchStoredMesh();
}

void ObjectP::swapStoredTexCoords(DynArray<UV>* saved, bool save) {
    PackedObjDB& mesh = storedMesh();
    const int n = mesh.vertexCount();
    if (save) {
        // On this return saved isn't filled. If it came in empty and the mesh has vertices, the
        // restoring call finds no matching count either and changes nothing.
        if (storedTexCoords_.count() == 0 || storedTexCoords_.count() != n) return;
        if (saved) {
            saved->setCount(n);
            for (int i = 0; i < n; ++i) (*saved)[i] = UV{mesh.vertex(i).u, mesh.vertex(i).v};
        }
        for (int i = 0; i < n; ++i) mesh.vertex(i).u = storedTexCoords_[i].u, mesh.vertex(i).v = storedTexCoords_[i].v;
        return;
    }
    if (saved && saved->count() == n) {
        for (int i = 0; i < n; ++i) mesh.vertex(i).u = (*saved)[i].u, mesh.vertex(i).v = (*saved)[i].v;
    } else if (storedTexCoords_.count() == n) {
        for (int i = 0; i < n; ++i) mesh.vertex(i).u = storedTexCoords_[i].u, mesh.vertex(i).v = storedTexCoords_[i].v;
    }
}
