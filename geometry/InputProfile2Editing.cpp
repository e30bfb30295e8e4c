// Profile-level path edits: giving an anchor handles, replacing a span, connecting two open ends.

#include "geometry/InputProfile2.h"

#include "geometry/CurveBuilders.h"
#include "geometry/CurveMath.h"

#include <cmath>
#include <initializer_list>

using namespace curvebuild;
using namespace curvemath;

namespace {

// Edits paths by cutting, replacing and joining their curves: an anchor gains handles, a stretch
// between two points is exchanged, or two path ends are joined. The edits first find the curve and
// index of the points they were given, then copy the point values they still need, because
// inserting and removing curves can move the stored points. After changing the curve list they
// have the path detect its closed curves again. A Bezier segment keeps its handles next to its end
// anchors, while a Linear curve can be cut at an inner point.
CurvePoint handleAt(const CurvePoint& p, int16_t type) {
    CurvePoint h(p.x, p.y);
    h.pType = type;
    return h;
}

void makeHandle(CurvePoint& p, int16_t type) {
    p.pType = type;
    p.pPointTightness = CurvePoint::kDefaultTightness;
}

} // namespace

// p is updated to the anchor's new place, which may be in another curve than before. It is left
// alone when it is null or in no path. A curve that is not Bezier is converted first and the work
// starts over on the converted point; if the conversion gives none, p ends up null.
void InputProfile2::smoothAnchor(CurvePoint*& p, bool broken, bool keepHandles) {
    const int16_t handleType = broken ? CurvePoint::HANDLE_BROKEN : CurvePoint::HANDLE_FIXED;
    int s = -1, j = -1;
    if (p == nullptr || !locatePathOfPoint(p, s, j)) return;
    CompositeCurve2& path = shapes[s];
    if (path.curves[j].type != Curve2::Bezier) {
        CurvePoint* converted = path.convertCurveToBezier(j, p->position());
        p = converted;
        if (converted) smoothAnchor(p, broken, false);
        return;
    }

    const CurvePoint anchorValue = *p;
    int index = path.curves[j].indexOfPoint(p);
    int n = path.curves[j].pointCount();
    int count = path.curves.count();
    bool isFirst = index == 0;
    bool isLast = index == n - 1;

    // Curves arriving at and leaving the anchor.
    int arriving = isFirst ? (j == 0 ? count - 1 : j - 1) : j;
    // Neighbours wrap round the path: with three curves, the one arriving at the start of curve 0
    // is curve 2. It counts only if its end coincides with the anchor, and a lone curve is not its
    // own neighbour.
    bool hasArriving = n != 2 && path.curves[arriving].pointCount() > 0 &&
                       coincident(*path.curves[arriving].lastPoint(), anchorValue) && !(isFirst && arriving == j);
    int leaving = isLast ? (j == count - 1 ? 0 : j + 1) : j;
    bool hasLeaving = path.curves[leaving].pointCount() > 0 &&
                      coincident(path.curves[leaving].points[0], anchorValue) && !(isLast && leaving == j);

    int resultCurve = j, resultIndex = index;
    if (isFirst && n > 1) {
        CurvePoint& h = path.curves[j].points[1];
        if (!keepHandles) h.moveTo(anchorValue);
        makeHandle(h, handleType);
    }
    if (isLast) {
        if (!hasLeaving) {
            // With nothing leaving the anchor, a two-point curve of anchor and handle is added to
            // hold the outgoing handle.
            Curve2 stub;
            stub.type = Curve2::Bezier;
            stub.points.append(anchorValue);
            stub.points.append(handleAt(anchorValue, handleType));
            path.curves.append(stub);
            resultCurve = path.curves.count() - 1;
            resultIndex = 0;
        } else if (path.curves[leaving].type == Curve2::Bezier) {
            CurvePoint& h = path.curves[leaving].points[1];
            h.moveTo(anchorValue);
            makeHandle(h, handleType);
        } else {
            Curve2& D = path.curves[leaving];
            CurvePoint next = D.points[1];
            // Only the first segment of the following curve becomes Bezier. Its handles lie on its
            // end points, so it stays straight until they are moved. From a curve of four points,
            // the segment takes points 0 and 1, and the curve keeps points 1 to 3.
            Curve2 segment = bezierOf(anchorValue, handleAt(anchorValue, handleType), handleAt(next, handleType), next);
            if (D.pointCount() == 2) {
                D.assign(segment);
                resultCurve = leaving;
            } else {
                D.points.removeAt(0, 1);
                path.curves.insertAfter(segment, leaving - 1);
                resultCurve = leaving;
                // The insert shifts later curves by one. If j was the last of four curves and the
                // follower was curve 0, j goes from 3 to 4, and the handle step below still needs
                // it.
                if (j >= leaving) ++j;
            }
            resultIndex = 0;
        }
        if (n >= 2) {
            CurvePoint& h = path.curves[j].points[n - 2];
            h.moveTo(anchorValue);
            makeHandle(h, handleType);
        }
        path.detectClosedCurves();
    }
    if (isFirst) {
        if (!hasArriving) {
            Curve2 stub;
            stub.type = Curve2::Bezier;
            stub.points.append(handleAt(anchorValue, handleType));
            stub.points.append(anchorValue);
            path.curves.insertAfter(stub, -1);
            resultCurve = 0;
            resultIndex = 1;
        } else if (path.curves[arriving].type == Curve2::Bezier) {
            Curve2& R = path.curves[arriving];
            CurvePoint& h = R.points[R.pointCount() - 2];
            if (!keepHandles) h.moveTo(anchorValue);
            makeHandle(h, handleType);
        } else {
            Curve2& R = path.curves[arriving];
            int m = R.pointCount();
            CurvePoint before = R.points[m - 2];
            // Mirror case of the one above: the last segment of the arriving curve becomes Bezier
            // and goes in right after what is left of it. The anchor is then the segment's fourth
            // point, index 3.
            Curve2 segment =
                bezierOf(before, handleAt(before, handleType), handleAt(anchorValue, handleType), anchorValue);
            if (m == 2) {
                R.assign(segment);
                resultCurve = arriving;
            } else {
                R.points.setCount(m - 1);
                path.curves.insertAfter(segment, arriving);
                resultCurve = arriving + 1;
            }
            resultIndex = 3;
        }
        path.detectClosedCurves();
    }
    p = &path.curves[resultCurve].points[resultIndex];
}

