// ObjectPSettings: the parameters of a primitive port: what the generator builds.
#include "scene/ObjectPSettings.h"

// Decides whether two parameter records count as different. A primitive record differs when a
// rebuild is forced on either side or a field has changed, with doubles compared exactly. A custom
// geometry record with stored texture coordinates on either side differs even from an identical
// one.
bool ObjectP::PrimitiveSettings::differsFrom(const Settings& base) const {
    const auto& o = static_cast<const PrimitiveSettings&>(base);
    return forceRebuild || o.forceRebuild || !sameFieldsAs(o);
}

bool ObjectP::PrimitiveSettings::sameFieldsAs(const PrimitiveSettings& o) const {
    for (int i = 0; i < 6; ++i) {
        if (faceOn[i] != o.faceOn[i]) return false;
    }
    return primitiveType == o.primitiveType && primVal1 == o.primVal1 && primVal2 == o.primVal2 &&
           primVal3 == o.primVal3 && segments == o.segments && columnsOverride == o.columnsOverride &&
           rowsOverride == o.rowsOverride && flipV == o.flipV && meshType == o.meshType &&
           hardShadingAngle == o.hardShadingAngle && forceRebuild == o.forceRebuild;
}

bool ObjectP::CustomGeometrySettings::differsFrom(const Settings& base) const {
    const auto& o = static_cast<const CustomGeometrySettings&>(base);
    // Two records with angle 30 are equal only if neither has stored texture coordinates.
    if (hasStoredTexCoords || o.hasStoredTexCoords) return true;
    return hardShadingAngle != o.hardShadingAngle;
}
