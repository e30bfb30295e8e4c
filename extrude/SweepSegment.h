#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point2D.h"

// One cross-section shape of a bevel profile, ready to be swept along a contour: its points in order (for a
// bevel as fractions of the depth, for a lathe x in percent of the contour's radius and y as height), the v
// texture coordinate of the ring made at each point, and the material slot of the band that starts there.
struct SweepSegment {
    DynArray<Point2D> points;
    DynArray<double> params;
    DynArray<int> materials;

    int count() const { return points.count(); }
    void clear() {
        points.setCount(0);
        params.setCount(0);
        materials.setCount(0);
    }
    void append(const Point2D& p, double param, int material) {
        points.append(p);
        params.append(param);
        materials.append(material);
    }
    // Closed when its ends meet (squared distance below 0.001).
    bool isClosed() const;
};
