// FaceOutline: the face of an extruded object: the flattened outline's loops in one region.
#include "extrude/FaceOutline.h"

#include "extrude/ContourRoutines.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ProfileGeometry.h"
#include "foundation/Angles.h"
#include "geometry/PolyShape2.h"

#include <cmath>

namespace faceoutline {

namespace {

// Offsets smaller than this would leave the face's edges on the sides' first ring.
constexpr double kMinimumOffset = 0.03;
// The most edges of a face whose crossing contours are united (a glyph has a few hundred).
constexpr int32_t kLongestUnited = 4000;

void addLoopWithNormals(PolyShape2& shape, const DynArray<Point2D>& points, const DynArray<Point2D>& normals) {
    while (shape.attributes.count() < shape.points.count()) shape.attributes.append(Point2D(0, 0));
    shape.addLoop(points);
    for (int i = 0; i < normals.count(); ++i) shape.attributes.append(normals[i]);
}

// Doubles every corner link whose direction turns by more than the angle, so that the loop passes the point
// twice in a row.
void splitHardCorners(PolyShape2& shape, double angle) {
    const double c = std::cos((angle > 0 ? angle : 0.0) * kDegreesToRadians);
    const int32_t links = shape.prec.count();
    for (int32_t l = 0; l < links; ++l) {
        const int32_t l1 = shape.prec[l].next;
        if (l1 < 0 || l1 >= shape.prec.count()) continue;
        const int32_t l2 = shape.prec[l1].next;
        if (l2 < 0 || l2 >= shape.prec.count()) continue;
        const int32_t i = shape.prec[l].vertexID, j = shape.prec[l1].vertexID, k = shape.prec[l2].vertexID;
        if (i < 0 || j < 0 || k < 0) continue;
        const Point2D e1 = shape.points[j] - shape.points[i];
        const Point2D e2 = shape.points[k] - shape.points[j];
        const double n1 = std::hypot(e1.x, e1.y), n2 = std::hypot(e2.x, e2.y);
        if (n1 < 0.0001 || n2 < 0.0001) continue;
        if ((e1.x * e2.x + e1.y * e2.y) / (n1 * n2) >= c) continue;
        IndexPair doubled;
        doubled.vertexID = j;
        doubled.next = l1;
        shape.prec[l].next = shape.prec.append(doubled);
    }
}

// Where a concave bend is tighter than the offset, the moved edges around it cross one another in a small loop
// that no point of it comes close enough to the contour to be repaired: edge i crossing edge i + 2. The two
// points between them become the crossing, which cuts the loop off.
void cutSmallLoops(DynArray<Point2D>& loop) {
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        const int n = loop.count();
        for (int i = 0; n >= 5 && i < n; ++i) {
            const Point2D& a = loop[i];
            const Point2D& b = loop[(i + 1) % n];
            const Point2D& c = loop[(i + 2) % n];
            const Point2D& d = loop[(i + 3) % n];
            const Point2D r = b - a, s = d - c;
            const double denominator = r.cross(s);
            if (std::fabs(denominator) < 1e-12) continue;
            const double t = (c - a).cross(s) / denominator;
            const double u = (c - a).cross(r) / denominator;
            if (t > 1e-9 && t < 1 - 1e-9 && u > 1e-9 && u < 1 - 1e-9) {
                const Point2D at = a + r * t;
                loop[(i + 1) % n] = at;
                loop[(i + 2) % n] = at;
                changed = true;
            }
        }
        if (!changed) return;
    }
}

} // namespace

void offsetFaceShape(PolyShape2& face, double d, double hardShadingAngle, int repairMode) {
    DynArray<int32_t> starts, depths;
    face.findLoops(starts, depths, true);
    PolyShape2 offset;
    DynArray<Point2D> loop, moved, kept, normals;
    for (int s = 0; s < starts.count(); ++s) {
        loop.setCount(0);
        int32_t e = starts[s];
        do {
            loop.append(face.points[face.prec[e].vertexID]);
            e = face.prec[e].next;
        } while (e != starts[s] && e >= 0 && loop.count() <= face.prec.count());
        contour::offsetContour(loop, d, repairMode, contour::SharpCorners::AgainstOffset, moved);
        cutSmallLoops(moved);
        kept.setCount(0);
        for (int i = 0; i < moved.count(); ++i) {
            if (kept.count() > 0 && (moved[i] - kept[kept.count() - 1]).lengthSquared() <= 0.0001) continue;
            kept.append(moved[i]);
        }
        if (kept.count() > 1 && (kept[kept.count() - 1] - kept[0]).lengthSquared() < 0.0001)
            kept.setCount(kept.count() - 1);
        if (kept.count() <= 2) continue;
        contour::vertexNormals(kept, normals);
        addLoopWithNormals(offset, kept, normals);
    }
    offset.weldVertices(0.001, 0);
    offset.removeCollinear(0.001);
    splitHardCorners(offset, hardShadingAngle);
    face = offset;
}

void buildFace(const ObjectX::FaceSettings& settings, bool noodle, ProfileGeometry& outline, PolyShape2& face) {
    DynArray<Point2D> points, normals;
    for (int32_t row = 0; row < outline.loopCount(); ++row) {
        const Shape2DB::Loop& record = outline.loopRecord(row);
        const int n = record.positions.count();
        if (n < 3 && !noodle) continue;
        // A loop without a normal per point cannot be offset; the face is built from the other loops.
        if (n != record.normals.count()) continue;
        int start = 0;
        for (int i = 1; i < n; ++i) {
            const Point2D& p = outline.position(record.positions[i]);
            const Point2D& best = outline.position(record.positions[start]);
            if (p.y < best.y || (p.y == best.y && p.x < best.x)) start = i;
        }
        points.setCount(0);
        normals.setCount(0);
        for (int k = 0; k < n; ++k) {
            const int i = (start + k) % n;
            points.append(outline.position(record.positions[i]));
            Point2D normal = outline.normal(record.normals[i]);
            const double length = std::hypot(normal.x, normal.y);
            if (length > 0) normal = normal * (1.0 / length);
            normals.append(normal * -1.0);
        }
        addLoopWithNormals(face, points, normals);
    }
    if (face.prec.count() == 0) return;
    face.orientLoopsByNesting();
    if (!noodle) {
        // Fonts overlap contours (a cedilla on its letter, the halves of a ligature); a solid is their union. The
        // search and the union pair edges whose x-ranges meet, which grows with the square of a rough outline's
        // edges: large artwork is left as drawn.
        if (face.prec.count() <= kLongestUnited && face.hasCrossingEdges()) {
            face.resolveOverlaps();
            face.orientLoopsByNesting();
        }
        const double d =
            std::fabs(settings.frontFaceOffset) <= kMinimumOffset ? kMinimumOffset : settings.frontFaceOffset;
        offsetFaceShape(face, d, settings.hardShadingAngle, settings.offsetRepairMode);
    }
    if (settings.spikeAngle != 0) face.bluntSpikes(settings.spikeAngle, settings.pullBackDistance);
}

} // namespace faceoutline
