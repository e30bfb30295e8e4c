// Fitting a new warp to the objects of its track.

#include "effects/WarpFitting.h"

#include <algorithm>

#include "effects/WarpTrackObjects.h"
#include "foundation/Bounds3.h"
#include "scene/Object.h"
#include "scene/WarpInstance.h"

namespace {

// The spherify size a fit gives: the layer the object spans across the axis.
struct SphereSize {
    // Full extents, not halves, unlike the limits given to the other styles.
    double width, height;
};

// The extent along which a style works, for its axis; 0 for a style that is not fitted by extent.
double measureOf(int style, int axis, double ex, double ey, double ez) {
    // Axes 1 to 3 become columns 0 to 2; the caller clamps the axis first, which keeps the index
    // inside the tables.
    const int column = axis - 1;
    switch (style) {
    case kWarpTwistFromCenter:
    case kWarpTwistOneSide:
    case kWarpBulge:
    case kWarpFlatten:
    case kWarpTaper: {
        const double m[] = {ex, ey, ez};
        return m[column];
    }
    case kWarpHump: {
        // Follows the distance the hump itself tests: y for axis X, x for axis Y, and the distance
        // from the centre for axis Z.
        const double m[] = {ey, ex, std::max(ex, ey)};
        return m[column];
    }
    case kWarpLinearWave: {
        const double m[] = {ex, ey, std::max(ex, ey)};
        return m[column];
    }
    case kWarpRadialWave: {
        const double m[] = {std::max(ey, ez), std::max(ex, ez), std::max(ex, ey)};
        return m[column];
    }
    case kWarpBendFromCenter:
    case kWarpBendOneSide:
    case kWarpFoldFromCenter:
    case kWarpFoldOneSide:
    case kWarpSpherify800x600:
    case kWarpAdventure: {
        // The bend and fold coordinate is y for axis X and x for the other two, hence ey, ex, ex.
        const double m[] = {ey, ex, ex};
        return m[column];
    }
    default: return 0.0;
    }
}

SphereSize sphereSizeOf(int axis, double ex, double ey, double ez) {
    if (axis == kWarpAxisX) return {ey, ex};
    if (axis == kWarpAxisY) return {ex, ey};
    return {ex, ez};
}

Bounds3 boundsOf(Object& object, const WarpInstance& warp, int variant) {
    // Every setting other than local takes world bounds, including the one that defers to the
    // unit.
    if (warp.globLoc != kWarpSpaceLocal) return object.worldHierarchyBounds(variant, false);
    const Matrix4 own = object.transform().matrix();
    return object.hierarchyBounds(variant, false, warp.hasTargetMatrix ? &warp.inverseTargetMatrix : &own);
}

} // namespace

void fitWarpToTrack(WarpInstance& warp, WarpTrackObjects& track) {
    DynArray<Object*> objects;
    track.collectObjects(objects);
    for (int i = 0; i < objects.count(); ++i) {
        if (objects[i] == nullptr) continue;
        objects[i]->clearWarps();
        objects[i]->applyWarpChange();
    }
    // Looked up after the loop, so the collected objects have already lost their warps even when
    // this returns early.
    Object* object = track.nodeObject();
    if (object == nullptr) return;
    const Bounds3 box = boundsOf(*object, warp, track.boundsVariant());
    const double ex = box.xmax - box.xmin, ey = box.ymax - box.ymin, ez = box.zmax - box.zmin;
    // Written as a negated test so that NaN extents also leave here. An inverted box, say xmin 1
    // and xmax -1, gives ex = -2 and is rejected, while a flat layer with ez = 0 passes.
    if (!(ex >= 0 && ey >= 0 && ez >= 0)) return; // nothing visible to measure
    // Only this copy is clamped; the warp keeps its own axis value.
    const int axis = std::clamp(warp.axis, static_cast<int>(kWarpAxisX), static_cast<int>(kWarpAxisZ));
    if (warp.style == kWarpSpherify || warp.style == kWarpSpherifyCustom) {
        const SphereSize size = sphereSizeOf(axis, ex, ey, ez);
        warp.limits = 50.0;
        warp.amount = 100.0;
        warp.spherifyCustomWidth = size.width;
        warp.spherifyCustomHeight = size.height;
    } else if (warp.style > kWarpNone && warp.style <= kWarpAdventure) {
        if (warp.style == kWarpAdventure) warp.amount = 25.0;
        // Halved because limits reach to both sides of the centre: a taper about X on an object
        // from x = -100 to 300 has ex = 400 and gets limits of 200.
        warp.limits = measureOf(warp.style, axis, ex, ey, ez) / 2;
    }
    warp.smoothing = 0.0;
    warp.center = Vector3();
    warp.direction = 0.0;
    warp.rotation = 0.0;
}
