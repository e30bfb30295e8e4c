// Evaluating a whole path and flattening it into the loops of a 2D shape database.

#include "geometry/CompositeCurve2.h"

#include "geometry/CurveMath.h"
#include "geometry/Geo2Interface.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace curvemath;

namespace {

// The smallest cosine c in [-1, 1] whose angle in degrees, acos(c) x 180 / pi as angleDegrees computes it, lies
// below the limit (2 when there is none). That angle falls as c grows, so it lies below the limit exactly for
// the cosines from this one up: a joint is then told by a comparison instead of an arc cosine. Found by
// halving over the doubles in order.
double smallestCosineBelow(double limitDegrees) {
    auto key = [](double v) {
        int64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits < 0 ? -(bits & INT64_MAX) - 1 : bits;
    };
    auto value = [](int64_t k) {
        const int64_t bits = k < 0 ? (-(k + 1)) | INT64_MIN : k;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    auto below = [limitDegrees](double c) { return std::acos(c) * 180.0 / 3.1415927 < limitDegrees; };
    if (!below(1.0)) return 2.0;
    int64_t lo = key(-1.0), hi = key(1.0); // below(value(hi)) holds
    if (below(-1.0)) return -1.0;
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (below(value(mid)))
            hi = mid;
        else
            lo = mid;
    }
    return value(hi);
}

// Whether the normals a and b meet at less than the limit angle: angleDegrees(a, b) < limit, without the arc
// cosine. The last limit asked for is remembered per thread with its cosine.
bool isSmoothJoint(const Point2D& a, const Point2D& b, double limitDegrees) {
    // A NaN limit never lets a joint pass, which the first threshold already says.
    thread_local double lastLimit = std::nan("");
    thread_local double threshold = 2.0;
    if (!(limitDegrees == lastLimit) && !(std::isnan(limitDegrees) && std::isnan(lastLimit))) {
        threshold = smallestCosineBelow(limitDegrees);
        lastLimit = limitDegrees;
    }
    double c = dot(unit(a), unit(b));
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return c >= threshold;
}

// One loop being collected from consecutive curves of a path.
struct LoopCollector {
    PointList2 points{512, 10};
    PointList2 normals{512, 10};
    PointList2 curvePoints{64, 10};
    PointList2 curveNormals{64, 10};
    DynArray<int32_t> positionIndices;
    DynArray<int32_t> normalIndices;
    DynArray<int32_t> texCoordIndices;
    DynArray<double> walkedLengths;
    PointList2 texCoords{512, 10};

    void reset() {
        points.setCount(0);
        normals.setCount(0);
    }

    // Joins the curve's flattened points onto the loop; a smooth joint keeps one point.
    void appendCurve(double smoothAngle, bool shareNormals) {
        int m = curvePoints.count();
        int from = 0;
        if (points.count() > 0) {
            if (isSmoothJoint(normals[normals.count() - 1], curveNormals[0], smoothAngle)) {
                if (shareNormals)
                    curveNormals[0] = normals[normals.count() - 1];
                else
                    from = 1;
            }
        }
        if (m > from) {
            points.appendN(curvePoints.data() + from, m - from);
            normals.appendN(curveNormals.data() + from, m - from);
        }
        curvePoints.setCount(0);
        curveNormals.setCount(0);
    }

    void emit(int32_t kind, int shapeIndex, Geo2Interface* target, int count) {
        // The lengths walked and the texture coordinates are worked out in loops of their own, apart from the
        // calls into the target, so that their square roots and divisions overlap.
        walkedLengths.setCount(count);
        double* walked = walkedLengths.data();
        const Point2D* p = points.data();
        double total = 0;
        if (count > 0) walked[0] = 0;
        for (int i = 1; i < count; ++i) {
            total += distance(p[i - 1], p[i]);
            walked[i] = total;
        }
        texCoords.setCount(count);
        for (int i = 0; i < count; ++i)
            texCoords[i] = Point2D{(i == 0 || total == 0) ? 1.0 : 1.0 - walked[i] / total, 0};
        positionIndices.setCount(count);
        normalIndices.setCount(count);
        texCoordIndices.setCount(count);
        target->addCorners(count, points.data(), normals.data(), texCoords.data(), positionIndices.data(),
                           normalIndices.data(), texCoordIndices.data());
        target->addLoop(kind, shapeIndex + 1, count, positionIndices.data(), count, normalIndices.data(), count,
                        texCoordIndices.data());
    }
};

// Whether curve i ends the loop it belongs to.
bool endsLoop(const CurveList2& list, int i) {
    const Curve2& c = list[i];
    int n = list.count();
    if (!c.hasFlag(Curve2::attachedTail) || c.hasFlag(Curve2::closedCurve)) return true;
    if (i == n - 1) return true;
    if (i == n - 2 && list[n - 1].isDegenerate()) return true;
    return false;
}

template <class FlattenCurve, class Emit>
int flattenPath(const CompositeCurve2& path, bool useMirrored, double smoothAngle, bool shareNormals,
                FlattenCurve flattenCurve, Emit emit) {
    const CurveList2& list = path.curvesInUse(useMirrored);
    // The working lists live as long as the thread, so flattening a path reuses them instead of allocating.
    thread_local LoopCollector collector;
    LoopCollector& loop = collector;
    loop.reset();
    loop.curvePoints.setCount(0);
    loop.curveNormals.setCount(0);
    for (int i = 0; i < list.count(); ++i) {
        const Curve2& c = list[i];
        int result = flattenCurve(c, loop.curvePoints, loop.curveNormals);
        if (result != 0) return result;
        // A curve without points neither adds to nor ends the loop, so a run ended only by degenerate
        // curves is never emitted.
        if (loop.curvePoints.count() == 0) continue;
        loop.appendCurve(smoothAngle, shareNormals);
        if (endsLoop(list, i)) {
            int32_t kind = (c.hasFlag(Curve2::closedCurve) || path.isClosed()) ? 0 : 2;
            if (loop.points.count() > 0) emit(loop, kind);
            loop.reset();
        }
    }
    return 0;
}

} // namespace

