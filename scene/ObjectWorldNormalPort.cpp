// ObjectWorldNormalPort: the final mesh's normals in world space.
#include "scene/ObjectWorldNormalPort.h"

#include "geometry/PackedObjDB.h"
#include "scene/ObjectSettings.h"

// Turns the upstream mesh's normals into world space for this port's value. The compute fails
// without a mesh or settings, before the earlier normals are touched.
bool Object::WorldNormalPort::compute(Settings* settings) {
    auto* mesh = static_cast<PackedObjDB*>(input_.evaluateUpstream());
    if (mesh == nullptr || settings == nullptr) return false;
    Matrix4 inverse;
    Matrix4::inverse(inverse, static_cast<WorldCoordinateSettings*>(settings)->worldMatrix);
    const double(*I)[4] = inverse.m;
    int n = mesh->normalCount();
    normals_.setCount(n);
    for (int i = 0; i < n; ++i) {
        const PackedVertex& v = mesh->vertex(i);
        // Reading the inverse by rows applies its transpose, which keeps normals perpendicular
        // under uneven scale. With x scaled by 2, (0.6, 0.8, 0) becomes (0.3, 0.8, 0).
        double x = I[0][0] * v.nx + I[0][1] * v.ny + I[0][2] * v.nz;
        double y = I[1][0] * v.nx + I[1][1] * v.ny + I[1][2] * v.nz;
        double z = I[2][0] * v.nx + I[2][1] * v.ny + I[2][2] * v.nz;
        normals_[i] = Float3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    return true;
}
