// The flag cluster's members: the primitives of poles and caps, and laying out the cloth surface, poles and caps
// round the flag by its lock edge.
#include <cmath>
#include <cstdio>

#include "effects/FlagCluster.h"
#include "effects/FlagClusterLayout.h"
#include "effects/FlagUnit.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

using U = FlagUnit;

// The poles in member order: the lock edges that have them, where they stand and whether they lie across.
struct PolePlace {
    int32_t edges[3];
    int sideX, sideY; // -1, 0 or 1: the side of the flag the pole stands on
    bool across;      // turned 90 degrees about z, holding a top or bottom edge
};
constexpr PolePlace kPoles[FlagCluster::kPoleCount] = {
    {{U::kLockLeft, U::kLockLeftRight, U::kLockAll}, -1, 0, false},
    {{U::kLockRight, U::kLockLeftRight, U::kLockAll}, 1, 0, false},
    {{U::kLockTop, U::kLockTopBottom, U::kLockAll}, 0, 1, true},
    {{U::kLockBottom, U::kLockTopBottom, U::kLockAll}, 0, -1, true},
};

// One row of the cap table: for these lock edges the cap takes the top or bottom style and stands at
// (x, y) = (ax * (W/2 + r) + bx * L/2, ay * (H/2 + r) + by * L/2).
struct CapPlace {
    int cap; // 1..4
    int32_t edges[2];
    bool top;
    int ax, bx, ay, by;
};
constexpr CapPlace kCaps[] = {
    {1, {U::kLockLeft, U::kLockLeftRight}, true, -1, 0, 0, 1},
    {1, {U::kLockTop, U::kLockTopBottom}, true, 0, -1, 1, 0},
    {1, {U::kLockAll, U::kLockAll}, true, -1, 0, 1, 0},
    {2, {U::kLockRight, U::kLockLeftRight}, true, 1, 0, 0, 1},
    {2, {U::kLockTop, U::kLockTopBottom}, false, 0, 1, 1, 0},
    {2, {U::kLockAll, U::kLockAll}, true, 1, 0, 1, 0},
    {3, {U::kLockLeft, U::kLockLeftRight}, false, -1, 0, 0, -1},
    {3, {U::kLockBottom, U::kLockTopBottom}, true, 0, -1, -1, 0},
    {3, {U::kLockAll, U::kLockAll}, true, -1, 0, -1, 0},
    {4, {U::kLockRight, U::kLockLeftRight}, false, 1, 0, 0, -1},
    {4, {U::kLockBottom, U::kLockTopBottom}, false, 0, 1, -1, 0},
    {4, {U::kLockAll, U::kLockAll}, true, 1, 0, -1, 0},
};

template <int N>
bool holds(const int32_t (&edges)[N], int32_t lockEdge) {
    for (int32_t edge : edges)
        if (edge == lockEdge) return true;
    return false;
}

// The cloth surface splits its cells as the cloth does; the fold test decides per frame, which a fixed mesh
// cannot follow, so it takes the main diagonal, as does the old second spelling of it.
int planeSplitOf(int32_t meshType) {
    constexpr int kPlaneMainDiagonal = 1, kPlaneOtherDiagonal = 2, kPlaneCheckerboard = 5;
    switch (meshType) {
    case U::kMeshOtherDiagonal: return kPlaneOtherDiagonal;
    case U::kMeshCheckerboard: return kPlaneCheckerboard;
    default: return kPlaneMainDiagonal;
    }
}

void placeAt(Object* member, const Vector3& position, const Vector3& rotation) {
    Transform placed;
    placed.setTranslate(position);
    placed.setRotate(rotation);
    member->transform() = placed;
}

} // namespace

Object* createFlagPole(int32_t type, SceneX* scene, const char* name, double r, double L) {
    ObjectP* pole = nullptr;
    switch (type) {
    case U::kPoleCylinder: pole = ObjectP::createCylinderObject(scene, name, r, L); break;
    case U::kPolePlane: pole = ObjectP::createPlaneObject(scene, name, 2 * r, L, 0); break;
    case U::kPoleCube: pole = ObjectP::createCubeObject(scene, name, 2 * r, L, 2 * r); break;
    default: return nullptr;
    }
    pole->pushSettings();
    return pole;
}

