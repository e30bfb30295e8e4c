#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

#include <cstdint>

// A bevel moves each point of a contour along its mitre. Where a feature is narrower than the bevel (a serif
// meeting a stem, a small counter, a tight inner corner) the moved points overrun each other and the walls
// fold. The limit shortens the reach of those points, and only those, until every ring between the contour
// and the full reach keeps its edges running the contour's way and crosses neither itself nor the rings of the
// outline's other contours.
namespace ringlimit {

// One contour closed explicitly (its last point repeats the first), the reach of each of its points (where the
// bevel's widest ring puts it, less the point) and, filled in, the share of its reach each point keeps.
struct Reach {
    const DynArray<Point2D>* contour;
    const DynArray<Point2D>* reach;
    DynArray<double>* share; // one per contour point, the closing entry the first's; 1 where not limited
};

// Limits the reaches as the namespace says, over all contours of one outline at once; answers whether any was.
bool limitReaches(DynArray<Reach>& contours);

// Whether the rings of the full reaches fold or cross anywhere, and on which contours (one flag per contour).
bool findFolds(DynArray<Reach>& contours, DynArray<uint8_t>& folded);

} // namespace ringlimit
