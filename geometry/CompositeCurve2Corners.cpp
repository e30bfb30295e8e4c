// Derived outlines of a path: corner treatments, the mirror image, and automatic handles.

#include "geometry/CompositeCurve2.h"

#include "geometry/CurveBuilders.h"
#include "geometry/CurveMath.h"

using namespace curvebuild;
using namespace curvemath;

namespace {

// The corner curve that replaces the cut-off corner: a straight chord for a bevel, a rounded arc otherwise.
Curve2 cornerCurve(const Curve2& model, const Point2D& in, const Point2D& out, const Point2D* corner) {
    Curve2 c;
    c.assign(model);
    c.points.setCount(4);
    Point2D inner1 = corner ? lerp(in, *corner, 0.5) : in;
    Point2D inner2 = corner ? lerp(out, *corner, 0.5) : out;
    c.points[0].setPosition(in);
    c.points[1].setPosition(inner1);
    c.points[2].setPosition(inner2);
    c.points[3].setPosition(out);
    return c;
}

} // namespace

bool CompositeCurve2::applyPointModification() {
    modifiedCurves.setCount(0);
    if (!pointModification) return false;
    CompositeCurve2 work(*this);
    if (work.hasLinearCurve()) work.convertLinearToBezier();
    CurveList2& source = work.curves;
    const int n = source.count();

    // The outline is built by appending, each corner curve ahead of the curve that leaves its corner, so
    // that many corners cost no more than a pass. The curve arriving at a corner is the last one appended,
    // or for the first curve of a closed path the source's last curve, which is appended at its own turn.
    CurveList2& out = modifiedCurves;
    for (int c = 0; c < n; ++c) {
        Curve2& s = source[c];
        Curve2* p = c > 0 ? &out[out.count() - 1] : (isClosed() && n > 1 ? &source[n - 1] : nullptr);
        CurvePoint* corner = s.pointCount() > 0 ? &s.points[0] : nullptr;
        bool treated = corner && corner->pCornerRadius > 0 && corner->isAnchor() && p && s.pointCount() >= 4 &&
                       p->pointCount() >= 4;
        const int cornerType = treated ? static_cast<int>(corner->pCornerType) : 0;
        if (cornerType < CurvePoint::CORNER_BEVEL || cornerType > CurvePoint::CORNER_ROUND2) {
            out.append(s);
            continue;
        }
        const double radius = corner->pCornerRadius;
        const Point2D cornerPos = corner->position();
        CurvePoint& pEnd = p->points[3];
        // The handle leaving the corner, and the one arriving when the arriving curve ends on an anchor at its
        // fourth point.
        CurvePoint& hOut = s.points[1];
        CurvePoint* hIn = p->pointCount() == 4 && pEnd.isAnchor() ? &p->points[2] : nullptr;
        if (cornerType == CurvePoint::CORNER_ROUND2) {
            // The distinct anchors are looked up along the outline as it stands: what is built, then the rest.
            CurveList2 outline(out);
            for (int k = c; k < n; ++k) outline.append(source[k]);
            CurvePoint* cornerHere = &outline[out.count()].points[0];
            const CurvePoint* prev = previousDistinctAnchor(cornerHere, &outline);
            const CurvePoint* next = nextDistinctAnchor(cornerHere, &outline);
            if (hIn && prev && next && prev != cornerHere && next != cornerHere) {
                const Point2D d = unit(sub(next->position(), prev->position()));
                hOut.setPosition(add(cornerPos, mul(d, radius)));
                hIn->setPosition(sub(cornerPos, mul(d, radius)));
            }
        } else {
            const Point2D leave = s.pointAtDistanceFromEnd(cornerPos, radius, true);
            const Point2D arrive = p->pointAtDistanceFromEnd(cornerPos, radius, false);
            corner->setPosition(leave);
            pEnd.setPosition(arrive);
            hOut.setPosition(leave);
            if (hIn) hIn->setPosition(arrive);
            out.append(cornerCurve(s, arrive, leave, cornerType == CurvePoint::CORNER_ROUND ? &cornerPos : nullptr));
        }
        out.append(s);
    }
    for (Curve2& c : out) c.computeLength();
    detectClosedCurves(&out);
    return true;
}

