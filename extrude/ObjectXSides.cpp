// The walls of an extruded object: the style's bevel cross-sections swept along every outer contour and hole
// of the face, or turned about the build axis for a lathe, appended to the geometry port's mesh.
#include "extrude/ContourRoutines.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "extrude/SideRings.h"
#include "extrude/WallRings.h"
#include "extrude/SweepSegment.h"
#include "foundation/Transform.h"
#include "geometry/InputProfile2.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Walks the cross-section point by point: each point gives a height, an offset and, for a lathe, a
// scale, and these turn the contour into one ring of mesh vertices. Consecutive rings are then
// joined by stitchRings. The ring, the frame's u values, normals and tangents must stay index for
// index in step, since one loop reads them all.
void sweepAlongContour(const SweepPass& pass, const SweepSegment& segment, const ContourReach& reach,
                       const ContourFrame& frame, PackedObjDB& mesh) {
    const int n = segment.count();
    // An empty segment is what a cross-section that could not be made leaves behind, so it adds no
    // walls.
    if (n == 0) return;
    const ObjectX::GeometrySettings& s = *pass.settings;
    DynArray<Point2D> tangents;
    siderings::profileTangents(segment.points, tangents);

    const int count = frame.points.count();
    DynArray<Point2D> ring;
    // A partial sweep cuts every ring to the build angles, with copies of the contour's arrays kept in step.
    const bool partial = std::fabs(s.buildAngleEnd - s.buildAngleStart) < 360.0;
    // The mean of the section's points is needed only for a closed section under a partial sweep,
    // where both cut faces fan out from it.
    const bool closed = segment.isClosed();
    Point2D profileCentre(0, 0);
    if (closed) {
        for (int d = 0; d < n; ++d) profileCentre = profileCentre + segment.points[d];
        profileCentre = profileCentre * (1.0 / n);
    }
    ContourFrame cut;
    int firstRing = -1, secondRing = -1, previousRing = -1;
    for (int d = 0; d < n; ++d) {
        const Point2D& p = segment.points[d];
        // A lathe reads the section's x as a percentage of the outline's half width: x = 50 puts
        // the ring at half size, x = 100 at full size. An extrusion keeps its ring unscaled.
        const double scale = pass.lathe ? p.x / 100.0 : 1.0;
        const double z = wallrings::ringHeight(pass, p);
        const double v = pass.lathe ? 1.0 - segment.params[d] : segment.params[d];
        reach.ringAt(pass, wallrings::ringOffset(pass, p), frame.points, ring);
        // A ring with another point count cannot be paired with the frame's normals and tangents,
        // so it is left out. previousRing stays as it was, and the next ring that fits is stitched
        // to the last one kept.
        if (ring.count() != count) continue;

        const ContourFrame* at = &frame;
        if (partial && count > 2) {
            // The copy is taken afresh for every ring, because the cut changes the arrays it is
            // given and the next ring must start from the whole contour.
            cut = frame;
            contour::cutToBuildAngles(closed, s.buildAngleStart, s.buildAngleEnd,
                                      {cut.points, ring, cut.u, cut.normals, cut.tangents});
            at = &cut;
        }
        const int c = ring.count();
        // Equal build angles leave no ring at all.
        if (c == 0 || at->points.count() != c) continue;
        const double tx = tangents[d].x, ty = tangents[d].y;
        // The vertices of a ring lie one after another from this index, which is how stitchRings
        // finds them by ring start plus point number.
        const int start = mesh.vertexCount();
        for (int b = 0; b < c; ++b) {
            Vector3 position(scale * ring[b].x, scale * ring[b].y, z);
            // The first two and last two points of a cut ring belong to the flat faces at the
            // build angles. They take the frame's normal as it is instead of one worked out from
            // the section's slope.
            const bool cutFace = partial && (b <= 1 || b >= c - 2);
            if (partial && closed && (b == 0 || b == c - 1)) {
                // The cut faces of a closed section close as fans about the section's centre.
                const double height = pass.lathe ? profileCentre.y : s.depth * 0.5 - s.depth * profileCentre.y;
                const double radial = pass.lathe ? profileCentre.x / 100.0 : 1.0;
                position = Vector3(radial * ring[b].x, radial * ring[b].y, height);
            }
            const Vector3& N = at->normals[b];
            const Vector3& T = at->tangents[b];
            // A follows the section's slope, with its sideways part along N and its upward part
            // along z, so T x A stands at right angles to both contour and section. With T = (1,
            // 0, 0), tx = 0 and ty = 1 the normal is (0, -1, 0), a plain upright wall.
            const Vector3 A = N * (-(tx * pass.xScale)) + Vector3(0, 0, ty);
            Vector3 normal = cutFace ? N : T.cross(A);
            if (normal.lengthSquared() > 0.0) normal = Vector3::normalized(normal);
            // The ring was scaled about the origin, so the lathe's centre is added only now, and
            // the turn to build axis 1 or 2 comes last. The normal takes the same turn but no
            // shift, and has one component negated to go with the lathe's reversed winding.
            if (pass.lathe) {
                position.x += pass.centre.x;
                position.y += pass.centre.y;
                if (s.buildAxis == 1 || s.buildAxis == 2) position = pass.axis.transformPoint(position);
                if (s.buildAxis == 1) {
                    normal = pass.axis.transformPoint(normal);
                    normal.x = -normal.x;
                } else if (s.buildAxis == 2) {
                    normal = pass.axis.transformPoint(normal);
                    normal.y = -normal.y;
                } else {
                    normal.z = -normal.z;
                }
            }
            mesh.appendVertex(float(position.x), float(position.y), float(position.z), float(at->u[b]), float(v),
                              float(normal.x), float(normal.y), float(normal.z));
        }
        // The first two rings are remembered so that the last step can tell whether the section
        // comes back to its start.
        if (firstRing < 0) {
            firstRing = start;
        } else if (secondRing < 0) {
            secondRing = start;
        }
        if (previousRing >= 0) {
            // Only the last section point can close the loop. The band then ends on the first
            // ring's vertices instead of those just appended. Materials belong to the stretches
            // between section points, hence d - 1 for the band that ends at point d.
            const bool seam =
                d == n - 1 && siderings::returnsToFirstRing(mesh, firstRing, secondRing, previousRing, start);
            // Heights grow along the axis, where a bevel's depth runs against it: a lathe's bands are wound the
            // other way round, so that a section drawn upward (as the flattening turns every open one) faces out.
            const int ringStart = seam ? firstRing : start;
            if (pass.lathe)
                ObjectX::GeometryPort::stitchRings(at->points, segment.materials[d - 1], ringStart, previousRing, mesh);
            else
                ObjectX::GeometryPort::stitchRings(at->points, segment.materials[d - 1], previousRing, ringStart, mesh);
        }
        previousRing = start;
    }
}

} // namespace

