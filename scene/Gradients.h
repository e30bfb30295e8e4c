#pragma once

#include "foundation/DynArray.h"
#include "geometry/PackedVertex.h"

// The surface directions in which a mesh's texture coordinates grow: one u and one v gradient per texture
// coordinate (per packed vertex), normalised.
struct Gradients {
    DynArray<Float3> u;
    DynArray<Float3> v;
};