Object* createFlagCap(int32_t style, SceneX* scene, const char* name, double s) {
    ObjectP* cap = nullptr;
    switch (style) {
    case U::kCapBall: cap = ObjectP::createSphereObject(scene, name, s); break;
    case U::kCapCube: cap = ObjectP::createCubeObject(scene, name, 2 * s, 2 * s, 2 * s); break;
    default: return nullptr;
    }
    cap->pushSettings();
    return cap;
}

FlagClusterLayout FlagClusterLayout::of(const FlagUnit& unit) {
    FlagClusterLayout layout;
    layout.W = std::trunc(unit.Width);
    layout.H = std::trunc(unit.Height);
    layout.r = unit.FlagpoleRadius;
    layout.L = unit.FlagpoleLength;
    const double t = unit.pivotOffset.y;
    const double besideX = layout.W / 2 + layout.r, besideY = layout.H / 2 + layout.r;
    switch (unit.LockEdge) {
    case U::kLockLeft: layout.offset = Vector3(besideX, t, 0); break;
    case U::kLockRight: layout.offset = Vector3(-besideX, t, 0); break;
    case U::kLockTop: layout.offset = Vector3(t, -besideY, 0); break;
    case U::kLockBottom: layout.offset = Vector3(t, besideY, 0); break;
    case U::kLockLeftRight: layout.offset = Vector3(0, t, 0); break;
    case U::kLockTopBottom: layout.offset = Vector3(t, 0, 0); break;
    default: layout.offset = Vector3(); break;
    }
    return layout;
}

void FlagCluster::ensureClothSurface(const FlagClusterLayout& layout, int32_t columns, int32_t rows) {
    Object* surface = flagObject();
    if (surface == nullptr) {
        char memberName[512];
        std::snprintf(memberName, sizeof memberName, "%s|Flag", name());
        ObjectP* plane =
            ObjectP::createPlaneObject(scene(), memberName, layout.W, layout.H, planeSplitOf(unit_->MeshType));
        plane->setGridOverrides(columns - 1, rows - 1);
        plane->pushSettings();
        surface = plane;
    }
    placeAt(surface, layout.offset, Vector3());
}

void FlagCluster::ensurePoles(const FlagClusterLayout& layout) {
    const bool all = unit_->LockEdge == U::kLockAll;
    for (int i = 0; i < kPoleCount; ++i) {
        const PolePlace& place = kPoles[i];
        if (!holds(place.edges, unit_->LockEdge)) continue;
        Object* pole = poleObject(i + 1);
        if (pole == nullptr) {
            char memberName[512];
            std::snprintf(memberName, sizeof memberName, "%s|Pole%d", name(), i + 1);
            const double length = all ? (place.across ? layout.W : layout.H) : layout.L;
            pole = createFlagPole(unit_->FlagpoleType, scene(), memberName, layout.r, length);
            if (pole == nullptr) continue;
        }
        const Vector3 at(place.sideX * (layout.W / 2 + layout.r), place.sideY * (layout.H / 2 + layout.r), 0);
        placeAt(pole, at + layout.offset, Vector3(0, 0, place.across ? 90 : 0));
    }
}

void FlagCluster::ensureCaps(const FlagClusterLayout& layout) {
    for (const CapPlace& place : kCaps) {
        if (!holds(place.edges, unit_->LockEdge)) continue;
        const int32_t style = place.top ? unit_->FlagpoleTopCapStyle : unit_->FlagpoleBottomCapStyle;
        const double scale = place.top ? unit_->FlagpoleTopCapScale : unit_->FlagpoleBottomCapScale;
        if (style == U::kCapNone) continue;
        Object* cap = capObject(place.cap);
        if (cap == nullptr) {
            char memberName[512];
            std::snprintf(memberName, sizeof memberName, "%s|Cap%d", name(), place.cap);
            cap = createFlagCap(style, scene(), memberName, layout.r * scale);
            if (cap == nullptr) continue;
        }
        const Vector3 at(place.ax * (layout.W / 2 + layout.r) + place.bx * layout.L / 2,
                         place.ay * (layout.H / 2 + layout.r) + place.by * layout.L / 2, 0);
        placeAt(cap, at + layout.offset, Vector3());
    }
}
