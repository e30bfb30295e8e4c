// The rings of the bevel's sweep: limited where a feature is narrower than the bevel, and the flat caps that
// follow the walls' end rings.
#include "extrude/WallRings.h"

#include "extrude/ContourRoutines.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/RingLimit.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolyShape2.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Works out how far each contour point moves for every ring of the bevel, and closes the solid on
// the rings at its ends. First the widest offset on each side of a contour is found and its ring
// computed, then the shares of points whose rings fold are lowered, and after that ringAt gives
// the ring for any offset. The limiting has to come before rings are taken, or they come out at
// full reach. The end caps are cut from the same ringAt.
void ContourReach::prepare(const SweepPass& pass, const SweepSegment& segment, const DynArray<Point2D>& contour) {
    const ObjectX::GeometrySettings& s = *pass.settings;
    widest = 0.0;
    opposite.widest = 0.0;
    // A lathe does not offset its contours: widest stays 0, active() answers false, and the
    // limiting passes this contour by.
    if (pass.lathe) return;
    for (int d = 0; d < segment.count(); ++d) {
        // The sign is kept. Offsets of 2, -5 and 3 give a widest of -5; the next loop looks only
        // at the other sign and finds 3 for the opposite side.
        const double m = pass.xScale * s.depth * segment.points[d].x;
        if (std::fabs(m) > std::fabs(widest)) widest = m;
    }
    for (int d = 0; d < segment.count(); ++d) {
        const double m = pass.xScale * s.depth * segment.points[d].x;
        if (m * widest < 0.0 && std::fabs(m) > std::fabs(opposite.widest)) opposite.widest = m;
    }
    repairMode = opposite.repairMode = s.offsetRepairMode;
    offsetWidest(contour);
    if (opposite.widest != 0.0) opposite.offsetWidest(contour);
}

void ContourSide::usePlainMitres(const DynArray<Point2D>& contour) {
    // The mode stays 0 afterwards, so rings that ringAt offsets anew are plain mitres too and
    // match the reach being limited.
    repairMode = 0;
    offsetWidest(contour);
}

void ContourSide::offsetWidest(const DynArray<Point2D>& contour) {
    contour::offsetContour(contour, widest, repairMode, contour::SharpCorners::Clockwise, outer);
    reach.setCount(contour.count());
    for (int i = 0; i < contour.count() && i < outer.count(); ++i) reach[i] = outer[i] - contour[i];
    share.setCount(contour.count());
    // Every share returns to 1 here, which discards an earlier limit; limiting must follow the
    // last call.
    for (double& kept : share) kept = 1.0;
}

void ContourReach::ringAt(const SweepPass& pass, double offset, const DynArray<Point2D>& contour,
                          DynArray<Point2D>& ring) const {
    // A negative product means the ring lies on the other side of the contour. With widest -5 and
    // an opposite of 3, an offset of 2 goes to the opposite side and -2 stays on this one.
    const ContourSide& side = offset * widest < 0.0 && opposite.active() ? opposite : *this;
    side.ContourSide::ringAt(pass, offset, contour, ring);
}

void ContourSide::ringAt(const SweepPass& pass, double offset, const DynArray<Point2D>& contour,
                         DynArray<Point2D>& ring) const {
    const ObjectX::GeometrySettings& s = *pass.settings;
    const int count = contour.count();
    if (pass.lathe || offset == 0.0) {
        ring = contour;
    } else if (s.mitreMethod != 0) {
        // The ring is offset in full first and then drawn back towards the contour; points with a
        // share of 1 keep their coordinates untouched.
        contour::offsetContour(contour, offset, repairMode, contour::SharpCorners::Clockwise, ring);
        for (int i = 0; i < count && i < share.count() && i < ring.count(); ++i)
            if (share[i] != 1.0) ring[i] = contour[i] + (ring[i] - contour[i]) * share[i];
    } else {
        // The fraction of the way to the widest ring: offset -2 with widest -5 gives 0.4, and a
        // point with share 0.5 then goes 0.2 of the way.
        const double w = widest != 0.0 ? offset / widest : 0.0;
        ring.setCount(count);
        for (int i = 0; i < count; ++i)
            ring[i] = share[i] == 1.0 ? outer[i] * w + contour[i] * (1.0 - w)
                                      : contour[i] + (outer[i] - contour[i]) * (w * share[i]);
    }
}