int CompositeCurve2::flattenByTolerance(bool useMirrored, double tolerance, double smoothAngle, int shapeIndex,
                                        Geo2Interface* target) const {
    auto flattenCurve = [tolerance](const Curve2& c, PointList2& pts, PointList2& normals) {
        pts.setCount(0);
        normals.setCount(0);
        if (c.type == Curve2::Linear) return c.flattenPolyline(pts, normals);
        if (c.type == Curve2::Bezier) return c.flattenAdaptive(tolerance, pts, normals);
        return c.type == Curve2::Empty ? 0 : -1;
    };
    auto emit = [shapeIndex, target](LoopCollector& loop, int32_t kind) {
        loop.emit(kind, shapeIndex, target, loop.points.count());
    };
    return flattenPath(*this, useMirrored, smoothAngle, false, flattenCurve, emit);
}

int CompositeCurve2::flattenBySteps(bool useMirrored, int steps, double smoothAngle, bool shareNormals, int shapeIndex,
                                    Geo2Interface* target) const {
    auto flattenCurve = [steps](const Curve2& c, PointList2& pts, PointList2& normals) {
        pts.setCount(0);
        normals.setCount(0);
        if (c.type == Curve2::Linear) return c.flattenPolylineSubdivided(steps, pts, normals, true);
        if (c.type == Curve2::Bezier) return c.flattenUniform(static_cast<unsigned>(steps), pts, normals);
        return c.type == Curve2::Empty ? 0 : -1;
    };
    auto emit = [shapeIndex, target, smoothAngle, shareNormals](LoopCollector& loop, int32_t kind) {
        int count = loop.points.count();
        if (kind == 0 && count > 0) {
            double angle = angleDegrees(loop.normals[count - 1], loop.normals[0]);
            if (angle < smoothAngle) {
                if (shareNormals)
                    loop.normals[count - 1] = loop.normals[0];
                else
                    --count;
            }
        }
        loop.emit(kind, shapeIndex, target, count);
    };
    return flattenPath(*this, useMirrored, smoothAngle, shareNormals, flattenCurve, emit);
}

Point2D CompositeCurve2::pointAtParameter(bool useMirrored, double t, Point2D* normal) const {
    const CurveList2& list = curvesInUse(useMirrored);
    int n = list.count();
    if (n == 0) return Point2D{0, 0};
    if (t <= 0) return list[0].evaluate(0, normal);
    if (t >= 1) return list[n - 1].evaluate(1, normal);
    double total = 0;
    for (int i = 0; i < n; ++i) total += list[i].length;
    double d = t * total, walked = 0;
    for (int i = 0; i < n; ++i) {
        double len = list[i].length;
        if (d <= walked + len) return list[i].evaluate(len > 0 ? (d - walked) / len : 0, normal);
        walked += len;
    }
    return Point2D{0, 0};
}

void CompositeCurve2::anchorParameters(DynArray<double>& list) const {
    double total = 0;
    for (int i = 0; i < curves.count(); ++i) total += curves[i].length;
    double offset = 0;
    for (int i = 0; i < curves.count(); ++i) {
        curves[i].appendAnchorParameters(offset, total, list);
        offset += curves[i].length;
    }
}

double CompositeCurve2::yAtX(bool useMirrored, double x, Point2D* normal) const {
    const CurveList2& list = curvesInUse(useMirrored);
    for (int i = 0; i < list.count(); ++i) {
        const Curve2& c = list[i];
        if (c.pointCount() == 0) continue;
        if (c.points[0].x <= x && x <= c.points[c.pointCount() - 1].x) return c.pointAtX(x, normal).y;
    }
    return 0;
}
