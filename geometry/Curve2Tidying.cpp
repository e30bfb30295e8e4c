// Point-list editing and cleaning of one curve.

#include "geometry/Curve2.h"

#include "geometry/CurveMath.h"

using namespace curvemath;

// Edits one curve's point list in place: drops near-duplicate points, adds or removes single ones,
// and rescales the list to the unit square. A curve that collapses is marked Empty through its
// type, and its remaining points stay in the list. Of these edits, only the rescale calls
// computeLength.
int Curve2::removeShortSegments(int& removed) {
    removed = 0;
    int n = points.count();
    if (type == Bezier) {
        if (n > 0) {
            Point2D first = points[0].position();
            bool closeEnds = distance(first, points[n - 1].position()) < 0.1;
            bool shortHandle = n < 2 || distance(first, points[1].position()) < 0.1;
            // A loop whose ends meet survives as long as its second point lies 0.1 or more from
            // the first.
            if (closeEnds && shortHandle) {
                type = Empty;
                removed = n;
            }
        }
    } else if (type == Linear) {
        for (int i = n - 1; i >= 1; --i) {
            if (i >= points.count()) continue;
            if (distance(points[i].position(), points[i - 1].position()) > 0.1) continue;
            // The last point of a cluster survives, and earlier ones are measured against it, not
            // their neighbours: x = 0, 5, 5.05, 5.08 becomes 0, 5.08.
            const Point2D kept = points[i].position();
            int j = i - 1;
            while (j >= 0 && distance(points[j].position(), kept) <= 0.1) {
                points.removeAt(j, 1);
                ++removed;
                --j;
            }
            i = j + 1;
        }
        if (points.count() <= 1) {
            type = Empty;
            // Counts the leftover point too, so three coincident points report 3.
            removed += points.count();
        }
    }
    points.reserve(points.count());
    return removed;
}

int Curve2::appendPoint(double x, double y) {
    return points.append(CurvePoint(x, y));
}

int Curve2::appendPointRecord(const CurvePoint& p) {
    return points.append(p);
}

void Curve2::insertPointAfter(const Point2D& p, int index) {
    points.insertAfter(CurvePoint(p), index);
}

void Curve2::insertPointRecordAfter(const CurvePoint& p, int index) {
    points.insertAfter(p, index);
}

void Curve2::removePoint(int index) {
    if (index < 0 || index >= points.count()) return;
    points.removeAt(index, 1);
}

void Curve2::normalizeToUnitSquare() {
    int n = points.count();
    if (n == 0) return;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const CurvePoint& p : points) {
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    // Axes scale separately, so proportions change; a nearly flat axis is only shifted, avoiding
    // division by zero.
    double fx = maxX - minX < 0.001 ? 1 : 1 / (maxX - minX);
    double fy = maxY - minY < 0.001 ? 1 : 1 / (maxY - minY);
    for (CurvePoint& p : points) {
        // Only the position carries over; point type, corner and tightness come from the
        // constructor.
        CurvePoint fresh((p.x - minX) * fx, (p.y - minY) * fy);
        p = fresh;
    }
    computeLength();
}
