// CompositeCurve2: one path of an outline: curves joined end to start.
#include "geometry/CompositeCurve2.h"

#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "geometry/CurveMath.h"
#include "geometry/SharedCurvePoints.h"

#include <cmath>
#include <cstring>

using namespace curvemath;

namespace {

constexpr double kSamePosition = 1e-6;

// Whether two ends join is left to endsJoin, the rule for connecting curves; samePosition is a
// separate test, used when looking for twins and distinct anchors.
bool joins(const CurvePoint& a, const CurvePoint& b) {
    return CompositeCurve2::endsJoin(a.position(), b.position());
}

// Compared per axis, not by distance: both differences must be below the limit.
bool samePosition(const CurvePoint& a, const CurvePoint& b) {
    return std::fabs(a.x - b.x) < kSamePosition && std::fabs(a.y - b.y) < kSamePosition;
}

} // namespace

CompositeCurve2::CompositeCurve2() {}

// The CommandEnabler base starts fresh instead of being copied. shapeParams is an array and is
// copied in the body.
CompositeCurve2::CompositeCurve2(const CompositeCurve2& other)
    : CommandEnabler(), closed(other.closed), shapeType(other.shapeType), shapeX(other.shapeX), shapeY(other.shapeY),
      shapeWidth(other.shapeWidth), shapeHeight(other.shapeHeight), pointModification(other.pointModification),
      mirror(other.mirror), rotAngle(other.rotAngle), shapeSelected(other.shapeSelected), curves(other.curves),
      modifiedCurves(other.modifiedCurves), mirroredCurves(other.mirroredCurves) {
    std::memcpy(shapeParams, other.shapeParams, sizeof shapeParams);
}

CompositeCurve2& CompositeCurve2::operator=(const CompositeCurve2& other) {
    assign(other);
    return *this;
}

CompositeCurve2::~CompositeCurve2() {
    // Curves built together share their points' blocks: each block gets its shares back at once.
    releaseSharedCurvePoints(curves);
}

void CompositeCurve2::assign(const CompositeCurve2& other) {
    if (&other == this) return;
    closed = other.closed;
    shapeType = other.shapeType;
    shapeX = other.shapeX;
    shapeY = other.shapeY;
    shapeWidth = other.shapeWidth;
    shapeHeight = other.shapeHeight;
    std::memcpy(shapeParams, other.shapeParams, sizeof shapeParams);
    pointModification = other.pointModification;
    mirror = other.mirror;
    rotAngle = other.rotAngle;
    shapeSelected = other.shapeSelected;
    skipPoints = other.skipPoints;
    curves = other.curves;
    modifiedCurves = other.modifiedCurves;
    mirroredCurves = other.mirroredCurves;
}

// Only the curves and the shape type change; closed, modifiedCurves and mirroredCurves keep what
// they held.
void CompositeCurve2::clear() {
    for (int i = 0; i < curves.count(); ++i) curves[i].reset();
    curves.clear();
    shapeType = CUSTOM;
}

// A path that is custom already is left alone, without a new look at its joints. Otherwise the
// joint flags and the closed bit are worked out again from the points.
void CompositeCurve2::makeCustom() {
    if (shapeType == CUSTOM) return;
    shapeType = CUSTOM;
    detectClosedCurves();
}

// Coordinates are compared exactly, without a tolerance. modifiedCurves and mirroredCurves take no
// part, so paths that differ only there are equal.
bool CompositeCurve2::equals(const CompositeCurve2& other) const {
    if (shapeType != other.shapeType || shapeX != other.shapeX || shapeY != other.shapeY ||
        shapeWidth != other.shapeWidth || shapeHeight != other.shapeHeight || rotAngle != other.rotAngle ||
        shapeSelected != other.shapeSelected || closed != other.closed ||
        pointModification != other.pointModification || mirror != other.mirror ||
        curves.count() != other.curves.count())
        return false;
    for (int i = 0; i < curves.count(); ++i)
        if (!curves[i].equals(other.curves[i])) return false;
    return true;
}