// Each band joins points e - 1 and e of both rings. Corners that coincide are dropped, so a band
// becomes a quad, a triangle or nothing. Both rings must already be in the mesh with as many
// vertices as the contour has points.
void ObjectX::GeometryPort::stitchRings(const DynArray<Point2D>& contour, int material, int previousRing, int ring,
                                        PackedObjDB& mesh) {
    const int n = contour.count();
    if (n == 0) return;
    const Point2D& first = contour[0];
    const Point2D& last = contour[n - 1];
    // A contour whose end points differ has one band fewer than points: 4 points give 3 bands.
    // When the ends coincide, a last band runs from the last point back to the first, and the
    // corner test below drops it if it has no width.
    const bool open = std::fabs(first.x - last.x) >= 1e-6 || std::fabs(first.y - last.y) >= 1e-6;
    const int bands = open ? n - 1 : n;
    auto same = [&mesh](int a, int b) {
        const PackedVertex& p = mesh.vertices[a];
        const PackedVertex& q = mesh.vertices[b];
        return std::fabs(p.x - q.x) < 1e-6f && std::fabs(p.y - q.y) < 1e-6f && std::fabs(p.z - q.z) < 1e-6f;
    };
    for (int e = 1; e <= bands; ++e) {
        // With ring = 20, previousRing = 10 and e = 1 the corners are 20, 21, 11, 10. The
        // remainder matters only at e = n, where the far corner wraps to point 0.
        const int candidates[4] = {ring + e - 1, ring + (e % n), previousRing + (e % n), previousRing + e - 1};
        int taken[4];
        int count = 0;
        taken[count++] = candidates[0];
        for (int k = 1; k < 4; ++k) {
            // Each corner is compared with the last one taken, and the fourth also with the first,
            // since those two are neighbours around the face. If 20 and 21 coincide, the triangle
            // 20, 11, 10 is left.
            if (same(candidates[k], taken[count - 1])) continue;
            if (k == 3 && same(candidates[k], taken[0])) continue;
            taken[count++] = candidates[k];
        }
        if (count >= 3) mesh.addFaceOfVertices(count, taken, material, material, -1);
    }
}

