// Orienting, snapping and handle classification of whole profiles.

#include "geometry/InputProfile2.h"

#include "geometry/CurveMath.h"

#include <cmath>

using namespace curvemath;

void InputProfile2::orientShapes() {
    for (CompositeCurve2& path : shapes) path.reverseIfEndBelowStart();
}

void InputProfile2::normalizeOpenDirection() {
    bool downwards = false;
    for (CompositeCurve2& path : shapes) {
        int n = path.curves.count();
        if (n == 0 || path.isClosed()) continue;
        const Curve2& first = path.curves[0];
        const Curve2& last = path.curves[n - 1];
        if (first.pointCount() == 0 || last.pointCount() == 0) break;
        Point2D start, end, direction;
        first.startTangent(start, direction);
        last.endTangent(end, direction);
        if (start.y >= 0 && end.y >= 0 && end.y < start.y) {
            downwards = true;
            break;
        }
    }
    if (downwards)
        for (CompositeCurve2& path : shapes) path.reverse();
    snapAxisPoints();
}

void InputProfile2::snapAxisPoints() {
    for (CompositeCurve2& path : shapes)
        for (Curve2& c : path.curves) {
            for (CurvePoint& p : c.points) {
                bool onAxis = p.x >= -0.05 && p.x <= 0.05;
                if (onAxis && p.y >= -0.05 && p.y <= 0.05) {
                    p.x = 0;
                    p.y = 0;
                } else if (onAxis && p.y >= 99.95 && p.y <= 100.05) {
                    p.x = 0;
                    p.y = 100;
                }
            }
            c.computeLength();
        }
}

int InputProfile2::collectOpenEnds(DynArray<Point2D>& lower, DynArray<Point2D>& upper) {
    if (shapes.count() == 0 || shapes[0].curves.count() == 0 || shapes[0].curves[0].pointCount() < 2) return -1;
    for (CompositeCurve2& path : shapes) {
        path.detectClosedCurves();
        int n = path.curves.count();
        if (path.isClosed() || n == 0) continue;
        // A path without a leading or trailing anchor still gives one point to each list: its end point.
        const CurvePoint* startAnchor = path.curves[0].firstAnchor();
        const CurvePoint* endAnchor = path.curves[n - 1].lastAnchor();
        if (startAnchor == nullptr) startAnchor = path.curves[0].firstPoint();
        if (endAnchor == nullptr) endAnchor = path.curves[n - 1].lastPoint();
        if (startAnchor == nullptr || endAnchor == nullptr) continue;
        Point2D low = startAnchor->position(), high = endAnchor->position();
        if (high.y < low.y) {
            Point2D t = low;
            low = high;
            high = t;
        }
        lower.append(low);
        upper.append(high);
    }
    return 0;
}

namespace {

// A handle of the exact cubic form of a quadratic: two thirds of the way from its end point to the control point,
// along the unit direction. Where the two lie further apart than the largest double, that form overflows, and the
// same point comes as the weighted sum of the two instead.
Point2D raisedHandle(const Point2D& end, const Point2D& control) {
    const Point2D h = add(end, mul(unit(sub(control, end)), (2.0 / 3.0) * distance(end, control)));
    if (std::isfinite(h.x) && std::isfinite(h.y)) return h;
    return add(mul(end, 1.0 / 3.0), mul(control, 2.0 / 3.0));
}

void classifyPointRoles(CompositeCurve2& path) {
    for (int i = 0; i < path.curves.count(); ++i) {
        Curve2& c = path.curves[i];
        int n = c.pointCount();
        if (c.type == Curve2::Bezier && n == 3) {
            // The exact cubic form of a quadratic: handles two thirds of the way to the control point. The
            // cubic then gets the roles of any other, so that its handles are never read back as anchors.
            Point2D p0 = c.points[0].position(), p1 = c.points[1].position(), p2 = c.points[2].position();
            c.points[1].setPosition(raisedHandle(p0, p1));
            c.insertPointAfter(raisedHandle(p2, p1), 1);
            n = c.pointCount();
        }
        if (c.type == Curve2::Bezier && n == 2) {
            c.points[0].pType = i == 0 ? CurvePoint::HANDLE_BROKEN : CurvePoint::ANCHOR;
            c.points[1].pType = i == 0 ? CurvePoint::ANCHOR : CurvePoint::HANDLE_BROKEN;
        } else if (c.type == Curve2::Bezier && n == 4) {
            c.points[0].pType = CurvePoint::ANCHOR;
            c.points[1].pType = CurvePoint::HANDLE_BROKEN;
            c.points[2].pType = CurvePoint::HANDLE_BROKEN;
            c.points[3].pType = CurvePoint::ANCHOR;
        } else {
            for (CurvePoint& p : c.points) p.pType = CurvePoint::ANCHOR;
        }
    }
}

bool isBezierWithHandle(const Curve2& c) {
    return c.type == Curve2::Bezier && c.pointCount() >= 2;
}

void classifyHandlePairs(CompositeCurve2& path) {
    int count = path.curves.count();
    for (int i = 0; i < count; ++i) {
        Curve2& c = path.curves[i];
        if (c.type != Curve2::Bezier) continue;
        int n = c.pointCount();
        for (int j = 0; j < n; ++j) {
            if (j % 3 == 0) continue;
            int anchorIndex = j % 3 == 1 ? j - 1 : j + 1;
            int oppositeIndex = j % 3 == 1 ? j - 2 : j + 2;
            if (anchorIndex >= n) continue;
            CurvePoint* opposite = nullptr;
            if (oppositeIndex < 0) {
                Curve2& prev = path.curves[i == 0 ? count - 1 : i - 1];
                if (!isBezierWithHandle(prev)) continue;
                opposite = &prev.points[prev.pointCount() - 2];
            } else if (oppositeIndex >= n) {
                Curve2& next = path.curves[i == count - 1 ? 0 : i + 1];
                if (!isBezierWithHandle(next)) continue;
                opposite = &next.points[1];
            } else {
                opposite = &c.points[oppositeIndex];
            }
            CurvePoint& handle = c.points[j];
            if (opposite == &handle || opposite->isAnchor()) continue;
            Point2D anchor = c.points[anchorIndex].position();
            Point2D a = unitToward(anchor, handle.position());
            Point2D b = unitToward(opposite->position(), anchor);
            int16_t role = distance(a, b) < 0.01 ? CurvePoint::HANDLE_FIXED : CurvePoint::HANDLE_BROKEN;
            handle.pType = role;
            opposite->pType = role;
        }
    }
}

} // namespace

void InputProfile2::normalizeHandles() {
    for (CompositeCurve2& path : shapes) {
        classifyPointRoles(path);
        classifyHandlePairs(path);
        path.detectClosedCurves();
    }
}
