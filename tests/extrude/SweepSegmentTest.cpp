// Sweep segments of bevel cross-sections: scaling, closing, subdivision for warps, material intervals (with a
// row that stops short), mirrored lathe sections; and the band rule of the side builder.
#include "ProfileTestSupport.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "extrude/SideRings.h"
#include "extrude/SweepSegment.h"

#include <gtest/gtest.h>

using namespace profiletest;

namespace {

// An extruded square whose style's perim profile is the given cross-section.
struct Section {
    SceneX scene{"scene"};
    ObjectXStyle* style = new ObjectXStyle(&scene, "Style", 15);
    ProfileI* face = new ProfileI(&scene, "Face");
    ProfileI* bevel = new ProfileI(&scene, "Bevel");
    ObjectX* object = new ObjectX(&scene, "object");
    ObjectX::GeometrySettings settings;

    explicit Section(const CompositeCurve2& shape) {
        face->profilePort().setProfile(outlineOf({square(0, 0, 10)}));
        face->refreshInputProfile();
        bevel->profilePort().setProfile(outlineOf({shape}));
        bevel->refreshInputProfile();
        style->setPerimProfileByName("Bevel");
        object->setFaceByName("Face");
        object->setStyleByName("Style");
        object->pushSettings();
        settings.depth = 8.0;
        settings.flattenTolerance = 0.1;
    }

