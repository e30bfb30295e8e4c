// Switching an anchor of a Bezier path between a corner, whose handles lie on it, and a smooth point, whose
// handles run along the line between its neighbours.
#include "geometry/InputProfile2.h"

#include <cmath>
#include <initializer_list>

namespace {

// A smooth point's handles reach a third of the way to the neighbouring anchors.
constexpr double kHandleReach = 1.0 / 3.0;

bool onAnchor(const CurvePoint* handle, const CurvePoint& anchor) {
    return !handle || (handle->x == anchor.x && handle->y == anchor.y);
}

} // namespace

bool InputProfile2::convertAnchor(CurvePoint* point, bool alt, bool closing) {
    if (!point || !point->isAnchor()) return false;
    for (CompositeCurve2& path : shapes) {
        if (path.curveIndexOfPoint(point) < 0) continue;
        CurvePoint* twin = path.jointTwin(point);
        CurvePoint* in = path.handleBeforeAnchor(point, twin);
        CurvePoint* out = path.handleOfAnchor(point, twin);
        if (!in && !out) return false;
        const int16_t type = alt ? CurvePoint::HANDLE_BROKEN : CurvePoint::HANDLE_FIXED;
        if (!onAnchor(in, *point) || !onAnchor(out, *point)) {
            for (CurvePoint* h : {in, out}) {
                if (!h) continue;
                h->moveTo(*point);
                h->pType = type;
            }
            return true;
        }
        // The first anchor of a path being closed has the path's far end as its neighbour before it.
        CurvePoint* before = path.previousDistinctAnchor(point);
        if (!before && closing) before = path.previousDistinctAnchor(path.lastAnchor());
        CurvePoint* after = path.nextDistinctAnchor(point);
        const CurvePoint& a = *point;
        const CurvePoint& from = before ? *before : a;
        const CurvePoint& to = after ? *after : a;
        double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        if (length == 0) return false;
        dx /= length;
        dy /= length;
        const double reachIn = std::hypot(a.x - from.x, a.y - from.y) * kHandleReach;
        const double reachOut = std::hypot(to.x - a.x, to.y - a.y) * kHandleReach;
        if (in) {
            in->x = a.x - dx * reachIn;
            in->y = a.y - dy * reachIn;
            in->pType = type;
        }
        if (out) {
            out->x = a.x + dx * reachOut;
            out->y = a.y + dy * reachOut;
            out->pType = type;
        }
        return true;
    }
    return false;
}