namespace {

// A bridge across the mirror axis from a point (x, y) of one half to its twin of the other half.
Curve2 mirrorBridge(const CurvePoint& from, const CurvePoint& to) {
    CurvePoint a = withType(from, CurvePoint::ANCHOR), b = withType(to, CurvePoint::ANCHOR);
    CurvePoint ha = withType(a, CurvePoint::HANDLE_BROKEN), hb = withType(b, CurvePoint::HANDLE_BROKEN);
    ha.x /= 2;
    hb.x /= 2;
    Curve2 bridge = bezierOf(a, ha, hb, b);
    bridge.flags = Curve2::attachedHead | Curve2::attachedTail;
    return bridge;
}

} // namespace

void CompositeCurve2::buildMirror(bool fromModified) {
    mirror = 1;
    mirroredCurves.setCount(0);
    CompositeCurve2 work(*this);
    if (work.hasLinearCurve()) work.convertLinearToBezier();
    CurveList2& source = fromModified ? work.modifiedCurves : work.curves;
    if (source.count() == 0) return;

    if (source[0].pointCount() > 0 && !source[0].points[0].isAnchor()) source.removeAt(0, 1);
    if (source.count() > 0) {
        const CurvePoint* end = source[source.count() - 1].lastPoint();
        if (end && !end->isAnchor()) source.removeAt(source.count() - 1, 1);
    }
    if (source.count() > 0) {
        Curve2& first = source[0];
        if (first.pointCount() > 1 && first.points[1].isHandle()) {
            first.points[1].pType = CurvePoint::HANDLE_BROKEN;
            first.flags |= Curve2::attachedHead | Curve2::attachedTail;
        }
        Curve2& last = source[source.count() - 1];
        if (last.pointCount() > 2 && last.points[2].isHandle()) {
            last.points[2].pType = CurvePoint::HANDLE_BROKEN;
            last.flags |= Curve2::attachedHead | Curve2::attachedTail;
        }
    }

    int k = source.count();
    mirroredCurves = source;
    reverse(&source);
    for (int i = 0; i < k; ++i) {
        int index = mirroredCurves.append(source[i]);
        for (CurvePoint& p : mirroredCurves[index].points) p.x = -p.x;
    }

    if (!isClosed() && k > 0) {
        const CurvePoint* end = mirroredCurves[mirroredCurves.count() - 1].lastPoint();
        const CurvePoint* start = mirroredCurves[0].firstPoint();
        if (end && start) {
            Curve2 closing = mirrorBridge(*end, *start);
            mirroredCurves.append(closing);
        }
        const CurvePoint* halfEnd = mirroredCurves[k - 1].lastPoint();
        const CurvePoint* halfStart = mirroredCurves[k].firstPoint();
        if (halfEnd && halfStart) {
            Curve2 middle = mirrorBridge(*halfEnd, *halfStart);
            mirroredCurves.insertAfter(middle, k - 1);
        }
    }
    detectClosedCurves(&mirroredCurves);
}

bool CompositeCurve2::applyAutoHandles() {
    if (hasLinearCurve()) convertLinearToBezier();
    bool closedPath = isClosed();
    int n = curves.count();
    for (int i = 0; i < n; ++i) {
        Curve2& c = curves[i];
        if (c.pointCount() <= 3) continue;
        Curve2& prev = curves[i == 0 ? n - 1 : i - 1];
        Point2D p0 = c.points[0].position(), p3 = c.points[3].position();
        Point2D base = p0;
        bool hasPrevP3 = false;
        if (i > 0 || closedPath) {
            base = prev.points.count() > 0 ? prev.points[0].position() : p0;
            hasPrevP3 = prev.pointCount() > 3;
        }
        Point2D d = unit(sub(p3, base));
        c.points[1].setPosition(add(p0, mul(d, distance(p3, p0) * c.points[0].pPointTightness)));
        if (hasPrevP3) {
            Point2D prevP3 = prev.points[3].position();
            double reach = distance(prevP3, prev.points[0].position()) * prev.points[3].pPointTightness;
            prev.points[2].setPosition(sub(prevP3, mul(d, reach)));
        }
        if (i == n - 1 && !closedPath) {
            Point2D e = unit(sub(p3, p0));
            c.points[2].setPosition(sub(p3, mul(e, distance(p3, p0) * c.points[3].pPointTightness)));
        }
    }
    return true;
}
