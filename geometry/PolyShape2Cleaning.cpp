// Clean-up of single loops: collinear vertices, welding, compaction and rescaling.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/AFile.h"
#include "foundation/Bounds2.h"
#include "geometry/IntervalSweep.h"
#include "geometry/PolyShape2.h"
#include "geometry/Ranges.h"
#include "geometry/ShapeVertexWelder.h"
#include "geometry/VertexSpacing.h"

int PolyShape2::removeCollinear(double tolerance) {
    // Most corners lie so far off the line of their neighbours that a cross product, with room for the rounding
    // of both measures among coordinates of this size, shows it without the line being set up: only the others
    // go to Line2D, whose distance decides. Short lines measure across the x axis and always go to Line2D.
    double largest = 0.0;
    for (const Point2D& p : points) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    const double clearly = tolerance + 1e-9 * (1.0 + largest);
    constexpr double kLongSquared = 2e-5; // twice Line2D's bound for a direction of its own
    // No edge or point is added here.
    const int32_t n = prec.count();
    IndexPair* const edges = prec.data();
    const Point2D* const at = points.data();
    const LiveTest live = liveTest();
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t q = 0; q < n; ++q) {
            if (!live(q)) continue;
            const int32_t r = edges[q].next;
            if (!live(r)) continue;
            const int32_t p = edges[r].next;
            if (!live(p)) continue;
            const Point2D& from = at[edges[q].vertexID];
            const Point2D& corner = at[edges[r].vertexID];
            const Point2D& to = at[edges[p].vertexID];
            const Point2D direction = to - from;
            const double length2 = direction.lengthSquared(), side = direction.cross(corner - from);
            if (length2 > kLongSquared && side * side > clearly * clearly * length2) continue;
            Line2D line(from, to);
            if (std::fabs(line.signedDistance(corner)) >= tolerance) continue;
            edges[q].next = edges[r].next;
            deleteEdge(r);
            if (edges[p].next == q) {
                deleteEdge(q);
                if (p != q) deleteEdge(p);
            }
            changed = true;
        }
    }
    return 0;
}

int PolyShape2::weldVertices(double tolerance, double limit) {
    dropEdgeIndexes();
    if (limit > 0.0) return 0;
    const int32_t n = prec.count();
    if (tolerance > 0.0) weldWithin(tolerance);
    // The welding above only renames vertices.
    IndexPair* const edges = prec.data();
    const LiveTest live = liveTest();
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t i = 0; i < n; ++i) {
            while (live(i)) {
                const int32_t next = edges[i].next;
                if (!live(next) || edges[next].vertexID != edges[i].vertexID) break;
                if (next == i) {
                    deleteEdge(i);
                } else {
                    edges[i].next = edges[next].next;
                    deleteEdge(next);
                    if (edges[i].next == i) deleteEdge(i);
                }
                changed = true;
            }
        }
    }
    return 0;
}

// Both ways of welding make the same decisions in the same order. The plain sweep over every pair of
// overlapping x intervals is the cheaper as long as the pairs are few, as on outlines of glyphs; the grid over
// the current positions, which needs finite coordinates, takes over when many vertices share an x.
void PolyShape2::weldWithin(double tolerance) {
    // Most outlines have no two corners this close, and then neither way merges anything: no pair need be listed.
    if (edgeStartsLieApart(prec, points, tolerance)) return;
    const int32_t n = prec.count();
    DynArray<Point2D> ranges;
    ranges.setCount(n);
    bool finite = std::isfinite(tolerance);
    for (int32_t i = 0; i < n; ++i) {
        if (!isLive(i)) {
            ranges[i] = Point2D(1.0, -1.0);
            continue;
        }
        const Point2D& p = vertexPoint(i);
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        ranges[i] = Point2D(p.x - tolerance, p.x + tolerance);
    }
    IntervalSweep sweep(&ranges);
    // Below a thousand edges even every pair is cheap, and counting them would cost more than it saves.
    constexpr int32_t kEdgesWorthCounting = 1024;
    constexpr int64_t kPairsPerEdgeForSweep = 8;
    if (finite && n >= kEdgesWorthCounting && sweep.pairCount() > kPairsPerEdgeForSweep * n) {
        ShapeVertexWelder::weld(prec, points, tolerance);
        return;
    }
    int32_t a, b;
    while (sweep.nextPair(&a, &b)) {
        if (!isLive(a) || !isLive(b)) continue;
        int32_t& va = prec[a].vertexID;
        int32_t& vb = prec[b].vertexID;
        if (va == vb || (points[va] - points[vb]).lengthSquared() > tolerance * tolerance) continue;
        if (va > vb)
            va = vb;
        else
            vb = va;
    }
}

