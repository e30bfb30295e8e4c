#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

class PolyShape2;

// The loops of a shape as plain point lists, each in loop order without a repeated closing point.
class LoopList : public DynArray<DynArray<Point2D>> {
public:
    LoopList() = default;
    explicit LoopList(const PolyShape2& shape) { setFromShape(shape); }

    // 0, or -1 when a walk meets a deleted vertex (the loops completed before it remain).
    int setFromShape(const PolyShape2& shape);
    // Drops points within d of the last one kept; keepCorners repeats a kept point that ends a long edge.
    void removeClosePoints(double d, bool keepCorners);
};
