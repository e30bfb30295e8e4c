// A triangle of the cloth's surface for "Accurate" self-collision, with the border edges and grid corners it
// holds, which get proximity tests of their own.
#pragma once

#include <cstdint>

#include "effects/ovParticle.h"
#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"

struct CollisionTriangle {
    // Bits of edgeFlags: edge i0-i1, i1-i2, i2-i0 lies on the border of the grid.
    static constexpr int32_t kEdge01 = 1;
    static constexpr int32_t kEdge12 = 2;
    static constexpr int32_t kEdge20 = 4;
    // Bits of cornerFlags: i0, i1, i2 is a corner of the grid.
    static constexpr int32_t kCorner0 = 1;
    static constexpr int32_t kCorner1 = 2;
    static constexpr int32_t kCorner2 = 4;

    int32_t i0 = 0;
    int32_t i1 = 0;
    int32_t i2 = 0;
    Bounds3 box;
    int32_t edgeFlags = 0;
    int32_t cornerFlags = 0;

    bool hasVertex(int32_t index) const { return index == i0 || index == i1 || index == i2; }

    // The box of the triangle thickened by the radius along each vertex's normal, at the step's start.
    void refreshBox(const DynArray<ovParticle>& particles, double radius);

    // Pushes particle a out of the triangle's corners, border edges and thickened faces; true when it moved.
    bool pointAgainstTriangle(DynArray<ovParticle>& particles, int32_t a, double radius, double radiusSquared) const;
};
