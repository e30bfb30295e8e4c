// A thick screen-space line with round caps, as wireframe and hidden-line materials draw edges.
#include "render/raster/LineSegment.h"

#include <cmath>

// Describes a thick line by its start, unit direction, unit normal and length, so that both tests
// reduce to a point's distance along and across the line.
bool LineSegment::between(const Point2D& a, const Point2D& b, double width, LineSegment& out) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double length = std::sqrt(ex * ex + ey * ey);
    // Equal end points have no direction; out is left untouched.
    if (length == 0.0) return false;
    out.dx = ex / length;
    out.dy = ey / length;
    out.nx = -out.dy;
    out.ny = out.dx;
    out.ox = a.x;
    out.oy = a.y;
    out.length = length;
    out.halfWidth = width;
    return true;
}

bool LineSegment::contains(double x, double y) const {
    const double px = x - ox, py = y - oy;
    const double along = px * dx + py * dy;
    const double across = px * nx + py * ny;
    const double w = halfWidth;
    if (along < -w || along > length + w || across < -w || across > w) return false;
    if (along >= 0.0 && along <= length) return true;
    // Beyond an end the round cap decides. With length 10 and half width 2, a point 1 across has
    // room 3: at 11 along it is inside (1 <= 3), at 11.9 outside (3.61 > 3).
    const double room = w * w - across * across;
    return along * along <= room || (along - length) * (along - length) <= room;
}

// True only when all points lie beyond the same side of the line's box. False does not prove an
// overlap, and an empty list answers true.
bool LineSegment::excludesPolygon(const DynArray<Point2D>& points) const {
    bool allLeft = true, allRight = true, allBefore = true, allAfter = true;
    for (const Point2D& p : points) {
        const double px = p.x - ox, py = p.y - oy;
        const double along = px * dx + py * dy;
        const double across = px * nx + py * ny;
        allLeft = allLeft && across > halfWidth;
        allRight = allRight && across < -halfWidth;
        allAfter = allAfter && along > length + halfWidth;
        allBefore = allBefore && along < -halfWidth;
    }
    return allLeft || allRight || allAfter || allBefore;
}