int PolyShape2::compact() {
    dropEdgeIndexes();
    const int32_t n = prec.count();
    const bool withAttributes = attributes.count() == points.count() && attributes.count() > 0;
    // Loops as they are added, every edge kept and starting at a point of its own numbered as the edge, come out
    // as they went in: most outlines that lose no corner to the cleaning.
    bool inPlace = points.count() == n;
    for (int32_t i = 0; i < n && inPlace; ++i) inPlace = prec[i].vertexID == i && prec[i].next >= 0 && prec[i].next < n;
    if (inPlace) {
        if (!withAttributes) attributes = DynArray<Point2D>();
        return 0;
    }
    DynArray<int32_t> newEdge, newVertex;
    newEdge.setCount(n);
    newVertex.setCount(points.count());
    for (int32_t v = 0; v < points.count(); ++v) newVertex[v] = -1;
    // The kept edges move down within the edge list (an edge never moves up); their points, which lie in any
    // order, are gathered aside, with room for all at once.
    DynArray<Point2D> keptPoints, keptAttributes;
    keptPoints.ensureRoom(n);
    if (withAttributes) keptAttributes.ensureRoom(n);
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        newEdge[i] = -1;
        if (!isLive(i) || prec[i].next < 0) continue;
        newEdge[i] = kept;
        prec[kept++] = prec[i];
        // Every live edge brings a copy of its point; a shared vertex ends up named by the last copy.
        const int32_t v = prec[i].vertexID;
        newVertex[v] = keptPoints.append(points[v]);
        if (withAttributes) keptAttributes.append(attributes[v]);
    }
    prec.setCount(kept);
    for (int32_t k = 0; k < kept; ++k) {
        IndexPair& e = prec[k];
        e.vertexID = newVertex[e.vertexID];
        e.next = (e.next >= 0 && e.next < n) ? newEdge[e.next] : -1;
    }
    points = keptPoints;
    attributes = withAttributes ? keptAttributes : DynArray<Point2D>();
    return 0;
}

Vector3 PolyShape2::normalizePoints(double scale, bool centreAtOrigin) {
    dropEdgeIndexes(); // what the decomposition remembers about corners holds only for the old positions
    Bounds2 box;
    for (int32_t i = 0; i < points.count(); ++i) box.extendByPoint(points[i]);
    const Point2D c((box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0);
    const double g = std::max(box.xmax - box.xmin, box.ymax - box.ymin);
    const double m = g < 0.00001 ? 2.0 * scale : 2.0 * scale / g;
    for (int32_t i = 0; i < points.count(); ++i)
        points[i] = centreAtOrigin ? (points[i] - c) * m : c + (points[i] - c) * m;
    return Vector3(c.x, c.y, 0.0);
}

int PolyShape2::dumpToFile() const {
    AFile file("objName");
    if (file.openWrite() != 0) return -1;
    // Wide enough for any double in %lf; a longer line would be cut, never read past the buffer.
    char line[768];
    auto put = [&file, &line](int n) { file.write(line, std::clamp(n, 0, static_cast<int>(sizeof line) - 1)); };
    for (int32_t i = 0; i < points.count(); ++i)
        put(std::snprintf(line, sizeof line, "v %lf %lf 0.0\n", points[i].x, points[i].y));
    for (int32_t i = 0; i < prec.count(); ++i)
        if (isLive(i) && isLive(prec[i].next))
            put(std::snprintf(line, sizeof line, "l %d %d\n", prec[i].vertexID + 1, prec[prec[i].next].vertexID + 1));
    return file.close();
}
