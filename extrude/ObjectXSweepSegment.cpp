// The cross-section shapes of a bevel profile turned into sweep segments: flattened points, subdivided for
// warps, with extra points where material intervals begin.
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/SweepSegment.h"
#include "geometry/InputProfile2.h"

#include <cmath>

bool SweepSegment::isClosed() const {
    if (points.count() == 0) return false;
    const Point2D d = points[points.count() - 1] - points[0];
    return d.x * d.x + d.y * d.y < 0.001;
}

namespace {

// The most points the edge meshing puts into one cross-section segment: at the least edge meshing the panels offer,
// a segment of a thousand units.
constexpr double kMaxEdgeCuts = 1000.0;

Point2D unitOrZero(const Point2D& d) {
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0.0 ? Point2D(d.x / length, d.y / length) : d;
}

// The direction in which the profile leaves its start (first shape) and reaches its end (last shape).
void lipDirections(InputProfile2* outline, Point2D& start, Point2D& end) {
    start = end = Point2D(0.0, 0.0);
    if (!outline || outline->shapeCount() == 0) return;
    const CompositeCurve2& first = outline->shapes[0];
    const CompositeCurve2& last = outline->shapes[outline->shapeCount() - 1];
    if (first.curves.count() > 0)
        start = unitOrZero(first.pointAtParameter(false, 0.001) - first.pointAtParameter(false, 0.0));
    if (last.curves.count() > 0)
        end = unitOrZero(last.pointAtParameter(false, 1.0) - last.pointAtParameter(false, 0.999));
}

// The current material interval, with a merged pair acting as one.
struct Interval {
    double start = 0.0, end = 1.0;
    int material = 0;
};

Interval intervalAt(const ProfileProperty::ShapeIntervals& row, int k) {
    const MtlInterval& a = row.intervals[k];
    Interval out{a.start, a.end, a.material};
    if (row.reserved[0] == k && k + 1 < row.count()) {
        const MtlInterval& b = row.intervals[k + 1];
        out.start = std::min(a.start, b.end);
        out.end = std::max(a.end, b.end);
        out.material = b.material;
    }
    return out;
}

} // namespace

int ObjectX::GeometryPort::prepareSweepSegment(const GeometrySettings& settings, bool perim, int shape, double xScale,
                                               bool lathe, SweepSegment& out) {
    out.clear();
    ObjectXStyle* style = static_cast<ObjectX*>(owner())->style();
    if (!style) return -1;
    requireFlattening(settings, true);
    if (perim && lathe) hole_.evaluateUpstream();
    auto* profile = static_cast<ProfileGeometry*>((perim ? perimeter_ : hole_).evaluateUpstream());
    if (!profile) {
        addProblem("bad sweep profile (1)!\n");
        return -1;
    }
    if (shape < 0 || shape >= profile->loopCount()) return -1;
    const Shape2DB::Loop& loop = profile->loopRecord(shape);

    DynArray<Point2D> points;
    for (int i = 0; i < loop.positions.count(); ++i) points.append(profile->position(loop.positions[i]));
    if (lathe && points.count() > 0) {
        double lo = points[0].x, hi = points[0].x;
        for (int i = 1; i < points.count(); ++i) lo = std::min(lo, points[i].x), hi = std::max(hi, points[i].x);
        if ((lo + hi) / 2.0 < 0.0)
            for (int i = 0; i < points.count(); ++i) points[i].x = -points[i].x;
    }
    if (loop.kind == 0 && points.count() > 0) {
        const Point2D d = points[points.count() - 1] - points[0];
        if (d.x * d.x + d.y * d.y > 0.0001) points.append(points[0]);
    }

    // Warps bend the sides: long cross-section segments are cut to the edge meshing length.
    if (settings.meshingOn && settings.edgeMeshing > 0.0) {
        const double sx = lathe ? 1.0 : settings.depth * xScale * 0.01;
        const double sy = lathe ? 1.0 : settings.depth * 0.01;
        DynArray<Point2D> meshed;
        for (int i = 0; i < points.count(); ++i) {
            if (i > 0) {
                const Point2D a = points[i - 1], b = points[i];
                const double dx = (b.x - a.x) * sx, dy = (b.y - a.y) * sy;
                const double length = std::sqrt(dx * dx + dy * dy);
                if (length > settings.edgeMeshing) {
                    // A huge depth from a file must not overflow the count (nor take all memory).
                    const int n = static_cast<int>(std::fmin(length / settings.edgeMeshing, kMaxEdgeCuts));
                    for (int k = 1; k <= n; ++k) meshed.append(a + (b - a) * (double(k) / (n + 1)));
                }
            }
            meshed.append(points[i]);
        }
        points = meshed;
    }

    // A lip where the profile leaves or reaches the face sideways keeps the face's edge crisp.
    Point2D startDirection, endDirection;
    Profile* section = perim ? style->perimProfile() : style->holeProfile();
    lipDirections(section ? section->inputProfile() : nullptr, startDirection, endDirection);
    const int n = points.count();
    if (n >= 2) {
        const Point2D p0 = points[0], p1 = points[1], pn = points[n - 1], pm = points[n - 2];
        if (endDirection.x < -0.9) points.insertAfter(Point2D(0.9 * pn.x + (1.0 - 0.9) * pm.x, pn.y), n - 2);
        if (startDirection.x > 0.9) points.insertAfter(Point2D(0.9 * p0.x + 0.1 * p1.x, p0.y), 0);
    }

    DynArray<double> params;
    double total = 0.0;
    for (int i = 0; i < points.count(); ++i) {
        if (i > 0) {
            const Point2D d = points[i] - points[i - 1];
            const double squared = d.x * d.x + d.y * d.y;
            if (squared > 0.0) total += std::sqrt(squared);
        }
        params.append(total);
    }
    if (total > 0.0)
        for (int i = 0; i < params.count(); ++i) params[i] /= total;

    const double scale = lathe ? 1.0 : 0.01;
    auto emit = [&](const Point2D& p, double v, int material) { out.append(p * scale, v, material); };
    ProfileProperty::ShapeIntervals* row = perim ? style->perimPropertyAt(shape) : style->holePropertyAt(shape);
    if (!row || row->count() == 0) {
        for (int i = 0; i < points.count(); ++i) emit(points[i], 1.0 - params[i], 0);
        return 0;
    }
    int k = 0;
    Interval current = intervalAt(*row, 0);
    bool shortRow = false;
    for (int i = 0; i < points.count(); ++i) {
        while (!shortRow && current.end + 0.001 < params[i]) {
            const int next = k + (row->reserved[0] == k ? 2 : 1);
            if (next >= row->count()) {
                // Intervals that stop short of the profile's end: the rest keeps the last material, so that the
                // whole cross-section is swept and the object stays closed.
                // The caller hears of it through the answer 1.
                shortRow = true;
                break;
            }
            k = next;
            current = intervalAt(*row, k);
            const double span = params[i] - params[i - 1];
            const double f = span > 0.0 ? (current.start - params[i - 1]) / span : 0.0;
            emit(points[i - 1] + (points[i] - points[i - 1]) * f, 1.0 - current.start, current.material);
        }
        emit(points[i], 1.0 - params[i], current.material);
    }
    return shortRow ? 1 : 0;
}
