// The sector cut: a face reduced to the angular sector between two bearings around its centre.
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Bounds2.h"
#include "foundation/Vector2.h"
#include "geometry/PolyShape2.h"
#include "geometry/SectorAngles.h"
#include "geometry/SegmentIntersection2D.h"

namespace {
// In degrees: a vertex whose bearing differs from a boundary ray's by less than this counts as
// lying on it.
constexpr double kOnRay = 0.001;
// The ray is tested as a finite segment, so an outline farther than this from the centre yields no
// crossing.
constexpr double kRayLength = 10000.0;
constexpr double kDirectionDecides = 10.0;

// An edge just appended can lie past the end of marks, so the list is first filled up with zeros.
void markEdge(DynArray<uint8_t>& marks, int32_t edge) {
    while (marks.count() <= edge) marks.append(0);
    marks[edge] = 1;
}
} // namespace

// Splits the first edge of the loop, walking from loopStart, that the ray crosses, and inserts one
// vertex there. Later crossings stay unsplit, and without a crossing the loop is unchanged.
void PolyShape2::insertRayCrossing(double bearing, const Point2D& centre, DynArray<uint8_t>& marks, int32_t loopStart) {
    // The ray from the centre straight up, turned clockwise by the bearing.
    const double radians = bearing * kRadiansPerDegree;
    // Sine goes into x and cosine into y, so bearing 0 points along +y and 90 along +x.
    const Point2D far = centre + Point2D(std::sin(radians), std::cos(radians)) * kRayLength;
    int32_t e = loopStart;
    // The step limit ends the walk even if the links never lead back to loopStart.
    for (int32_t steps = 0; steps <= prec.count(); ++steps) {
        const int32_t next = prec[e].next;
        if (!isLive(e) || !isLive(next)) return;
        const Point2D p = vertexPoint(e), q = vertexPoint(next);
        const double length = Vector2::length(q - p);
        Point2D x;
        if (length >= 0.0001 && intersectSegments2D(p, q, centre, far, &x)) {
            const double fraction = Vector2::length(x - p) / length;
            // A crossing at an edge's end adds no vertex, which would nearly coincide with the
            // corner there.
            if (fraction > 0.001 && fraction < 0.999) {
                const int32_t vx = appendPointOnEdge(x, prec[e].vertexID, prec[next].vertexID, fraction);
                const int32_t added = appendEdge(vx, next);
                // Marked at once, or cutSector would later take the new edge for the start of an
                // unvisited loop.
                markEdge(marks, added);
                prec[e].next = added;
                return;
            }
        }
        e = next;
        if (e == loopStart) return;
    }
}

// Each pass takes one unmarked live loop, splits it at both boundary rays, drops what lies outside
// the sector and links the rest through the centre. It returns 0 once no unmarked live edge
// remains.
int PolyShape2::cutSector(double startBearing, double endBearing) {
    DynArray<uint8_t> marks;
    for (;;) {
        while (marks.count() < prec.count()) marks.append(0);
        int32_t start = -1;
        for (int32_t i = 0; i < prec.count() && start < 0; ++i)
            if (!marks[i] && isLive(i)) start = i;
        if (start < 0) return 0;
        DynArray<int32_t> loop;
        bool closed = collectLoop(start, loop, prec.count() + 1);
        for (int32_t k = 0; k < loop.count(); ++k) markEdge(marks, loop[k]);
        // Marking the start here guarantees progress even when the loop proves broken.
        markEdge(marks, start);
        if (!closed) continue; // a broken loop is left as it is

        Bounds2 box;
        // The box spans the points of the whole shape, not just this loop's.
        for (int32_t i = 0; i < points.count(); ++i) box.extendByPoint(points[i]);
        const Point2D centre((box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0);
        // Taken before normalizing, which would lose the sign and whole turns: 350 to 370 gives
        // 20.
        const double span = endBearing - startBearing;
        const double a = normalizeAngle(startBearing), b = normalizeAngle(endBearing);
        // Both crossings must exist before any vertex is dropped, since the edges they split may
        // end outside the sector.
        insertRayCrossing(a, centre, marks, start);
        insertRayCrossing(b, centre, marks, start);
        auto bearing = [&](int32_t edge) { return bearingFrom(vertexPoint(edge), centre); };

        // Which way the loop turns around the centre; a loop that never moves 10 degrees counts as growing.
        bool growing = true;
        const double first = bearing(start);
        for (int32_t e = prec[start].next; e != start; e = prec[e].next) {
            const double t = bearing(e);
            if (std::fabs(t - first) > kDirectionDecides) {
                // With the start at 40, a vertex at 45 is passed over and one at 55 makes this
                // true.
                growing = t > first;
                break;
            }
        }

        // Drop the vertices outside the sector, the start last.
        int32_t prev = start;
        for (int32_t e = prec[start].next; e != start;) {
            // Read before deleteEdge, so the walk doesn't depend on a deleted edge's link.
            const int32_t next = prec[e].next;
            if (!angleInSector(bearing(e), a, b, span)) {
                prec[prev].next = next;
                deleteEdge(e);
            } else {
                prev = e;
            }
            e = next;
        }
        if (!angleInSector(bearing(start), a, b, span)) {
            // No other vertex was kept, so the whole loop vanishes.
            if (prev == start) {
                deleteEdge(start);
                continue;
            }
            prec[prev].next = prec[start].next;
            deleteEdge(start);
            // The start must stay a surviving edge, because the walks below begin and end at it.
            start = prev;
        }

        // Of two neighbours on the same boundary ray, the second goes.
        auto onRay = [&](double t, double ray) { return std::fabs(t - ray) < kOnRay; };
        for (int32_t e = start, steps = 0; steps <= prec.count(); ++steps) {
            const int32_t next = prec[e].next;
            if (next == e) break;
            const double te = bearing(e), tn = bearing(next);
            if ((onRay(te, a) && onRay(tn, a)) || (onRay(te, b) && onRay(tn, b))) {
                prec[e].next = prec[next].next;
                deleteEdge(next);
                if (next == start) start = e;
                // e stays put to meet its new neighbour, so three vertices in a row on one ray
                // shrink to the first.
                continue;
            }
            e = next;
            if (e == start) break;
        }

        // Close the loop through the centre from the crossing on the ray where it leaves the sector.
        const double closing = ((endBearing >= startBearing) != growing) ? a : b;
        int32_t e = start;
        do {
            if (onRay(bearing(e), closing)) {
                const int32_t vc = points.append(centre);
                // When attributes are in use, their count is kept equal to that of the points.
                if (attributes.count() > 0) attributes.setCount(points.count());
                const int32_t added = appendEdge(vc, prec[e].next);
                markEdge(marks, added);
                prec[e].next = added;
                break;
            }
            e = prec[e].next;
        } while (e != start);
    }
}