// Marks which curve ends meet. Without a list, or with the path's own curves, it also updates bit
// 0 of closed; for any other list only the curves' flags change, so the path's state is not
// disturbed by a derived list.
void CompositeCurve2::detectClosedCurves(CurveList2* list) {
    bool own = list == nullptr || list == &curves;
    CurveList2& l = own ? curves : *list;
    int n = l.count();
    // An empty list, or one whose first curve has no points, returns before anything is reset, so
    // the earlier flags and closed bit stay.
    if (n == 0 || l[0].pointCount() == 0) return;
    const uint16_t allBits = Curve2::attachedHead | Curve2::attachedTail | Curve2::closedCurve;
    // The code below only sets bits, so stale ones have to go first. Other bits in flags and
    // closed are preserved.
    for (int i = 0; i < n; ++i) l[i].flags &= static_cast<uint16_t>(~allBits);
    if (own) closed &= ~1;

    if (n == 1) {
        Curve2& c = l[0];
        int m = c.pointCount();
        // A lone curve closes on itself and gets closedCurve rather than the attached bits. It
        // needs three points, since two joined ends alone would enclose nothing.
        if (m >= 3 && c.points[0].isAnchor() && c.points[m - 1].isAnchor() && joins(c.points[0], c.points[m - 1])) {
            c.flags |= Curve2::closedCurve;
            if (own) closed |= 1;
        }
        return;
    }

    // A single gap between neighbours clears this, but the joints that do meet are still flagged
    // on both sides.
    bool allJoined = true;
    for (int i = 0; i + 1 < n; ++i) {
        const CurvePoint* end = l[i].lastPoint();
        const CurvePoint* start = l[i + 1].firstPoint();
        if (end && start && joins(*end, *start)) {
            l[i].flags |= Curve2::attachedTail;
            l[i + 1].flags |= Curve2::attachedHead;
        } else {
            allJoined = false;
        }
    }
    const CurvePoint* end = l[n - 1].lastPoint();
    const CurvePoint* start = l[0].firstPoint();
    // The joint from the last curve back to the first is flagged even if there is a gap elsewhere.
    // The path counts as closed only when the inner joints all hold as well and both points here
    // are anchors.
    if (end && start && joins(*end, *start)) {
        l[n - 1].flags |= Curve2::attachedTail;
        l[0].flags |= Curve2::attachedHead;
        if (own && start->isAnchor() && end->isAnchor() && allJoined) closed |= 1;
    }
}

// Looks in the first curve alone: if that has no anchor, later curves are not searched.
CurvePoint* CompositeCurve2::firstAnchor() {
    return curves.count() > 0 ? curves[0].firstAnchor() : nullptr;
}

CurvePoint* CompositeCurve2::lastAnchor() {
    return curves.count() > 0 ? curves[curves.count() - 1].lastAnchor() : nullptr;
}

CurvePoint* CompositeCurve2::lastPoint() {
    return curves.count() > 0 ? curves[curves.count() - 1].lastPoint() : nullptr;
}

bool CompositeCurve2::hasLinearCurve() const {
    for (int i = 0; i < curves.count(); ++i)
        if (curves[i].type == Curve2::Linear) return true;
    return false;
}

// A cubic Bezier needs two anchors and two handles, a line two points. One such curve is enough.
bool CompositeCurve2::hasUsableCurve() const {
    for (int i = 0; i < curves.count(); ++i) {
        const Curve2& c = curves[i];
        if ((c.type == Curve2::Bezier && c.pointCount() >= 4) || (c.type == Curve2::Linear && c.pointCount() >= 2))
            return true;
    }
    return false;
}

// The cast is sound because this method is not const and the list chosen is a member of this
// object. The same holds for outlineCurves.
CurveList2& CompositeCurve2::activeCurves() {
    return const_cast<CurveList2&>(curvesInUse(true));
}

CurveList2& CompositeCurve2::outlineCurves() {
    return const_cast<CurveList2&>(curvesInUse(false));
}

// The order decides: mirrored curves win if asked for, switched on and present; then modified
// curves if pointModification is set; otherwise the original ones. An empty mirrored list
// therefore falls through instead of giving an empty outline.
const CurveList2& CompositeCurve2::curvesInUse(bool useMirrored) const {
    if (useMirrored && mirror && mirroredCurves.count() > 0) return mirroredCurves;
    if (pointModification) return modifiedCurves;
    return curves;
}

// Turns a vertex near q into a fraction of the whole path's length. walked is handed from curve to
// curve, while before sums the lengths of those passed. With lengths 10, 20, 10 and walked at 25
// when the second curve matches, t is 25 / 40 = 0.625. A path of zero length gives 0, and t is
// left untouched when nothing matches.
bool CompositeCurve2::parameterOfPoint(Point2D& q, double tolerance, double& t) const {
    double walked = 0, before = 0;
    int n = curves.count();
    int match = -1;
    for (int i = 0; i < n; ++i) {
        if (curves[i].locateVertex(q, tolerance, walked)) {
            match = i;
            break;
        }
        before += curves[i].length;
    }
    if (match < 0) return false;
    double total = before;
    for (int i = match; i < n; ++i) total += curves[i].length;
    t = total != 0 ? walked / total : 0;
    return true;
}