// Works on the last selected shape and finds the span by position, not by address. All points are
// deselected even when null is returned for want of a selected shape or a match. The replacement
// itself is changed: its ends are moved onto a and b, and it may be reversed.
CompositeCurve2* InputProfile2::replaceSpan(CompositeCurve2& replacement, const CurvePoint* a, const CurvePoint* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    int marked = -1;
    for (int s = 0; s < shapes.count(); ++s)
        if (shapes[s].shapeSelected) marked = s;
    const CurvePoint aValue = *a, bValue = *b;
    for (CompositeCurve2& path : shapes)
        for (Curve2& c : path.curves) c.deselectPoints();
    if (marked < 0) return nullptr;
    CompositeCurve2& path = shapes[marked];

    int c = -1, ia = -1, e = -1, ib = -1;
    for (int i = 0; i < path.curves.count() && c < 0; ++i) {
        const Curve2& curve = path.curves[i];
        int n = curve.pointCount();
        for (int k = 0; k < n; ++k) {
            // A span can start at any point of a Linear curve but its last, and at a Bezier
            // curve's first point only, since just the Linear curves are split below.
            bool allowed = curve.type == Curve2::Bezier ? k == 0 : k < n - 1;
            if (allowed && coincident(curve.points[k], aValue)) {
                c = i;
                ia = k;
                break;
            }
        }
    }
    for (int i = 0; i < path.curves.count() && e < 0; ++i) {
        const Curve2& curve = path.curves[i];
        int n = curve.pointCount();
        for (int k = 0; k < n; ++k) {
            bool allowed = curve.type == Curve2::Bezier ? k == n - 1 : k > 0;
            if (allowed && coincident(curve.points[k], bValue)) {
                e = i;
                ib = k;
                break;
            }
        }
    }
    if (c < 0 || e < 0) return nullptr;

    // Split Linear curves so that a curve starts at a and one ends at b.
    if (path.curves[c].type != Curve2::Bezier && ia > 0) {
        Curve2 first, second;
        if (path.curves[c].splitAtIndex(ia, first, second)) {
            path.curves[c].assign(first);
            path.curves.insertAfter(second, c);
            // Keeps e and ib on the same point after the split. With six points, ia 2 and ib 4 in
            // curve 0, the second piece starts at old point 2, so c and e become 1 and ib becomes
            // 2.
            if (e > c || (e == c && ib >= ia)) {
                if (e == c) ib -= ia;
                ++e;
            }
            ++c;
        }
    }
    if (path.curves[e].type != Curve2::Bezier && ib < path.curves[e].pointCount() - 1) {
        Curve2 first, second;
        if (path.curves[e].splitAtIndex(ib, first, second)) {
            path.curves[e].assign(first);
            path.curves.insertAfter(second, e);
            if (c > e) ++c;
        }
    }

    int count = path.curves.count();
    bool whole = c == 0 && e == count - 1;
    int insertAt = c;
    if (!whole) {
        if (e >= c) {
            path.curves.removeAt(c, e - c + 1);
        } else {
            // Here the span runs over the path's end and on from its start, so the tail and then
            // the head are removed. What remains is the middle, and the replacement goes after it.
            path.curves.removeAt(c, count - c);
            path.curves.removeAt(0, e + 1);
            insertAt = path.curves.count();
        }
    }

    CurveList2& repl = replacement.curves;
    if (repl.count() > 0) {
        Curve2& first = repl[0];
        Curve2& last = repl[repl.count() - 1];
        if (first.pointCount() > 0) {
            first.points[0].moveTo(aValue);
            if (first.pointCount() > 1 && first.points[1].isHandle()) first.points[1].pType = CurvePoint::HANDLE_BROKEN;
        }
        int m = last.pointCount();
        if (m > 0) {
            last.points[m - 1].moveTo(bValue);
            if (m > 1 && last.points[m - 2].isHandle()) last.points[m - 2].pType = CurvePoint::HANDLE_BROKEN;
        }
        // When the span is the whole path, its curves stay. The replacement is turned to run from
        // b to a and goes in front of them, so the two together form a loop.
        if (whole) replacement.reverse();
    }
    // Inserting from last to first at one fixed place leaves the curves in their own order.
    for (int i = repl.count() - 1; i >= 0; --i) path.curves.insertAfter(repl[i], insertAt - 1);
    path.detectClosedCurves();
    return &path;
}

