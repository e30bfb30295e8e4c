// Hit tests of the outline editors: what lies under the mouse, found on the flattened outline.
#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "geometry/InputProfile2.h"

#include <cmath>

namespace {

// The toolkit's whole-unit rectangle of two corners.
struct UnitRect {
    // These are the corners after truncation toward zero, sorted so that left <= right and bottom
    // <= top. The corners (12.8, 3.1) and (10.2, 5.9) give left 10, right 12, bottom 3, top 5, so
    // a point at x 12.5 lies outside although the untruncated rectangle held it.
    double left, right, bottom, top;
    UnitRect(const Point2D& a, const Point2D& b) {
        double ax = std::trunc(a.x), ay = std::trunc(a.y), bx = std::trunc(b.x), by = std::trunc(b.y);
        left = std::fmin(ax, bx);
        right = std::fmax(ax, bx);
        bottom = std::fmin(ay, by);
        top = std::fmax(ay, by);
    }
    // The edges count as inside, so a rectangle truncated to a single line or point can still
    // contain a point lying exactly on it.
    bool contains(const Point2D& p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
    // Whether the segment has a point inside or on the rectangle.
    bool crosses(const Point2D& a, const Point2D& b) const {
        // With neither end inside, a segment can only touch the rectangle by meeting one of its
        // four sides, which the loop below tests.
        if (contains(a) || contains(b)) return true;
        const Point2D corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        for (int i = 0; i < 4; ++i) {
            if (Profile::segmentIntersection(a, b, corners[i], corners[(i + 1) % 4], nullptr)) return true;
        }
        return false;
    }
};

double distanceBetween(const Point2D& a, const Point2D& b) {
    return std::sqrt((a - b).lengthSquared());
}

// The shape a loop comes from; loops naming a shape past the last count as the last.
int shapeOfLoop(const Shape2DB::Loop& loop, int shapeCount) {
    // Materials count from 1, so material 0 gives -1. The hit tests skip a loop with a negative
    // shape before they index the outline with it.
    int shape = loop.material - 1;
    if (shape >= shapeCount) shape = shapeCount - 1;
    return shape;
}

// The length of the shape's loops before the loop `row`, and their total.
void shapeLengths(ProfileGeometry& geometry, int shape, int shapeCount, int row, double* before, double* total) {
    *before = 0.0;
    *total = 0.0;
    // Both sums cover the loops of one shape only. For a shape whose loops are 10 and 30 long,
    // asked at the row of the second, before is 10 and total is 40.
    for (int i = 0; i < geometry.loopCount(); ++i) {
        const Shape2DB::Loop& loop = geometry.loopRecord(i);
        if (shapeOfLoop(loop, shapeCount) != shape) continue;
        if (i < row) *before += loop.length;
        *total += loop.length;
    }
}

} // namespace

// Solves a0 + s * da = b0 + t * db with cross products. The segments meet when both s and t lie in
// 0 .. 1, ends included. The meeting point is written only on success and only when out is not
// null.
bool Profile::segmentIntersection(const Point2D& a0, const Point2D& a1, const Point2D& b0, const Point2D& b1,
                                  Point2D* out) {
    Point2D da = a1 - a0, db = b1 - b0;
    double denominator = da.cross(db);
    if (denominator == 0.0) {
        // Parallel (or a segment of no length): they meet only when they lie on one line and overlap, where the end
        // of b with the smaller x stands for the meeting.
        Point2D line = da.lengthSquared() > 0.0 ? da : db;
        // Both ends of b must lie on the line through a0, otherwise the segments are parallel but
        // apart. The comparison is exact, without a tolerance.
        if ((b0 - a0).cross(line) != 0.0 || (b1 - a0).cross(line) != 0.0) return false;
        double length2 = line.lengthSquared();
        // Neither segment has a length here, so they meet only if they are the same point. This
        // also keeps the division by length2 below from dividing by zero.
        if (length2 == 0.0) {
            if (!(a0.x == b0.x && a0.y == b0.y)) return false;
        } else {
            // Each end becomes a position along the line, in units of its length. For a from (0,
            // 0) to (10, 0) and b from (5, 0) to (15, 0), a spans 0 .. 1 and b spans 0.5 .. 1.5.
            // They overlap, and (5, 0) is the answer. If a is a single point, both its positions
            // are 0.
            double a0t = 0.0, a1t = (a1 - a0).dot(line) / length2;
            double b0t = (b0 - a0).dot(line) / length2, b1t = (b1 - a0).dot(line) / length2;
            if (std::fmax(a0t, a1t) < std::fmin(b0t, b1t) || std::fmax(b0t, b1t) < std::fmin(a0t, a1t)) return false;
        }
        if (out) *out = b0.x <= b1.x ? b0 : b1;
        return true;
    }
    // For a from (0, 0) to (4, 0) and b from (1, -1) to (1, 1) the denominator is 8, s is 2 / 8 =
    // 0.25 and t is 4 / 8 = 0.5, so they meet at (1, 0).
    double s = (b0 - a0).cross(db) / denominator;
    double t = (b0 - a0).cross(da) / denominator;
    if (s < 0.0 || s > 1.0 || t < 0.0 || t > 1.0) return false;
    if (out) *out = a0 + da * s;
    return true;
}

// Takes the first segment in loop order that lies within maxDistance of p, not the nearest one, so
// where shapes lie close together the earlier loop wins. Distances are measured to the straight
// pieces of the flattening, not to the curves themselves.
bool Profile::pickOutline(bool includeParametric, const Point2D& p, double maxDistance, CompositeCurve2** shape,
                          int* shapeIndex, double* fraction) {
    if (fraction) *fraction = -1.0;
    InputProfile2* outline = inputProfile();
    ProfileGeometry* geometry = flattenedProfile({.tolerance = 0.1, .cornerAngle = pickCornerAngle()}, nullptr);
    if (outline == nullptr || geometry == nullptr) return false;
    int shapeCount = outline->shapes.count();
    for (int row = 0; row < geometry->loopCount(); ++row) {
        const Shape2DB::Loop& loop = geometry->loopRecord(row);
        int s = shapeOfLoop(loop, shapeCount);
        // The negative test must come first, since s indexes the shapes right after it.
        if (s < 0 || (outline->shapes[s].isParametric() && !includeParametric)) continue;
        double walked = 0.0;
        // Written as k + 1 < count, so that a loop with no position or just one has no segment to
        // test.
        for (int k = 0; k + 1 < loop.positions.count(); ++k) {
            const Point2D& a = geometry->position(loop.positions[k]);
            const Point2D& b = geometry->position(loop.positions[k + 1]);
            Point2D foot;
            double d = p.distanceToSegment(a, b, foot);
            if (d <= maxDistance) {
                if (shape) *shape = &outline->shapes[s];
                if (shapeIndex) *shapeIndex = s;
                if (fraction) {
                    double before = 0.0, total = 0.0;
                    // The fraction runs over all loops of the shape. With 10 in earlier loops, 5
                    // walked in this one, the foot 2 further on and a total of 40, it is 17 / 40 =
                    // 0.425.
                    shapeLengths(*geometry, s, shapeCount, row, &before, &total);
                    *fraction = total > 0.0 ? (before + walked + distanceBetween(a, foot)) / total : 0.0;
                }
                return true;
            }
            walked += distanceBetween(a, b);
        }
    }
    if (shape) *shape = nullptr;
    if (shapeIndex) *shapeIndex = -1;
    return false;
}

// Appends to shapes and indices without clearing them, one entry in each per shape taken. The
// fraction belongs to the first shape taken and is measured to the start of its crossed segment,
// not to the crossing itself.
bool Profile::shapesCrossingRect(bool includeParametric, const Point2D& c1, const Point2D& c2,
                                 DynArray<CompositeCurve2*>* shapes, DynArray<int>* indices, double* fraction,
                                 bool firstOnly) {
    if (fraction) *fraction = -1.0;
    InputProfile2* outline = inputProfile();
    ProfileGeometry* geometry = flattenedProfile(kVariantPreview2D);
    if (outline == nullptr || geometry == nullptr) return false;
    UnitRect rect(c1, c2);
    int shapeCount = outline->shapes.count();
    DynArray<int> taken;
    bool any = false;
    for (int row = 0; row < geometry->loopCount(); ++row) {
        const Shape2DB::Loop& loop = geometry->loopRecord(row);
        int s = shapeOfLoop(loop, shapeCount);
        // A shape can own several loops. Once one of them has been crossed the others are passed
        // over, so the shape is reported once.
        if (s < 0 || taken.indexOf(s) >= 0) continue;
        CompositeCurve2& shape = outline->shapes[s];
        if (shape.isParametric() && !includeParametric) continue;
        if (firstOnly && any) break;
        // An open shape is not taken at its ends or across the gap between them, where a click means joining.
        if (!shape.isClosed() && geometry->loopCount() > 1) {
            // This exclusion applies only when the outline has more than one loop; a lone open
            // shape can be taken anywhere, ends included.
            CurvePoint* first = shape.firstAnchor();
            CurvePoint* last = shape.lastAnchor();
            if (first && last &&
                (rect.contains(first->position()) || rect.contains(last->position()) ||
                 rect.crosses(first->position(), last->position()))) {
                continue;
            }
        }
        double walked = 0.0;
        for (int k = 0; k + 1 < loop.positions.count(); ++k) {
            const Point2D& a = geometry->position(loop.positions[k]);
            const Point2D& b = geometry->position(loop.positions[k + 1]);
            if (rect.crosses(a, b)) {
                taken.append(s);
                if (shapes) shapes->append(&shape);
                if (indices) indices->append(s);
                // any is still false only for the first shape taken, so later shapes leave the
                // fraction as it is.
                if (!any && fraction) {
                    double before = 0.0, total = 0.0;
                    shapeLengths(*geometry, s, shapeCount, row, &before, &total);
                    *fraction = total > 0.0 ? (before + walked) / total : 0.0;
                }
                any = true;
                break;
            }
            walked += distanceBetween(a, b);
        }
    }
    return any;
}

// Asks for the first shape only, so the local arrays hold at most one entry. Entry 0 exists
// exactly when found is true, which is why it is read only then.
bool Profile::pickShape(bool includeParametric, const Point2D& c1, const Point2D& c2, CompositeCurve2** shape,
                        int* shapeIndex, double* fraction) {
    DynArray<CompositeCurve2*> shapes;
    DynArray<int> indices;
    bool found = shapesCrossingRect(includeParametric, c1, c2, &shapes, &indices, fraction, true);
    if (shape) *shape = found ? shapes[0] : nullptr;
    if (shapeIndex) *shapeIndex = found ? indices[0] : -1;
    return found;
}

// Looks for a point under the rectangle first and falls back to the outline itself. A true result
// can therefore come with a shape but a null point; callers have to test query.point before using
// it. Results are cleared up front, so nothing remains from an earlier query.
bool Profile::pickPoint(PointQuery& query) {
    query.point = query.anchor = query.coincident = query.previousHandle = query.nextHandle = nullptr;
    query.shape = nullptr;
    query.shapeIndex = -1;
    InputProfile2* outline = inputProfile();
    if (outline == nullptr) return false;
    UnitRect rect(query.corner1, query.corner2);
    // Selected shapes first, then the others.
    for (int pass = 0; pass < 2; ++pass) {
        for (int s = 0; s < outline->shapes.count(); ++s) {
            CompositeCurve2& shape = outline->shapes[s];
            // Pass 0 lets only selected shapes through and pass 1 only the others, so each shape
            // is searched once and a selected shape wins over one lying on top of it.
            if ((shape.shapeSelected != 0) != (pass == 0)) continue;
            if (shape.isParametric() && !query.includeParametric) continue;
            int curveCount = shape.curves.count();
            for (int c = 0; c < curveCount; ++c) {
                Curve2& curve = shape.curves[c];
                int n = curve.pointCount();
                for (int i = 0; i < n; ++i) {
                    CurvePoint& point = curve.points[i];
                    if (query.skipHandles && point.isHandle()) continue;
                    if (query.skipSelected && point.selected) continue;
                    if (!rect.contains(point.position())) continue;
                    // Handles lying on their anchor are passed over for the anchor.
                    if (curve.type == Curve2::Bezier && n == 4 && i == 2 &&
                        (point.position() - curve.points[3].position()).lengthSquared() < 0.00001) {
                        // The handle at index 2 is reached before its anchor at index 3 and would
                        // win without this test. The handle at index 1 needs none, as its anchor
                        // at index 0 is scanned before it. The limit compares squared lengths, so
                        // it stands for a distance of about 0.003.
                        continue;
                    }
                    if (curve.type == Curve2::Bezier && n == 2 && point.isHandle() &&
                        (curve.points[0].position() - curve.points[1].position()).lengthSquared() < 0.00001) {
                        continue;
                    }
                    CurvePoint* anchor = &point;
                    // In a curve of two points the anchor is the other point. Otherwise a handle
                    // with i % 3 == 1 follows its anchor and the remaining one precedes it: with
                    // four points, 1 leads to 0 and 2 leads to 3.
                    if (point.isHandle()) {
                        anchor = n == 2       ? &curve.points[1 - i]
                                 : i % 3 == 1 ? &curve.points[i - 1]
                                              : &curve.points[i + 1 < n ? i + 1 : n - 1];
                    }
                    int anchorIndex = curve.indexOfPoint(anchor);
                    // The neighbours wrap around, so the first curve follows the last. In a shape
                    // of one curve both are the curve itself, which the address comparisons below
                    // rule out.
                    Curve2& previous = shape.curves[c > 0 ? c - 1 : curveCount - 1];
                    Curve2& next = shape.curves[c + 1 < curveCount ? c + 1 : 0];
                    if (anchorIndex == 0 && previous.pointCount() > 0 && &previous != &curve) {
                        // The neighbour's end counts as coincident only when it is an anchor with
                        // exactly equal coordinates. That also keeps the wrap-around from joining
                        // the separate ends of an open shape.
                        CurvePoint* last = previous.lastPoint();
                        if (last->isAnchor() && last->x == anchor->x && last->y == anchor->y) query.coincident = last;
                    } else if (anchorIndex == n - 1 && next.pointCount() > 0 && &next != &curve) {
                        CurvePoint* first = next.firstPoint();
                        if (first->isAnchor() && first->x == anchor->x && first->y == anchor->y)
                            query.coincident = first;
                    }
                    // Anchors with this corner type keep both handle results null.
                    if (anchor->pCornerType != CurvePoint::CORNER_ROUND2) {
                        query.previousHandle = shape.handleBeforeAnchor(anchor, query.coincident);
                        query.nextHandle = shape.handleOfAnchor(anchor, query.coincident);
                    }
                    query.point = &point;
                    query.anchor = anchor;
                    query.shape = &shape;
                    query.shapeIndex = s;
                    return true;
                }
            }
        }
    }
    return pickShape(query.includeParametric, query.corner1, query.corner2, &query.shape, &query.shapeIndex, nullptr);
}

// Sends a ray from p toward larger x and counts the crossings per shape and overall. The overall
// parity decides whether p is covered. Among the shapes with an odd count of their own, the one
// whose crossing lies nearest is the innermost, and that crossing's distance along the ray is
// reported.
CompositeCurve2* Profile::innermostShapeAt(const Point2D& p, double* distance) {
    if (distance) *distance = -1.0;
    InputProfile2* outline = inputProfile();
    ProfileGeometry* geometry = flattenedProfile(kVariantPreview2D);
    if (outline == nullptr || geometry == nullptr || outline->shapes.count() == 0) return nullptr;
    int shapeCount = outline->shapes.count();
    DynArray<int> crossings;
    DynArray<double> nearest;
    crossings.setCount(shapeCount);
    nearest.setCount(shapeCount);
    for (int s = 0; s < shapeCount; ++s) {
        crossings[s] = 0;
        nearest[s] = 1e300;
    }
    // The ray is a segment 1000000 units long, so edges further to the right than that are not
    // counted.
    const Point2D far(p.x + 1000000.0, p.y);
    int total = 0;
    for (int row = 0; row < geometry->loopCount(); ++row) {
        const Shape2DB::Loop& loop = geometry->loopRecord(row);
        int s = shapeOfLoop(loop, shapeCount);
        if (s < 0) continue;
        int n = loop.positions.count();
        // A closed loop that does not repeat its first point is closed here, so that the count stays a parity.
        bool closing =
            loop.kind == 0 && n > 2 &&
            !Point2D::nearlyEquals(geometry->position(loop.positions[0]), geometry->position(loop.positions[n - 1]));
        int segments = closing ? n : n - 1;
        for (int k = 0; k < segments; ++k) {
            // The modulo matters only for the closing segment: with four positions, k = 3 joins
            // position 3 to position 0.
            const Point2D& a = geometry->position(loop.positions[k]);
            const Point2D& b = geometry->position(loop.positions[(k + 1) % n]);
            // Half-open in y, so that a ray through a corner counts it once.
            if ((a.y > p.y) == (b.y > p.y)) continue;
            // For p.y = 5 and a corner at y 5 between edges running 0 .. 5 and 5 .. 10, the first
            // edge has no end above 5 and is skipped while the second is counted, giving one
            // crossing.
            Point2D hit;
            if (!segmentIntersection(p, far, a, b, &hit)) continue;
            ++crossings[s];
            ++total;
            double d = hit.x - p.x;
            if (d < nearest[s]) nearest[s] = d;
        }
    }
    // A point the outline does not cover (in a hole, or outside) has no innermost shape.
    if (total % 2 == 0) return nullptr;
    // An odd total means that at least one shape has an odd count. Take nested squares spanning 0
    // .. 100, 40 .. 60 and 45 .. 55 with p at (50, 50): each is crossed once, at distances 50, 10
    // and 5, so the total is 3 and the third square wins. Without it the total would be 2, and p
    // would lie in a hole.
    int best = -1;
    for (int s = 0; s < shapeCount; ++s) {
        if (crossings[s] % 2 == 1 && (best < 0 || nearest[s] < nearest[best])) best = s;
    }
    if (best < 0) return nullptr;
    if (distance) *distance = nearest[best];
    return &outline->shapes[best];
}
