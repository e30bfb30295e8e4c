#pragma once

#include "foundation/Point2D.h"

// Intersects the closed segments a-b and c-d. Parallel segments that are not both off the common line report
// the end of c-d with the smaller x (c on a tie).
bool intersectSegments2D(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, Point2D* out);
