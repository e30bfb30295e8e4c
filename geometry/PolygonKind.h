#pragma once

#include <cstdint>

// What a polygon or loop of the geometry interfaces is.
enum PolygonKind : int32_t {
    kPolygonFace = 0,
    kPolygonLine = 1,   // an open polyline
    kPolygonPoints = 2, // a point set
    kPolygonOther = 3,  // loops only; the shape database's loop queries refuse it
};