namespace {

// The front (first) or back (last) ring of the loop's walls and its height; false when the loop has no walls.
bool endRing(const SweepPass& pass, const DynArray<SweepSegment>& segments, const WalledLoop& w, bool back,
             DynArray<Point2D>& ring, double& z) {
    for (int k = 0; k < segments.count(); ++k) {
        const int j = back ? segments.count() - 1 - k : k;
        const SweepSegment& segment = segments[j];
        // Empty shapes are passed over, so the ring comes from the first shape with points,
        // counted from the chosen end.
        if (segment.count() == 0) continue;
        const Point2D& p = segment.points[back ? segment.count() - 1 : 0];
        w.reaches[j].ringAt(pass, wallrings::ringOffset(pass, p), w.frame.points, ring);
        z = wallrings::ringHeight(pass, p);
        return ring.count() == w.frame.points.count();
    }
    return false;
}

// Limits one side (the widest or the opposite one) of every loop's reach for cross-section shape j.
void limitSide(std::vector<WalledLoop>& walled, size_t j, bool opposite) {
    DynArray<ringlimit::Reach> reaches;
    // Runs parallel to reaches: entry k of both is the same contour, which is how the flags from
    // findFolds find their side again.
    std::vector<std::pair<ContourSide*, const WalledLoop*>> sides;
    for (WalledLoop& w : walled) {
        if (j >= w.reaches.size()) continue;
        ContourSide& side = opposite ? w.reaches[j].opposite : w.reaches[j];
        if (!side.active()) continue;
        reaches.append(ringlimit::Reach{&w.frame.points, &side.reach, &side.share});
        sides.emplace_back(&side, &w);
    }
    DynArray<uint8_t> folded;
    if (reaches.count() == 0 || !ringlimit::findFolds(reaches, folded)) return;
    // usePlainMitres refills the very arrays the reaches point to, so limitReaches below works on
    // the plain mitres without the list being rebuilt.
    for (size_t k = 0; k < sides.size(); ++k)
        if (folded[static_cast<int>(k)]) sides[k].first->usePlainMitres(sides[k].second->frame.points);
    ringlimit::limitReaches(reaches);
}

} // namespace

namespace wallrings {

double ringHeight(const SweepPass& pass, const Point2D& p) {
    // With a depth of 10, y = 0 lies at 5, the front face, and y = 1 at -5, the back face.
    return pass.lathe ? p.y : pass.settings->depth * 0.5 - pass.settings->depth * p.y;
}

double ringOffset(const SweepPass& pass, const Point2D& p) {
    return pass.lathe ? 0.0 : pass.settings->depth * p.x * pass.xScale;
}

void limitWhereNarrow(std::vector<WalledLoop>& walled) {
    // Loops may have different numbers of shapes; the largest number counts, and limitSide skips
    // loops that have no shape j.
    size_t shapes = 0;
    for (const WalledLoop& w : walled) shapes = std::max(shapes, w.reaches.size());
    // The two sides of a contour overrun in different places, so each is limited on its own.
    for (size_t j = 0; j < shapes; ++j)
        for (bool opposite : {false, true}) limitSide(walled, j, opposite);
}

void closeOnRings(const ObjectX::GeometrySettings& s, const SweepPass (&passes)[2],
                  const DynArray<SweepSegment> (&segments)[2], const std::vector<WalledLoop>& walled, int capVertices,
                  bool back, PackedObjDB& mesh) {
    const double faceZ = back ? -s.depth * 0.5 : s.depth * 0.5;
    double capZ = faceZ;
    bool leaves = false, heightSet = false;
    PolyShape2 cap;
    DynArray<Point2D> ring, loop;
    for (const WalledLoop& w : walled) {
        double z = faceZ;
        // One loop without an end ring leaves the cap as it was; the mesh has not been touched at
        // this point.
        if (!endRing(passes[w.which], segments[w.which], w, back, ring, z)) return;
        // The outer contours' cross-section decides the height when the two differ.
        if (!heightSet || w.which == 0) capZ = z, heightSet = w.which == 0;
        leaves = leaves || z != faceZ;
        loop.setCount(0);
        for (int i = 0; i + 1 < ring.count(); ++i) {
            // A ring with offset 0 is a copy of the contour, so this exact comparison finds no
            // difference there.
            leaves = leaves || ring[i].x != w.frame.points[i].x || ring[i].y != w.frame.points[i].y;
            // Neighbours within 1e-9 of each other become one point, since a zero-length edge has
            // no direction. The same test after the loop covers the last point against the first.
            if (loop.count() > 0 && (ring[i] - loop[loop.count() - 1]).lengthSquared() <= 1e-18) continue;
            loop.append(ring[i]);
        }
        if (loop.count() > 1 && (loop[0] - loop[loop.count() - 1]).lengthSquared() <= 1e-18)
            loop.setCount(loop.count() - 1);
        // Fewer than three points enclose no area, so a loop that shrank this far adds nothing to
        // the cap.
        if (loop.count() >= 3) cap.addLoop(loop);
    }
    if (!leaves) return;
    const float facing = back ? -1.0f : 1.0f;
    // A cap is only ever replaced: where the mesh has none facing this way, none is added.
    if (!siderings::dropCapPolygons(mesh, capVertices, facing)) return;
    ObjectX::FrontBackGeometryPort::appendFlatCap(cap, capZ, back, back ? s.backMtlidx : s.frontMtlidx, s.meshingOn,
                                                  s.tileResolution, mesh);
}

} // namespace wallrings
