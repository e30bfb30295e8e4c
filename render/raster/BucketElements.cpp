// The shading of every triangle of a rasterized bucket, readied in the bucket's triangle order.
#include "render/raster/BucketElements.h"

#include "geometry/PackedObjDB.h"
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <algorithm>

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

// The element of triangle n of the bucket.
void prepareElement(const RasterScene& scene, const RasterBucket& bucket, int n, const ShadeSample& prototype,
                    const MaterialX* fallback, RasterElement& element) {
    const TriangleInfo& info = bucket.triangleInfo(n);
    SceneX* members = scene.scene();
    element.sample = &prototype;
    element.record = ElementRecord{};
    element.fallback = fallback;
    Object* object = members ? members->objectAt(static_cast<int>(info.objectIndex)) : nullptr;
    const PackedObjDB* mesh = scene.objectMesh(info.objectIndex);
    if (object == nullptr || mesh == nullptr || info.polygon < 0 || info.polygon >= mesh->polygons.count()) {
        element.record.object = object;
        return;
    }
    const bool backSide = (info.flags & kTriangleFacing) == 0;
    MaterialStack* stack = stackForSide(object, mesh->polygons[info.polygon], backSide);
    element.record.materialStack = stack;
    fillElementRecord(object, *mesh, scene.objectWorld(info.objectIndex), scene.objectWorldInverse(info.objectIndex),
                      info.polygon, info.fan, backSide, collectRenderNeeds(stack), element.record);
}

// Every object of the bucket belongs to the one scene: its default material is looked up once, at the first
// triangle with an object, and taken by that triangle and all after it.
const MaterialX* bucketFallback(const RasterScene& scene, const RasterBucket& bucket, SceneX* fallbackScene,
                                int& first) {
    SceneX* members = scene.scene();
    const int count = bucket.triangleCount();
    for (first = 0; members != nullptr && first < count; ++first)
        if (Object* object = members->objectAt(static_cast<int>(bucket.triangleInfo(first).objectIndex)))
            return defaultMaterialOf(object, fallbackScene);
    first = count;
    return nullptr;
}

} // namespace

void BucketElements::start(const RasterScene& scene, const RasterBucket& bucket, const ShadeSample& prototype,
                           SceneX* fallbackScene) {
    scene_ = &scene;
    bucket_ = &bucket;
    prototype_ = &prototype;
    fallback_ = bucketFallback(scene, bucket, fallbackScene, firstWithFallback_);
    const int count = bucket.triangleCount();
    slots_.setCount(count);
    std::fill(slots_.data(), slots_.data() + count, kNotReady);
    ready_.setCount(0);
}

RasterElement* BucketElements::elementAt(int index) {
    if (bucket_ == nullptr || index < 0 || index >= slots_.count()) return nullptr;
    int32_t& slot = slots_[index];
    if (slot == kNotReady) {
        slot = ready_.count();
        ready_.setCount(slot + 1);
        prepareElement(*scene_, *bucket_, index, *prototype_, index < firstWithFallback_ ? nullptr : fallback_,
                       ready_[slot]);
    }
    return &ready_[slot];
}
