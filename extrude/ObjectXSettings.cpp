// ObjectXSettings: what the face ports need to offset the flattened outline into the face.
#include "extrude/ObjectXSettings.h"

#include <cmath>

namespace {

// Exact comparison in which a NaN always differs.
bool differs(double a, double b) {
    return !(a == b);
}

bool tilesDiffer(const double (&a)[2], const double (&b)[2]) {
    return !(std::fabs(a[0] - b[0]) < 1e-6) || !(std::fabs(a[1] - b[1]) < 1e-6);
}

} // namespace

bool ObjectX::FaceSettings::differsFrom(const Settings& other) const {
    const auto& o = static_cast<const FaceSettings&>(other);
    return differs(hardShadingAngle, o.hardShadingAngle) || differs(flattenTolerance, o.flattenTolerance) ||
           differs(spikeAngle, o.spikeAngle) || differs(pullBackDistance, o.pullBackDistance) ||
           differs(frontFaceOffset, o.frontFaceOffset) || offsetRepairMode != o.offsetRepairMode ||
           trackMode != o.trackMode || trackSegments != o.trackSegments || reversed != o.reversed;
}

// The factors are not compared: no builder reads them. The depth is compared whenever a cap is built, since
// the back cap sits at the depth and the sides meet the front cap there too: a stale front cap after a depth
// change would leave a crack.
bool ObjectX::FrontBackGeometrySettings::differsFrom(const Settings& other) const {
    const auto& o = static_cast<const FrontBackGeometrySettings&>(other);
    if (reversed != o.reversed) return true;
    if ((parts & 3) != (o.parts & 3)) return true;
    if (parts & 3) {
        if (meshingOn != o.meshingOn || tilesDiffer(tileResolution, o.tileResolution)) return true;
        if (differs(depth, o.depth) || buildEndCaps != o.buildEndCaps) return true;
    }
    if ((parts & 1) && (frontMtlidx != o.frontMtlidx || differs(backEndCapParam, o.backEndCapParam))) return true;
    if ((parts & 2) && (backMtlidx != o.backMtlidx || differs(frontEndCapParam, o.frontEndCapParam))) return true;
    if (differs(buildAngleStart, o.buildAngleStart) || differs(buildAngleEnd, o.buildAngleEnd)) return true;
    return buildAxis != o.buildAxis;
}

bool ObjectX::GeometrySettings::differsFrom(const Settings& other) const {
    const auto& o = static_cast<const GeometrySettings&>(other);
    if (forceRebuild || o.forceRebuild) return true;
    return tilesDiffer(tileResolution, o.tileResolution) || differs(edgeMeshing, o.edgeMeshing) ||
           meshingOn != o.meshingOn || offsetRepairMode != o.offsetRepairMode ||
           differs(hardShadingAngle, o.hardShadingAngle) || parts != o.parts || preview2D != o.preview2D ||
           buildEndCaps != o.buildEndCaps || differs(depth, o.depth) || differs(perimXScale, o.perimXScale) ||
           differs(holeXScale, o.holeXScale) || mitreMethod != o.mitreMethod ||
           differs(flattenTolerance, o.flattenTolerance) || backEndCap != o.backEndCap ||
           differs(backEndCapSize, o.backEndCapSize) || differs(backEndCapParam, o.backEndCapParam) ||
           frontEndCap != o.frontEndCap || differs(frontEndCapSize, o.frontEndCapSize) ||
           differs(frontEndCapParam, o.frontEndCapParam) || reversed != o.reversed ||
           outlineClosed != o.outlineClosed || buildAxis != o.buildAxis ||
           differs(buildAngleStart, o.buildAngleStart) || differs(buildAngleEnd, o.buildAngleEnd) ||
           frontMtlidx != o.frontMtlidx || backMtlidx != o.backMtlidx;
}
