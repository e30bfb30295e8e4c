// ObjectPPorts: the generated mesh of a primitive (the primitive mesh generator is its compute).
#include "scene/ObjectPPorts.h"

#include "scene/ObjectPSettings.h"
#include "scene/PrimitiveMeshGenerator.h"

// Computes what the ports of an ObjectP hand on. The primitive port clears its mesh and generates
// it anew, the custom port reworks its stored mesh in place, and the interpolation port only
// gathers pointers from its four inputs. Both mesh computes apply the material mapping before
// smoothing normals, then clear the materials change bit.
bool ObjectP::PrimitivePort::compute(Settings* settings) {
    auto* object = static_cast<ObjectP*>(owner());
    mesh_.clear();
    mesh_.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    auto* primitive = static_cast<PrimitiveSettings*>(settings);
    PrimitiveSettings defaults;
    PrimitiveMeshGenerator::build(primitive ? *primitive : defaults, mesh_);
    object->applyMaterialMapping(mesh_);
    // Without settings the default primitive is built and -1 skips the smoothing; an angle of 0
    // still smooths.
    double angle = primitive ? primitive->hardShadingAngle : -1.0;
    if (angle >= 0) mesh_.smoothNormals(angle);
    object->clearChangeBits(kObjectChangedMaterials);
    // differsFrom reports a difference as long as this flag is set on either record, so it is
    // dropped once the mesh is built.
    if (primitive) primitive->forceRebuild = 0;
    return true;
}

bool ObjectP::CustomGeometryPort::compute(Settings* settings) {
    auto* object = static_cast<ObjectP*>(owner());
    mesh_.flags = PackedObjDB::kHasTexCoords | PackedObjDB::kHasNormals;
    const DynArray<UV>& stored = object->storedTexCoords();
    // Stored coordinates are used only when there is exactly one per vertex; otherwise the mesh
    // keeps its own u and v.
    if (stored.count() > 0 && stored.count() == mesh_.vertexCount()) {
        for (int i = 0; i < stored.count(); ++i) {
            mesh_.vertex(i).u = stored[i].u;
            mesh_.vertex(i).v = stored[i].v;
        }
    }
    object->applyMaterialMapping(mesh_);
    auto* custom = static_cast<CustomGeometrySettings*>(settings);
    if (custom && custom->hardShadingAngle >= 0) mesh_.smoothNormals(custom->hardShadingAngle);
    object->clearChangeBits(kObjectChangedMaterials);
    return true;
}

// All four inputs are evaluated before the check, so value_ is overwritten even when one is null
// and the compute fails.
bool ObjectP::ElementInterpPort::compute(Settings*) {
    value_.object = static_cast<Object*>(owner());
    value_.mesh = static_cast<PackedObjDB*>(geometry_.evaluateUpstream());
    value_.worldVertices = worldVertices_.evaluateUpstream();
    value_.worldNormals = worldNormals_.evaluateUpstream();
    value_.gradients = gradients_.evaluateUpstream();
    return value_.mesh && value_.worldVertices && value_.worldNormals && value_.gradients;
}
