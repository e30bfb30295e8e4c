#pragma once

#include "foundation/Transform.h"

// One warp applied to an object, copied by value with its settings and both transforms. The effects define what
// each kind does (see WarpDeformer); kind 1, or an amount of 0, leaves a mesh alone.
struct WarpInstance {
    int kind = 1;
    double amount = 0.0;
    Transform placement;
    Transform gizmo;

    // Non-zero when the two instances are equal.
    int equals(const WarpInstance& other) const {
        return kind == other.kind && amount == other.amount && placement.equals(other.placement) &&
               gizmo.equals(other.gizmo);
    }
};
