// Reversing paths and collecting points for the editors.

#include "geometry/CompositeCurve2.h"

#include <cmath>

// Turns, collects from and rescales a path held as an ordered list of curves. Reversing a path
// takes two things, swapping the curves end for end and reversing the points inside each, and the
// other direction changes here go through it. Collecting selected points passes through two caller
// lists wrapped with sets, so a point reached twice is listed once. Scaling to the unit square
// first orients the path by x, then measures, scales and snaps.
void CompositeCurve2::reverse(CurveList2* list) {
    CurveList2& l = list ? *list : curves;
    int n = l.count();
    for (int i = 0, j = n - 1; i <= j; ++i, --j) {
        // With 3 curves, 0 and 2 swap and then 1 meets itself; going on to the pair code would
        // reverse it twice.
        if (i == j) {
            l[i].reverse();
            break;
        }
        l[i].reverse();
        l[j].reverse();
        Curve2 held;
        held.assign(l[i]);
        l[i].assign(l[j]);
        l[j].assign(held);
    }
}

void CompositeCurve2::reverseIfEndBelowStart() {
    int n = curves.count();
    if (n == 0) return;
    const CurvePoint* start = curves[0].firstAnchor();
    const CurvePoint* end = curves[n - 1].lastAnchor();
    if (start && end && end->y < start->y) reverse();
}

void CompositeCurve2::collectPoints(PointRefList& list, bool select) {
    for (Curve2& c : curves)
        for (CurvePoint& p : c.points) {
            p.selected = select ? 1 : 0;
            if (select) list.append(&p);
        }
}

// The sets start from what the lists already hold, so points collected earlier are not appended
// again.
SelectedPointLists::SelectedPointLists(PointRefList& anchors, PointRefList& moved)
    : anchors_(anchors), moved_(moved), listedAnchors_(anchors.begin(), anchors.end()),
      listedMoved_(moved.begin(), moved.end()) {}

void SelectedPointLists::addAnchor(CurvePoint* point) {
    if (listedAnchors_.insert(point).second) anchors_.append(point);
}

void SelectedPointLists::addMoved(CurvePoint* point) {
    if (listedMoved_.insert(point).second) moved_.append(point);
}

bool CompositeCurve2::collectSelectedPoints(PointRefList& anchors, PointRefList& moved) {
    SelectedPointLists lists(anchors, moved);
    return collectSelectedPoints(lists);
}

bool CompositeCurve2::collectSelectedPoints(SelectedPointLists& lists) {
    int n = curves.count();
    if (n == 0 || (isParametric() && !shapeSelected)) return false;
    bool wholeShape = isParametric() && shapeSelected;
    bool any = false;
    CurvePoint* pathStart = curves[0].firstPoint();
    for (int i = 0; i < n; ++i) {
        Curve2& c = curves[i];
        int m = c.pointCount();
        for (int j = 0; j < m; ++j) {
            CurvePoint* p = &c.points[j];
            if (!p->selected && !wholeShape) continue;
            // Set before the filter below, so the result can be true although nothing was added,
            // as when only a handle is selected.
            any = true;
            // With two non-linear curves of 4 points, only point 0 of each and point 3 of the
            // second can pass.
            bool collected = c.type == Curve2::Linear || (p->isAnchor() && (j == 0 || (i == n - 1 && j == m - 1)));
            if (!collected) continue;
            CurvePoint* twin = jointTwin(p);
            // The closing point of a closed path is collected once, with the path's first point.
            if (lists.movedCount() > 1 && i > 0 && j > 0 && (p == pathStart || twin == pathStart)) continue;
            lists.addAnchor(p);
            lists.addMoved(p);
            if (twin) {
                lists.addAnchor(twin);
                lists.addMoved(twin);
            }
            if (!isParametric()) {
                // Handles go into the moved list only, never among the anchors.
                if (CurvePoint* before = handleBeforeAnchor(p, twin)) lists.addMoved(before);
                if (CurvePoint* after = handleOfAnchor(p, twin)) lists.addMoved(after);
            }
        }
    }
    return any;
}

void CompositeCurve2::removePointRefs(PointRefList& list) const {
    // Going backwards keeps the indices still to be visited valid after a removal.
    for (int k = list.count() - 1; k >= 0; --k)
        if (curveIndexOfPoint(list[k]) >= 0) list.removeAt(k, 1);
}

void CompositeCurve2::normalizeToUnitSquare() {
    int n = curves.count();
    if (n == 0) return;
    const CurvePoint* first = curves[0].firstPoint();
    const CurvePoint* last = curves[n - 1].lastPoint();
    if (first && last && last->x < first->x) reverse();

    bool anyPoint = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Curve2& c : curves) {
        int m = c.pointCount();
        // Inner points of such a curve do not count towards the extents, so scaling may put them
        // outside 0 to 1.
        bool skipHandles = c.type == Curve2::Bezier && (m == 3 || m == 4);
        for (int j = 0; j < m; ++j) {
            if (skipHandles && j != 0 && j != m - 1) continue;
            const CurvePoint& p = c.points[j];
            if (!anyPoint) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                anyPoint = true;
            }
            minX = p.x < minX ? p.x : minX;
            maxX = p.x > maxX ? p.x : maxX;
            minY = p.y < minY ? p.y : minY;
            maxY = p.y > maxY ? p.y : maxY;
        }
    }
    if (!anyPoint) return;
    // A span under 0.001 is shifted but not stretched, which also avoids dividing by zero. For x
    // from 2 to 6 the factor is 0.25, and 3 becomes 0.25.
    double fx = maxX - minX < 0.001 ? 1 : 1 / (maxX - minX);
    double fy = maxY - minY < 0.001 ? 1 : 1 / (maxY - minY);
    for (Curve2& c : curves)
        for (CurvePoint& p : c.points) {
            p.x = (p.x - minX) * fx;
            p.y = (p.y - minY) * fy;
            // This also pulls handles into range, in x only: 1.3 becomes 1, while y keeps its
            // value.
            if (p.x < 0.0001) p.x = 0;
            if (p.x > 0.9999) p.x = 1;
        }
    CurvePoint* start = curves[0].firstPoint();
    CurvePoint* end = curves[n - 1].lastPoint();
    // Nearly level ends are made level: 0.42 and 0.45 both become 0.42.
    if (start && end && start->y != end->y && std::fabs(start->y - end->y) < 0.1) end->y = start->y;
    for (Curve2& c : curves) c.computeLength();
}
