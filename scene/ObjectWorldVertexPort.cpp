// ObjectWorldVertexPort: the final mesh's positions carried into world space by the settings' world matrix.
#include "scene/ObjectWorldVertexPort.h"

#include "geometry/PackedObjDB.h"
#include "scene/ObjectSettings.h"

// Carries the upstream mesh's positions into world space, one point per position in the same
// order. Without a mesh or settings it fails and leaves the earlier points as they were.
bool Object::WorldVertexPort::compute(Settings* settings) {
    auto* mesh = static_cast<PackedObjDB*>(input_.evaluateUpstream());
    if (mesh == nullptr || settings == nullptr) return false;
    const Matrix4& m = static_cast<WorldCoordinateSettings*>(settings)->worldMatrix;
    int n = mesh->positionCount();
    points_.setCount(n);
    for (int i = 0; i < n; ++i) {
        const PackedVertex& v = mesh->vertex(i);
        Vector3 p;
        // The transform runs in doubles, and only its result is narrowed to float.
        Matrix4::transformPoint(p, m, Vector3(v.x, v.y, v.z));
        points_[i] = Float3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    }
    return true;
}
