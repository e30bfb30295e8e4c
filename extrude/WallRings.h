#pragma once

#include "extrude/ObjectXSettings.h"
#include "extrude/SideRings.h"
#include "extrude/SweepSegment.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Point2D.h"

#include <vector>

class PackedObjDB;

// The rings the side builder sweeps a bevel's cross-section through: per contour and cross-section shape the
// offset of its widest ring and the share of it each point keeps where a feature is narrower than the bevel, the
// ring of any profile point from them, and the flat caps that follow the walls' end rings.

// What one pass sweeps with.
struct SweepPass {
    const ObjectX::GeometrySettings* settings;
    double xScale;
    bool lathe;
    Point2D centre; // the lathe outline's old centre
    Matrix4 axis;
};

// One side of a contour with one cross-section: the offset of its widest ring there (the fast mitre blends
// towards it), and the share of the offset each point keeps where a feature is narrower than the bevel.
struct ContourSide {
    double widest = 0.0;
    int repairMode = 0;
    DynArray<Point2D> outer;
    DynArray<Point2D> reach;
    DynArray<double> share;

    void offsetWidest(const DynArray<Point2D>& contour);
    // Where the repaired rings still fold, the plain mitres are limited instead: the repair's runs drawn onto
    // one point would be torn apart by shortening some of their points.
    void usePlainMitres(const DynArray<Point2D>& contour);
    bool active() const { return widest != 0.0 && reach.count() > 0 && outer.count() == reach.count(); }
    // The ring of a profile point (moved by offset): blended towards the widest ring (fast mitre) or offset anew
    // (complex), each point keeping its share of the way.
    void ringAt(const SweepPass& pass, double offset, const DynArray<Point2D>& contour, DynArray<Point2D>& ring) const;
};

// A contour with one cross-section, on the side its widest ring lies and, when the cross-section also runs to
// the other side of the contour (a bulge from inside the face out past it), on that side too: the two sides
// overrun in different places (a stroke narrower than the bevel inside, a counter outside), so each is offset
// and limited on its own.
struct ContourReach : ContourSide {
    ContourSide opposite;

    void prepare(const SweepPass& pass, const SweepSegment& segment, const DynArray<Point2D>& contour);
    void ringAt(const SweepPass& pass, double offset, const DynArray<Point2D>& contour, DynArray<Point2D>& ring) const;
};

// A loop to be walled: which pass's cross-sections it takes, its contour, and its reach per cross-section.
struct WalledLoop {
    int which = 0;
    ContourFrame frame;
    std::vector<ContourReach> reaches;
};

namespace wallrings {

// The height and the offset of the ring of a cross-section point.
double ringHeight(const SweepPass& pass, const Point2D& p);
double ringOffset(const SweepPass& pass, const Point2D& p);

// Where a feature of the outline is narrower than the bevel, the points there keep only part of their reach,
// decided over all loops at once for each cross-section shape.
void limitWhereNarrow(std::vector<WalledLoop>& walled);

// The flat cap at an end of the walls (back or front) is cut from the face, which the walls' end rings leave when
// the bevel does not end on its axis there. Then the face's cap polygons (among the first capVertices vertices)
// are replaced by a cap over the rings, so the solid closes whatever the profile.
void closeOnRings(const ObjectX::GeometrySettings& s, const SweepPass (&passes)[2],
                  const DynArray<SweepSegment> (&segments)[2], const std::vector<WalledLoop>& walled, int capVertices,
                  bool back, PackedObjDB& mesh);

} // namespace wallrings