// The search goes by ownership, not position, so of two coincident joint points each finds its own
// curve. The result is -1 if no curve in the list owns the point.
int CompositeCurve2::curveIndexOfPoint(const CurvePoint* point, const CurveList2* list) const {
    const CurveList2& l = list ? *list : curves;
    for (int i = 0; i < l.count(); ++i)
        if (l[i].ownsPoint(point)) return i;
    return -1;
}

// Matches by address: the curve must end in a or b itself, not in a point at the same place.
// Taking two candidates lets a caller pass both points of a joint, of which one ends a curve and
// the other starts one. The handle is the point just before the end.
CurvePoint* CompositeCurve2::handleBeforeAnchor(const CurvePoint* a, const CurvePoint* b, CurveList2* list) {
    CurveList2& l = list ? *list : curves;
    for (int i = 0; i < l.count(); ++i) {
        Curve2& c = l[i];
        int n = c.pointCount();
        if (c.type != Curve2::Bezier || n <= 1) continue;
        CurvePoint* last = &c.points[n - 1];
        if ((last == a || last == b) && last->isAnchor()) return &c.points[n - 2];
    }
    return nullptr;
}

// The counterpart of handleBeforeAnchor: the curve must start in a or b, and the handle is its
// second point.
CurvePoint* CompositeCurve2::handleOfAnchor(const CurvePoint* a, const CurvePoint* b, CurveList2* list) {
    CurveList2& l = list ? *list : curves;
    for (int i = 0; i < l.count(); ++i) {
        Curve2& c = l[i];
        if (c.type != Curve2::Bezier || c.pointCount() <= 1) continue;
        CurvePoint* first = &c.points[0];
        if ((first == a || first == b) && first->isAnchor()) return &c.points[1];
    }
    return nullptr;
}

// Finds the point of the neighbouring curve that lies on the given curve end. The list wraps
// around, so in a path of one closed curve the first point's twin is that curve's last point. An
// inner point has no twin and ends the search at once.
CurvePoint* CompositeCurve2::jointTwin(const CurvePoint* point, CurveList2* list) {
    CurveList2& l = list ? *list : curves;
    int n = l.count();
    for (int i = 0; i < n; ++i) {
        Curve2& c = l[i];
        int m = c.pointCount();
        if (m == 0) continue;
        CurvePoint* twin = nullptr;
        if (point == &c.points[0])
            twin = l[i == 0 ? n - 1 : i - 1].lastPoint();
        else if (point == &c.points[m - 1])
            twin = l[i == n - 1 ? 0 : i + 1].firstPoint();
        else if (c.ownsPoint(point))
            return nullptr;
        else
            continue;
        // Neighbours in the list need not touch, so the candidate counts only if it lies at the
        // same position.
        if (twin && samePosition(*twin, *point)) return twin;
        return nullptr;
    }
    return nullptr;
}

namespace {

// Anchors at the origin's position are skipped, as a joint's twin would otherwise be found instead
// of a real neighbour. Both bounds are tested because step may be negative.
CurvePoint* distinctAnchorInCurve(Curve2& c, int from, int step, const CurvePoint& origin) {
    for (int j = from; j >= 0 && j < c.pointCount(); j += step) {
        CurvePoint& p = c.points[j];
        if (p.isAnchor() && !samePosition(p, origin)) return &p;
    }
    return nullptr;
}

} // namespace

namespace {

// From the first point of the list at the given point's position, the nearest anchor at another position in
// the walking direction, inside its curve first and then in the neighbouring curve (the list wraps around).
CurvePoint* distinctAnchor(CurveList2& l, const CurvePoint* point, int step) {
    int n = l.count();
    const CurvePoint origin = *point;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < l[i].pointCount(); ++j) {
            // The start is found by position, so the first point lying there is used even if the
            // caller passed its twin. Whatever that start yields is returned; later matches are
            // not tried.
            if (!samePosition(l[i].points[j], origin)) continue;
            if (CurvePoint* found = distinctAnchorInCurve(l[i], j + step, step, origin)) return found;
            // Adding n keeps the index from going negative: with 3 curves, stepping back from 0
            // gives 2. With a single curve the neighbour is the curve itself, so the walk goes
            // round it. No curve beyond this one is searched.
            Curve2& neighbour = l[(i + step + n) % n];
            return distinctAnchorInCurve(neighbour, step < 0 ? neighbour.pointCount() - 1 : 0, step, origin);
        }
    }
    return nullptr;
}

} // namespace

