// One sample shaded with the material of a stack item.
#include "shading/StackItemShading.h"

#include <algorithm>

#include "scene/MappingContext.h"
#include "scene/MaterialStackItem.h"
#include "shading/MaterialX.h"
#include "shading/ShadeSample.h"

namespace {

// The item's mapping values as the mapping reads them, with the sample's point, normal and precomputed corner.
MappingContext mappingOf(const MaterialStackItem& item, const ShadeSample& sample) {
    MappingContext c;
    c.point = sample.point;
    c.normal = sample.normal;
    // The precomputed corner enters as a texture coordinate with a third component of 0.
    c.texCoord = Vector3(sample.precomputedU, sample.precomputedV, 0.0);
    c.texCoordCopy = c.texCoord;
    c.applySpread = item.applySpread;
    c.applyWidth = item.applyWidth;
    c.applyHeight = item.applyHeight;
    // A zero width or height gets an inverse of 1 instead of a division by zero; a width of 4
    // gives 0.25.
    c.inverseWidth = item.applyWidth == 0.0 ? 1.0 : 1.0 / item.applyWidth;
    c.inverseHeight = item.applyHeight == 0.0 ? 1.0 : 1.0 / item.applyHeight;
    c.applyCenter = item.applyCenter;
    c.applyObjectMatrix = item.applyObjectMatrix;
    return c;
}

} // namespace

RGBAColor& shadeStackItem(const MaterialStackItem& item, RGBAColor& out, ShadeSample& sample,
                          const ShadeRequest& request, bool useSampleCoordinates) {
    // Cleared first, so each early return below hands back transparent black.
    out = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Null both when the item has no material and when it is of another class.
    const auto* material = dynamic_cast<const MaterialX*>(item.material());
    if (material == nullptr) return out;

    MaterialStackItem::Footprint f;
    if (useSampleCoordinates) {
        // Both corners coincide, giving a footprint of no extent.
        f.uMin = f.uMax = sample.precomputedU;
        f.vMin = f.vMax = sample.precomputedV;
    } else {
        item.computeTexCoords(mappingOf(item, sample), true, f);
    }
    if (!item.tileForShading(f)) return out;
    if (!useSampleCoordinates) {
        // Mapped corners can come out in descending order; 0.7 to 0.3 becomes 0.3 to 0.7.
        if (f.uMin > f.uMax) std::swap(f.uMin, f.uMax);
        if (f.vMin > f.vMax) std::swap(f.vMin, f.vMax);
    }
    // The material reads its footprint from the sample, so this precedes shade. The caller's
    // sample keeps these values afterwards.
    sample.uMin = f.uMin, sample.vMin = f.vMin, sample.uMax = f.uMax, sample.vMax = f.vMax;
    sample.pointSample = useSampleCoordinates;
    return material->shade(out, sample, request);
}