// Text is appended as it comes, so callers end each message with its own line break.
void ObjectX::GeometryPort::addProblem(const char* text) {
    problems_.appendCString(text);
}

// Both inputs get the same requirements, so perimeter and hole sections are flattened alike.
// Sections are turned upward because the winding of a lathe's bands counts on it.
void ObjectX::GeometryPort::requireFlattening(const GeometrySettings& settings, bool pointModification) {
    ObjectXStyle::FlattenedProfileSettings required;
    required.tolerance = settings.flattenTolerance;
    required.cornerAngle = settings.hardShadingAngle;
    required.applyPointModification = pointModification ? 1 : 0;
    required.applyMirror = 0;
    required.orientUpward = 1;
    perimeter_.setRequiredSettings(&required);
    hole_.setRequiredSettings(&required);
}

void ObjectX::GeometryPort::bringProfilesUpToDate(const GeometrySettings& settings) {
    // The requirements go in before the inputs are evaluated, so that the evaluation works to
    // them.
    requireFlattening(settings, false);
    perimeter_.evaluateUpstream();
    hole_.evaluateUpstream();
}

// Starts a new problem list, then builds in a fixed order: cross-sections, walled loops, closing
// of the caps on the wall rings, and the sweep itself. A lathe's end caps come last and do not
// depend on the sides being asked for.
int ObjectX::GeometryPort::buildSides(const GeometrySettings& settings, DynArray<PolyShape2>* faces) {
    problems_ = AString();
    ObjectXStyle* style = static_cast<ObjectX*>(owner())->style();
    if (!style) {
        addProblem("no extrusion style.\n");
        return 0;
    }
    // Having no face is not a failure: there is nothing to sweep, so 1 is returned with no problem
    // noted.
    if (!faces || faces->count() == 0) return 1;
    const int kind = style->kind();
    const bool lathe = kind == ObjectXStyle::kLong;
    PolyShape2 outline = (*faces)[0];
    // Taken before any wall is appended, so it marks where the vertices already in the mesh end.
    // closeOnRings is given it for that reason.
    const int capVertices = mesh_->vertexCount();

    SweepPass pass{&settings, settings.perimXScale, lathe, Point2D(0, 0), siderings::axisMatrix(settings.buildAxis)};
    // The lathe is built about the centre of its outline, scaled to 200 across, whether or not it has sides.
    if (lathe) {
        const Vector3 centre = outline.normalizePoints(100.0, true);
        pass.centre = Point2D(centre.x, centre.y);
    }
    int result = 1;
    if (!(settings.parts & (ObjectXStyle::kPerimPart | ObjectXStyle::kHolePart)) || kind == ObjectXStyle::kNoodle) {
        bringProfilesUpToDate(settings);
    } else {
        DynArray<int32_t> starts, depths;
        outline.findLoops(starts, depths, true);
        if (settings.meshingOn)
            outline.sliceByGrid(settings.tileResolution[0], settings.tileResolution[1], 0.0, 0.0, true);
        SweepPass passes[2] = {pass, pass};
        DynArray<SweepSegment> segments[2];
        for (int which = 0; which < 2; ++which) {
            // A lathe uses the perim cross-section in both passes, so its holes are turned with
            // the perim profile too.
            const bool perim = which == 0 || lathe;
            const int part = which == 0 ? ObjectXStyle::kPerimPart : ObjectXStyle::kHolePart;
            passes[which].xScale = which == 0 ? settings.perimXScale : settings.holeXScale;
            // A style without a cross-section gets the built-in flat sides.
            const int shapeCount = std::max(0, static_cast<ObjectX*>(owner())->sectionShapeCount(perim));
            if (shapeCount == 0 && (settings.parts & part)) {
                addProblem(perim ? "no perim profile.\n" : "no hole profile.\n");
                result = 0;
            }
            segments[which].ensureRoom(shapeCount / 10 * 10 + 10);
            for (int j = 0; j < shapeCount; ++j) {
                segments[which].append(SweepSegment());
                if (prepareSweepSegment(settings, perim, j, perim ? settings.perimXScale : settings.holeXScale, lathe,
                                        segments[which][j]) < 0 &&
                    which == 1 && (settings.parts & ObjectXStyle::kHolePart)) {
                    // A hole cross-section that cannot be made costs the holes their sides, nothing else.
                    addProblem("bad hole path.\n");
                    result = 0;
                }
            }
        }
        // Every loop that gets walls, in the order of the passes: outer contours and islands (even depths) with
        // the perim cross-section, holes (odd depths) with the hole cross-section.
        std::vector<WalledLoop> walled;
        bool everyLoop = true;
        for (int which = 0; which < 2; ++which) {
            const int part = which == 0 ? ObjectXStyle::kPerimPart : ObjectXStyle::kHolePart;
            for (int loop = 0; loop < starts.count(); ++loop) {
                // The lowest bit of the depth picks the pass: depths 0 and 2 go with pass 0, depth
                // 1 with pass 1.
                if ((depths[loop] & 1) != which) continue;
                if (!(settings.parts & part)) {
                    everyLoop = false;
                    continue;
                }
                walled.emplace_back();
                WalledLoop& w = walled.back();
                w.which = which;
                if (!w.frame.take(outline, starts[loop], depths[loop])) {
                    // A loop whose frame cannot be taken ends this pass. Clearing everyLoop also
                    // keeps the caps from being closed on rings that do not all exist.
                    walled.pop_back();
                    everyLoop = false;
                    break;
                }
                w.reaches.resize(segments[which].count());
                for (int j = 0; j < segments[which].count(); ++j)
                    w.reaches[j].prepare(passes[which], segments[which][j], w.frame.points);
            }
        }
        if (!lathe) {
            // Needs the whole list of loops, so it runs once all are gathered and before the
            // reaches are used to make rings.
            wallrings::limitWhereNarrow(walled);
            const bool partial = std::fabs(settings.buildAngleEnd - settings.buildAngleStart) < 360.0;
            if (everyLoop && !partial) {
                wallrings::closeOnRings(settings, passes, segments, walled, capVertices, false, *mesh_);
                wallrings::closeOnRings(settings, passes, segments, walled, capVertices, true, *mesh_);
            }
        }
        // Each cross-section point of a sweep makes a ring of the contour's points, and each ring after the first
        // a band of at most as many faces of four corners: room for them all is made once, where growing ring by
        // ring took (and cleared) a larger block many times over.
        long swept = 0;
        // For example, 5 section points on a contour of 40 points add 200 vertices and make room
        // for 200 faces and 800 indices.
        for (const WalledLoop& w : walled)
            for (int j = 0; j < segments[w.which].count(); ++j)
                swept += static_cast<long>(segments[w.which][j].count()) * w.frame.points.count();
        const auto makeRoom = [](auto& list, long extra) {
            const long wanted = list.count() + extra;
            if (wanted > list.capacity() && wanted < INT_MAX) list.reserve(static_cast<int>(wanted));
        };
        makeRoom(mesh_->vertices, swept);
        makeRoom(mesh_->polygons, swept);
        makeRoom(mesh_->indices, 4 * swept);
        for (const WalledLoop& w : walled)
            for (int j = 0; j < segments[w.which].count(); ++j)
                sweepAlongContour(passes[w.which], segments[w.which][j], w.reaches[j], w.frame, *mesh_);
    }

    if (lathe && settings.buildEndCaps) {
        Profile* section = style->perimProfile();
        InputProfile2* shapes = section ? section->inputProfile() : nullptr;
        DynArray<Point2D> lower, upper;
        if (shapes) shapes->collectOpenEnds(lower, upper);
        // Each open shape gives a pair of ends. The section's y is the cap's height and its x a
        // percentage for the scale: an upper end at (50, 30) is closed at height 30 with a cap
        // scaled by 0.5. The face passed on is the original one, untouched by the normalising of
        // the local copy.
        for (int i = 0; i < lower.count() && i < upper.count(); ++i) {
            Transform top, bottom;
            top.setTranslate(Vector3(pass.centre.x, pass.centre.y, upper[i].y));
            top.setScale(Vector3(upper[i].x / 100.0, upper[i].x / 100.0, 1.0));
            bottom.setTranslate(Vector3(pass.centre.x, pass.centre.y, lower[i].y));
            bottom.setScale(Vector3(lower[i].x / 100.0, lower[i].x / 100.0, 1.0));
            buildEndCap(settings, (*faces)[0], true, bottom);
            buildEndCap(settings, (*faces)[0], false, top);
        }
    }
    return result;
}
