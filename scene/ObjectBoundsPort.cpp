// ObjectBoundsPort: the box of the object's final mesh: a mesh without positions gives the zero box at the origin.
#include "scene/ObjectBoundsPort.h"

#include "geometry/PackedObjDB.h"

bool Object::BoundsPort::compute(Settings*) {
    box_ = Bounds3();
    auto* mesh = static_cast<PackedObjDB*>(input_.evaluateUpstream());
    if (mesh == nullptr) return false;
    int n = mesh->positionCount();
    if (n == 0) {
        box_ = Bounds3{0, 0, 0, 0, 0, 0};
        return true;
    }
    for (int i = n - 1; i >= 0; --i) {
        const PackedVertex& v = mesh->vertex(i);
        box_.extendByPoint(Vector3(v.x, v.y, v.z));
    }
    return true;
}