CurvePoint* CompositeCurve2::previousDistinctAnchor(const CurvePoint* point, CurveList2* list) {
    return distinctAnchor(list ? *list : curves, point, -1);
}

CurvePoint* CompositeCurve2::nextDistinctAnchor(const CurvePoint* point, CurveList2* list) {
    return distinctAnchor(list ? *list : curves, point, 1);
}

void CompositeCurve2::deselectAll() {
    shapeSelected = 0;
    for (int i = 0; i < curves.count(); ++i) curves[i].deselectPoints();
}

void CompositeCurve2::translate(double dx, double dy) {
    for (int i = 0; i < curves.count(); ++i) curves[i].translate(dx, dy);
    // The curves have been moved already; the shape's centre must follow, or the next
    // regenerateShape would put the shape back at its old place.
    if (isParametric()) {
        shapeX += dx;
        shapeY += dy;
    }
}

void CompositeCurve2::transform(const Matrix4& m, bool addRotation, bool negateRotation) {
    const Transform decomposed = Transform::fromMatrix(m, Vector3{0, 0, 0}, "trs", "xyz");
    const Vector3 scaleFactors = decomposed.scale();
    const Vector3 rotation = decomposed.rotate();
    // A parametric shape changes its parameters and is rebuilt from them, so its curves must not
    // be transformed as well; hence the early return. The angle is added before it is negated: 10
    // plus a rotation of 30 becomes -40 when both are asked for.
    if (isParametric()) {
        Vector3 centre = m.transformPoint(Vector3{shapeX, shapeY, 0});
        shapeX = centre.x;
        shapeY = centre.y;
        shapeWidth *= scaleFactors.x;
        shapeHeight *= scaleFactors.y;
        if (addRotation) rotAngle += rotation.z;
        if (negateRotation) rotAngle = -rotAngle;
        regenerateShape();
        return;
    }
    // Here the points carry the whole transform, and rotAngle merely records the turn.
    // negateRotation has no effect on this branch.
    for (int i = 0; i < curves.count(); ++i) curves[i].transform(m);
    if (addRotation) rotAngle += rotation.z;
}

void CompositeCurve2::convertLinearToBezier() {
    CurveList2 rebuilt(0, 2);
    for (int i = 0; i < curves.count(); ++i) {
        const Curve2& c = curves[i];
        int n = c.pointCount();
        if (c.type == Curve2::Bezier) {
            rebuilt.append(c);
            continue;
        }
        // Curves that are neither Bezier nor Linear, and lines without points, are left out of the
        // result.
        if (c.type != Curve2::Linear || n == 0) continue;
        // A single point has no segment to convert, so it is kept as an anchor with one fixed
        // handle on top of it.
        if (n == 1) {
            Curve2 stub;
            stub.type = Curve2::Bezier;
            stub.points.append(c.points[0]);
            CurvePoint handle = c.points[0];
            handle.pType = CurvePoint::HANDLE_FIXED;
            stub.points.append(handle);
            rebuilt.append(stub);
            continue;
        }
        // Each segment becomes its own four-point Bezier, so a line of 4 points gives 3 curves and
        // its inner points appear twice. Both handles sit on their anchors, which keeps the curve
        // straight.
        for (int k = 0; k + 1 < n; ++k) {
            Curve2 segment;
            segment.type = Curve2::Bezier;
            CurvePoint a = c.points[k], b = c.points[k + 1];
            a.pPointTightness = 0;
            b.pPointTightness = 0;
            CurvePoint ha(a.x, a.y), hb(b.x, b.y);
            ha.pType = hb.pType = CurvePoint::HANDLE_FIXED;
            ha.pPointTightness = hb.pPointTightness = 0;
            segment.points.append(a);
            segment.points.append(ha);
            segment.points.append(hb);
            segment.points.append(b);
            rebuilt.append(segment);
        }
    }
    curves = rebuilt;
    // One line may have become several curves, so joints and indices have shifted and the flags
    // must be worked out afresh.
    detectClosedCurves();
}

void CompositeCurve2::collapseShortHandles(double limit) {
    for (int i = 0; i < curves.count(); ++i) curves[i].collapseShortHandles(limit);
}

// The joint flags and the closed bit are not worked out here; a caller that relies on them runs
// detectClosedCurves afterwards. The other path must not be this one, as its count is read again
// on each turn while curves grows.
void CompositeCurve2::appendTranslatedCurves(const CompositeCurve2& other, double dx, double dy) {
    for (int i = 0; i < other.curves.count(); ++i) {
        int index = curves.append(Curve2());
        curves[index].assignTranslated(other.curves[i], dx, dy);
    }
}