    SweepSegment prepare(int* status = nullptr, bool lathe = false) {
        SweepSegment segment;
        const int result = object->geometryPort(1)->prepareSweepSegment(settings, true, 0, 1.0, lathe, segment);
        if (status) *status = result;
        EXPECT_EQ(segment.points.count(), segment.params.count());
        EXPECT_EQ(segment.points.count(), segment.materials.count());
        return segment;
    }
};

TEST(SweepSegment, ATwoPointSectionBecomesFractionsOfTheDepth) {
    Section s(openLine({0, 0}, {0, 100}));
    int status = -2;
    SweepSegment segment = s.prepare(&status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(segment.count(), 2);
    EXPECT_TRUE(segment.points[0].x == 0 && segment.points[0].y == 0)
        << segment.points[0].x << " " << segment.points[0].y;
    EXPECT_TRUE(segment.points[1].x == 0 && segment.points[1].y == 1)
        << segment.points[1].x << " " << segment.points[1].y;
    EXPECT_EQ(segment.params[0], 1.0);
    EXPECT_EQ(segment.params[1], 0.0);
    // A shape the profile does not have gives an empty segment.
    SweepSegment none;
    EXPECT_EQ(s.object->geometryPort(1)->prepareSweepSegment(s.settings, true, 3, 1.0, false, none), -1);
    EXPECT_EQ(none.count(), 0);
}

TEST(SweepSegment, AClosedSectionEndsOnItsFirstPoint) {
    Section s(square(10, 10, 20));
    SweepSegment segment = s.prepare();
    ASSERT_GE(segment.count(), 5);
    EXPECT_TRUE(segment.isClosed());
}

TEST(SweepSegment, WarpMeshingCutsLongSegments) {
    Section s(openLine({0, 0}, {0, 100}));
    s.settings.depth = 3.5; // the scaled length
    s.settings.meshingOn = 1;
    s.settings.edgeMeshing = 1.0;
    SweepSegment segment = s.prepare();
    ASSERT_EQ(segment.count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(segment.points[i].y, i * 0.25, 1e-12);
}

TEST(SweepSegment, MaterialIntervalsInsertTheirStarts) {
    Section s(openLine({0, 0}, {0, 100}));
    DynArray<MtlInterval> row;
    row.append(MtlInterval{0.0, 0.5, 1});
    row.append(MtlInterval{0.5, 1.0, 2});
    s.style->setPerimIntervals(0, row);
    SweepSegment segment = s.prepare();
    ASSERT_EQ(segment.count(), 3);
    EXPECT_NEAR(segment.points[1].y, 0.5, 1e-12);
    EXPECT_NEAR(segment.params[1], 0.5, 1e-12);
    EXPECT_EQ(segment.materials[0], 1); // the first band
    EXPECT_EQ(segment.materials[1], 2); // the second band
}

// A row that stops short of the section's end: the whole section is still made, the rest in the last
// material, and the status says so (the sides are never swept with a section cut short).
TEST(SweepSegment, IntervalsThatStopShortKeepTheWholeSection) {
    Section s(openLine({0, 0}, {0, 100}));
    DynArray<MtlInterval> row;
    row.append(MtlInterval{0.0, 0.4, 3});
    s.style->setPerimIntervals(0, row);
    int status = 0;
    SweepSegment segment = s.prepare(&status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(segment.count(), 2);
    EXPECT_TRUE(segment.points[1].x == 0 && segment.points[1].y == 1)
        << segment.points[1].x << " " << segment.points[1].y;
    EXPECT_EQ(segment.materials[1], 3);
}

TEST(SweepSegment, ALatheSectionOnTheNegativeSideIsMirrored) {
    Section s(openLine({-80, 0}, {-40, 30}));
    SweepSegment segment = s.prepare(nullptr, true);
    ASSERT_EQ(segment.count(), 2);
    EXPECT_TRUE(segment.points[0].x == 80 && segment.points[0].y == 0)
        << segment.points[0].x << " " << segment.points[0].y; // lathe values stay in percent and height
    EXPECT_TRUE(segment.points[1].x == 40 && segment.points[1].y == 30)
        << segment.points[1].x << " " << segment.points[1].y;
}

// Two rings of a square (closed explicitly: five points each) make one band per edge; the closing band joins
// two copies of one point and is left out.
TEST(SideRings, AClosedSquareGetsOneBandPerEdge) {
    DynArray<Point2D> contour;
    for (Point2D p : {Point2D(0, 0), Point2D(1, 0), Point2D(1, 1), Point2D(0, 1), Point2D(0, 0)}) contour.append(p);
    PackedObjDB mesh;
    for (float z : {4.0f, -4.0f})
        for (const Point2D& p : contour) mesh.appendVertex(float(p.x), float(p.y), z, 0, 0, 0, 0, 0);
    ObjectX::GeometryPort::stitchRings(contour, 7, 0, 5, mesh);
    ASSERT_EQ(mesh.polygons.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.polygons[i].vertexCount, 4);
        EXPECT_EQ(mesh.polygons[i].material, 7);
        EXPECT_EQ(mesh.polygons[i].altMaterial, 7);
    }
    // The first band: this ring's points 0 and 1, then the previous ring's 1 and 0.
    EXPECT_EQ(mesh.indices[0], 5);
    EXPECT_EQ(mesh.indices[1], 6);
    EXPECT_EQ(mesh.indices[2], 1);
    EXPECT_EQ(mesh.indices[3], 0);
    // Two rings at one place collapse every band.
    PackedObjDB flat;
    for (int k = 0; k < 2; ++k)
        for (const Point2D& p : contour) flat.appendVertex(float(p.x), float(p.y), 0, 0, 0, 0, 0, 0);
    ObjectX::GeometryPort::stitchRings(contour, 0, 0, 5, flat);
    EXPECT_EQ(flat.polygons.count(), 0);
}

// u runs around an outer contour from 0 to exactly 1 and the other way round a hole, both closed explicitly.
TEST(SideRings, ContourFramesRunUAroundOuterContoursAndBackRoundHoles) {
    PolyShape2 shape;
    DynArray<Point2D> outer, hole;
    for (Point2D p : {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)}) outer.append(p);
    for (Point2D p : {Point2D(3, 3), Point2D(3, 7), Point2D(7, 7), Point2D(7, 3)}) hole.append(p);
    shape.addLoop(outer);
    shape.addLoop(hole);
    DynArray<int32_t> starts, depths;
    shape.findLoops(starts, depths, true);
    ASSERT_EQ(starts.count(), 2);
    for (int i = 0; i < 2; ++i) {
        ContourFrame frame;
        ASSERT_TRUE(frame.take(shape, starts[i], depths[i]));
        ASSERT_EQ(frame.points.count(), 5);
        EXPECT_TRUE(frame.points[0].x == frame.points[4].x && frame.points[0].y == frame.points[4].y);
        const bool isHole = depths[i] == 1;
        EXPECT_EQ(frame.u[0], isHole ? 1.0 : 0.0);
        EXPECT_EQ(frame.u[4], isHole ? 0.0 : 1.0);
        EXPECT_NEAR(frame.u[2], 0.5, 1e-12);
        // The normals point away from the solid: out of the square, into the hole.
        const Point2D centre(5, 5);
        const Point2D d = frame.points[1] - centre;
        const double outward = frame.normals[1].x * d.x + frame.normals[1].y * d.y;
        EXPECT_TRUE(isHole ? outward < 0 : outward > 0);
    }
}

} // namespace
