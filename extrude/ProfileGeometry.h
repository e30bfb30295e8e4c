#pragma once

#include "geometry/Shape2DB.h"

// The flattened form of an outline: loops of positions, 2D normals and texture coordinates, one or more loops
// per shape in shape order, each loop's material the index of its shape plus 1. Positions that follow the
// loops and belong to none are the corners of the outline's box when a flattening asked for them.
class ProfileGeometry : public Shape2DB {
public:
    ~ProfileGeometry() override = default;
};