namespace {

// Where an open end lies: its path, which end, and the curve that must go first to expose it.
struct OpenEnd {
    int shape = -1;
    bool atStart = false;
    bool dropEndCurve = false;
};

// Compares addresses, so the point must belong to these shapes. An end curve whose outermost point
// is a handle, such as the two-point ones smoothAnchor adds, hides the real end; its anchor is
// accepted and the curve marked for dropping.
OpenEnd locateOpenEnd(PathList2& shapes, const CurvePoint* point) {
    OpenEnd end;
    for (int s = 0; s < shapes.count(); ++s) {
        CurveList2& curves = shapes[s].curves;
        int n = curves.count();
        if (n == 0) continue;
        Curve2& first = curves[0];
        Curve2& last = curves[n - 1];
        if (first.pointCount() > 0 && &first.points[0] == point) return OpenEnd{s, true, false};
        if (n > 1 && first.pointCount() > 1 && first.points[0].isHandle() &&
            (&first.points[1] == point || curves[1].firstPoint() == point))
            return OpenEnd{s, true, true};
        int m = last.pointCount();
        if (m > 0 && &last.points[m - 1] == point) return OpenEnd{s, false, false};
        if (n > 1 && m > 1 && last.points[m - 1].isHandle() &&
            (&last.points[m - 2] == point || curves[n - 2].lastPoint() == point))
            return OpenEnd{s, false, true};
    }
    return end;
}

} // namespace

bool InputProfile2::connectEnds(const CurvePoint* a, const CurvePoint* b) {
    OpenEnd ea = locateOpenEnd(shapes, a);
    OpenEnd eb = locateOpenEnd(shapes, b);
    if (ea.shape < 0 || eb.shape < 0) return false;
    for (OpenEnd* end : {&ea, &eb}) {
        if (!end->dropEndCurve) continue;
        CurveList2& curves = shapes[end->shape].curves;
        curves.removeAt(end->atStart ? 0 : curves.count() - 1, 1);
        end->dropEndCurve = false;
    }
    CompositeCurve2& pathA = shapes[ea.shape];
    CompositeCurve2& pathB = shapes[eb.shape];
    // Turns the paths so that A ends at a and B starts at b. Within a single path one reversal
    // does both, and a second would undo it.
    if (ea.atStart) pathA.reverse();
    if (ea.shape != eb.shape && !eb.atStart) pathB.reverse();
    if (pathA.curves.count() == 0 || pathB.curves.count() == 0) return false;

    Curve2& endCurve = pathA.curves[pathA.curves.count() - 1];
    const Curve2& startCurve = pathB.curves[0];
    if (endCurve.pointCount() == 0 || startCurve.pointCount() == 0) return false;
    const CurvePoint E = *endCurve.lastPoint();
    const CurvePoint S = startCurve.points[0];
    if (distance(E.position(), S.position()) > 1) {
        if (endCurve.type == Curve2::Bezier || startCurve.type == Curve2::Bezier) {
            CurvePoint h1(E.x, E.y), h2(S.x, S.y);
            int m = endCurve.pointCount();
            if (endCurve.type == Curve2::Bezier && m > 1) {
                // Reflects the last handle through the end point so that the bridge continues in
                // the same direction: with E at (10, 0) and the handle at (7, 0), h1 lands on (13,
                // 0).
                h1.setPosition(sub(mul(E.position(), 2), endCurve.points[m - 2].position()));
                h1.pType = CurvePoint::HANDLE_FIXED;
            }
            if (startCurve.type == Curve2::Bezier && startCurve.pointCount() > 1) {
                h2.setPosition(sub(mul(S.position(), 2), startCurve.points[1].position()));
                h2.pType = CurvePoint::HANDLE_FIXED;
            }
            CurvePoint from(E.x, E.y), to(S.x, S.y);
            Curve2 bridge = bezierOf(from, h1, h2, to);
            for (CurvePoint& q : bridge.points) q.selected = 1;
            pathA.curves.append(bridge);
        } else {
            endCurve.points.append(CurvePoint(S.x, S.y));
        }
    }
    if (ea.shape != eb.shape) {
        for (int i = 0; i < pathB.curves.count(); ++i) pathA.curves.append(pathB.curves[i]);
        pathA.detectClosedCurves();
        // Removed last, because taking out an earlier shape shifts those behind it and pathA
        // refers to one of them.
        shapes.removeAt(eb.shape, 1);
    } else {
        pathA.detectClosedCurves();
    }
    return true;
}
