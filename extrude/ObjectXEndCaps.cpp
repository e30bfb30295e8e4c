// The end caps of a lathe: where the turned cross-section ends off the axis, a built-in cap cross-section is
// swept from the contour in to its centre (bevelled, pointed, rounded or domed).
#include "extrude/ContourRoutines.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/SideRings.h"
#include "extrude/SweepSegment.h"
#include "foundation/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// The cap cross-section of a shape code: points (h, s) with h the height as a fraction of the cap height and s
// the radial scale about the contour's centre; false for a code without one.
bool capSection(int code, double P, SweepSegment& out, double& heightFactor, double& k) {
    out.clear();
    // P is capped at 1 so that the inner scale W cannot go negative. With P = 0.4, code 3 gives
    // (0, 1), (0.4, 0.6), (0.4, 0.6), (0.4, 0).
    if (code == 3 || code == 5) P = std::min(P, 1.0);
    const double W = 1.0 - P;
    out.append(Point2D(0, 1), 0.0, 0);
    switch (code) {
    case 3:
    case 5:
        if (code == 5) {
            for (int j = 1; j <= 20; ++j) {
                // a runs from 0 to 1 over the 20 points. The curve starts at (0.05 P, 1) and ends
                // at (P, W + 0.01 P), just short of the points before and after it.
                const double a = (j - 1) / 19.0;
                const double angle = a * M_PI / 2.0;
                out.append(Point2D((std::sin(angle) * 0.95 + 0.05) * P, (std::cos(angle) * 0.99 + 0.01) * P + W), a * P,
                           0);
            }
        }
        out.append(Point2D(P, W), P, 0);
        // The edge point is repeated to get two rings. The zero step between them adds nothing to
        // either tangent, so the bevel and the flat middle shade with a hard edge. At P = 1 the
        // bevel already ends at the centre and no flat is left.
        if (P < 1.0) {
            out.append(Point2D(P, W), P, 0);
            out.append(Point2D(P, 0), 1.0, 0);
        }
        // These heights already contain P; the other codes run h up to 1 and leave the scaling by
        // P to the height factor.
        heightFactor = 1.0;
        k = code == 3 ? 1.0 : P;
        return true;
    case 4:
    case 7: out.append(Point2D(1, 0), 1.0, 0); break;
    case 6:
        for (int j = 1; j <= 20; ++j) {
            const double a = (j - 1) / 19.0;
            const double angle = a * M_PI / 2.0;
            out.append(Point2D(std::sin(angle) * 0.95 + 0.05, std::cos(angle) * 0.99 + 0.01), a, 0);
        }
        out.append(Point2D(1, 0), 1.0, 0);
        break;
    case 8:
        // Straight up at full width, then sloping down to the centre at base height.
        out.append(Point2D(1, 1), 0.5, 0);
        out.append(Point2D(0, 0), 1.0, 0);
        break;
    default: return false;
    }
    heightFactor = P;
    k = P;
    return true;
}

Point2D unitAbove(const Point2D& d, double least) {
    // A vector too short to normalise comes back unchanged, so a zero step stays zero instead of
    // being divided by zero.
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > least ? Point2D(d.x / length, d.y / length) : d;
}

} // namespace

