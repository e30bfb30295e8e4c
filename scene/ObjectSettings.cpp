// ObjectSettings: what a drawer asks of the display geometry: the processing bits and what they need.
#include "scene/ObjectSettings.h"

// Tells whether a settings record asks for something other than the record it is compared with.
// Each record compares what its result depends on: the display geometry looks at light and view
// only for the processing bits that use them, and the warps are compared one by one in order.
bool Object::DisplayGeometrySettings::differsFrom(const Settings& base) const {
    const auto& other = static_cast<const DisplayGeometrySettings&>(base);
    if (flags & kForce) return true;
    if (flags != other.flags) return true;
    bool viewTurned = Matrix4::rotationDistance(viewMatrix, other.viewMatrix) != 0.0;
    if ((flags & kCartoon) && (Vector3::differs(lightDirection, other.lightDirection) || viewTurned)) return true;
    // Depth order depends on the eye's position as well as on the view's rotation, so moving the
    // eye without turning counts here.
    if ((flags & kDepthOrder) && (viewTurned || Vector3::differs(eyePoint, other.eyePoint))) return true;
    return false;
}

bool Object::WorldCoordinateSettings::differsFrom(const Settings& base) const {
    const auto& other = static_cast<const WorldCoordinateSettings&>(base);
    if (hardShadingAngle != other.hardShadingAngle) return true;
    return !worldMatrix.equals(other.worldMatrix);
}

bool Object::ObjectDynSettings::differsFrom(const Settings& base) const {
    const auto& other = static_cast<const ObjectDynSettings&>(base);
    if (warps.count() != other.warps.count()) return true;
    // Both counts are zero here, so there is nothing for the warp space to act on. The equal
    // counts also keep the index into other.warps valid below.
    if (warps.count() == 0) return false;
    if (!warpSpace.equals(other.warpSpace)) return true;
    for (int i = 0; i < warps.count(); ++i) {
        if (!warps[i].equals(other.warps[i])) return true;
    }
    return false;
}
