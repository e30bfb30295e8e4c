// The shading of every triangle of a rasterized bucket, readied in the bucket's triangle order.
#include "render/raster/BucketElements.h"

#include "geometry/PackedObjDB.h"
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

namespace {

// The polygon's stack for the side seen: a back face of a two-sided object takes its back list (the front list
// when it has none) and its back material index.
MaterialStack* stackForSide(Object* object, const PackedPolygon& polygon, bool backSide) {
    const bool back = backSide && object->hasObjectFlag(kObjectTwoSided);
    DynArray<MaterialStack>* list = &object->materialStacks(!back);
    if (back && list->count() == 0) list = &object->materialStacks(true);
    const int index = back ? polygon.altMaterial : polygon.material;
    return index >= 0 && index < list->count() ? &(*list)[index] : nullptr;
}

} // namespace

void prepareBucketElements(const RasterScene& scene, const RasterBucket& bucket, const ShadeSample& prototype,
                           DynArray<RasterElement>& elements, SceneX* fallbackScene) {
    const int count = bucket.triangleCount();
    elements.setCount(count);
    SceneX* members = scene.scene();
    const MaterialX* fallback = nullptr;
    bool fallbackFound = false;
    for (int n = 0; n < count; ++n) {
        const TriangleInfo& info = bucket.triangleInfo(n);
        RasterElement& element = elements[n];
        element.sample = &prototype;
        element.record = ElementRecord{};
        Object* object = members ? members->objectAt(static_cast<int>(info.objectIndex)) : nullptr;
        if (!fallbackFound && object) {
            // Every object of the bucket belongs to the one scene: its default material is looked up once.
            fallback = defaultMaterialOf(object, fallbackScene);
            fallbackFound = true;
        }
        element.fallback = fallback;
        const PackedObjDB* mesh = scene.objectMesh(info.objectIndex);
        if (object == nullptr || mesh == nullptr || info.polygon < 0 || info.polygon >= mesh->polygons.count()) {
            element.record.object = object;
            continue;
        }
        const bool backSide = (info.flags & kTriangleFacing) == 0;
        MaterialStack* stack = stackForSide(object, mesh->polygons[info.polygon], backSide);
        element.record.materialStack = stack;
        fillElementRecord(object, *mesh, scene.objectWorld(info.objectIndex),
                          scene.objectWorldInverse(info.objectIndex), info.polygon, info.fan, backSide,
                          collectRenderNeeds(stack), element.record);
    }
}