int ObjectX::GeometryPort::buildEndCap(const GeometrySettings& settings, const PolyShape2& outline, bool back,
                                       const Transform& placement) {
    // Bit 1 of parts asks for the front, bit 2 for the back.
    if (!(settings.parts & (back ? 2 : 1))) return 0;
    const int code = back ? settings.backEndCap : settings.frontEndCap;
    if (code == 1 || code == 2) return 0;
    const double P = (back ? settings.backEndCapSize : settings.frontEndCapSize) * 0.01;
    const double along = back ? settings.backEndCapParam : settings.frontEndCapParam;
    const int material = back ? settings.frontMtlidx : settings.backMtlidx;
    const double dy = back ? -1.0 : 1.0;

    Bounds2 box;
    for (int i = 0; i < outline.points.count(); ++i) box.extendByPoint(outline.points[i]);
    // Half the longer side of the outline's box is the unit of cap height. A 40 by 20 outline
    // gives S = 20, so code 4 at size 50 rises 20 * 0.5 = 10.
    const double S = outline.points.count() > 0 ? std::max(box.xmax - box.xmin, box.ymax - box.ymin) / 2.0 : 0.0;
    SweepSegment section;
    double heightFactor = 1.0, k = 1.0;
    if (!capSection(code, P, section, heightFactor, k)) return 0;
    const double H = S * heightFactor;
    const Matrix4 axis = siderings::axisMatrix(settings.buildAxis);
    const Matrix4& place = placement.matrix();
    Matrix4 turn;
    placement.rotationMatrix(turn);

    PolyShape2 copy = outline;
    copy.normalizePoints(100.0, true);
    DynArray<int32_t> starts, depths;
    copy.findLoops(starts, depths, true);
    if (settings.meshingOn) copy.sliceByGrid(settings.tileResolution[0], settings.tileResolution[1], 0.0, 0.0, true);

    // Cap tangents: the height differences weighed by k (and turned for the front cap).
    const int n = section.count();
    DynArray<Point2D> tangents; // (s part, h part)
    for (int j = 0; j < n; ++j) {
        // The first and last points have one neighbour only; the missing side stays zero and the
        // tangent follows the other.
        Point2D in(0, 0), out(0, 0);
        if (j > 0) {
            const Point2D d = section.points[j] - section.points[j - 1];
            in = unitAbove(Point2D(d.y, d.x * k * (back ? 1.0 : -1.0)), 0.001);
        }
        if (j + 1 < n) {
            const Point2D d = section.points[j + 1] - section.points[j];
            out = unitAbove(Point2D(d.y, d.x * k * (back ? 1.0 : -1.0)), 0.001);
        }
        tangents.append(unitAbove(in + out, 0.0));
    }

    const bool partial = std::fabs(settings.buildAngleEnd - settings.buildAngleStart) < 360.0;
    const bool closed = section.isClosed();
    ContourFrame frame, cut;
    // The first pass takes the loops of depth 0 with the perimeter's scale, the second all deeper
    // loops with the hole's.
    for (int which = 0; which < 2; ++which) {
        const double xScale = which == 0 ? settings.perimXScale : settings.holeXScale;
        bringProfilesUpToDate(settings);
        for (int loop = 0; loop < starts.count(); ++loop) {
            if ((which == 0) != (depths[loop] == 0)) continue;
            if (!frame.take(copy, starts[loop], depths[loop])) break;
            Bounds2 loopBox;
            for (int i = 0; i < frame.points.count(); ++i) loopBox.extendByPoint(frame.points[i]);
            // Each loop shrinks towards the centre of its own box, not that of the whole outline.
            const Point2D c((loopBox.xmin + loopBox.xmax) / 2.0, (loopBox.ymin + loopBox.ymax) / 2.0);
            int firstRing = -1, secondRing = -1, previousRing = -1;
            for (int step = 0; step < n; ++step) {
                // The front cap mirrors the back one in z, so it walks the section from the centre
                // out; the reversed ring order makes up for the mirroring in the stitched faces.
                const int j = back ? step : n - 1 - step;
                const double h = section.points[j].x, s = section.points[j].y;
                const double ts = tangents[j].x, th = tangents[j].y;
                const ContourFrame* at = &frame;
                if (partial && frame.points.count() > 2) {
                    // The cut works on a fresh copy for each ring, since frame must stay whole for
                    // the next step.
                    cut = frame;
                    DynArray<Point2D> ring = frame.points;
                    contour::cutToBuildAngles(closed, settings.buildAngleStart, settings.buildAngleEnd,
                                              {cut.points, ring, cut.u, cut.normals, cut.tangents});
                    at = &cut;
                }
                const int count = at->points.count();
                if (count == 0) return 0;
                const int start = mesh_->vertexCount();
                for (int b = 0; b < count; ++b) {
                    const Point2D& p = at->points[b];
                    // At s = 1 the point stays on the contour, at s = 0 it falls on c: with c.x =
                    // 10, p.x = 30 and s = 0.25, x is 15. The front grows towards +z, the back
                    // towards -z.
                    Vector3 position((p.x - c.x) * s + c.x, (p.y - c.y) * s + c.y, dy * (H * h + along));
                    position = place.transformPoint(position);
                    Vector3 normal;
                    if (count == 2) {
                        normal = Vector3(0, back ? -1 : 1, 0);
                    } else if (partial && (b <= 1 || b >= count - 2)) {
                        // The two points at either end of a cut contour keep the contour's normal.
                        // The front's minus cancels with the negation further down, so both caps
                        // end up with the same sign.
                        normal = back ? at->normals[b] : -at->normals[b];
                    } else {
                        // A is the section's direction in space, across the contour and along z;
                        // crossed with the contour's tangent it gives the surface normal. xScale
                        // affects this normal only, not the position.
                        const Vector3 A = at->normals[b] * (-(ts * xScale)) + Vector3(0, 0, th);
                        normal = at->tangents[b].cross(A);
                        if (normal.lengthSquared() > 0.0) normal = Vector3::normalized(normal);
                    }
                    normal = turn.transformPoint(normal);
                    if (normal.lengthSquared() > 0.0) normal = Vector3::normalized(normal);
                    if (!back) normal = -normal;
                    // The cap is built along z, so only the other two axes need the extra turn,
                    // applied after the placement.
                    if (settings.buildAxis == 1 || settings.buildAxis == 2) {
                        position = axis.transformPoint(position);
                        normal = axis.transformPoint(normal);
                    }
                    const double u = back ? at->u[b] : 1.0 - at->u[b];
                    mesh_->appendVertex(float(position.x), float(position.y), float(position.z), float(u),
                                        float(section.params[j]), float(normal.x), float(normal.y), float(normal.z));
                }
                if (step == 0) firstRing = start;
                if (step == 1) secondRing = start;
                if (step > 0) {
                    // When the last ring comes back to the first, the last strip is joined to the
                    // first ring's vertices; the last ring's own have been appended all the same.
                    const bool seam = step == n - 1 &&
                                      siderings::returnsToFirstRing(*mesh_, firstRing, secondRing, previousRing, start);
                    stitchRings(at->points, material, previousRing, seam ? firstRing : start, *mesh_);
                }
                previousRing = start;
            }
        }
    }
    return 1;
}
