// ObjectDynPort: the object's final mesh: a copy of the subclass's built mesh with the object's warps applied.
#include "scene/ObjectDynPort.h"

#include "scene/MemberRegistry.h"
#include "scene/ObjectSettings.h"

#include <memory>

bool Object::ObjectDynPort::compute(Settings* settings) {
    auto* source = static_cast<PackedObjDB*>(input_.evaluateUpstream());
    if (source == nullptr) return false;
    auto* dyn = static_cast<ObjectDynSettings*>(settings);
    if (dyn && dyn->keepOnEmpty && source->vertexCount() == 0 && mesh_->vertexCount() > 0) {
        source->assign(*mesh_); // the upstream mesh takes back the last good one
    } else {
        mesh_->assign(*source);
    }
    if (dyn && dyn->warps.count() > 0) {
        auto* object = static_cast<Object*>(owner());
        Matrix4 world = object->worldMatrix();
        Matrix4 local = object->transform().matrix();
        Vector3 centre = object->transform().pivot() + object->transform().translate();
        DynArray<Matrix4> perVertex;
        if (WarpDeformer deform = MemberRegistry::warpDeformer()) {
            for (int i = 0; i < dyn->warps.count(); ++i) {
                deform(dyn->warps[i], *mesh_, *source, perVertex, dyn->warpSpace, world, local, &centre);
            }
        }
        mesh_->smoothNormals(Object::defaultHardShadingAngle());
    }
    return true;
}
