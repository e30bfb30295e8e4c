// The sides of extruded objects: flat and bevelled walls of squares and DejaVu glyphs close the caps into
// solids (checked after welding positions within 1e-5), flat-sided solids hold face area x depth, lathes hold
// the volume of the ring they turn, and the band and seam rules of the builder.
#include "DejavuGlyphs.h"
#include "ProfileTestSupport.h"
#include "SolidCheck.h"
#include "extrude/ObjectXPorts.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "foundation/Transform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace profiletest;

namespace {

CompositeCurve2 closedPolyline(const polytest::Ring& ring) {
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : ring) curve.points.append(CurvePoint(p));
    curve.points.append(CurvePoint(ring[0]));
    shape.curves.append(curve);
    shape.detectClosedCurves();
    return shape;
}

// Bevel cross-sections in percent of the depth: x outward from the face, y from the front to the back.
std::vector<Point2D> flatSection() {
    return {{0, 0}, {0, 100}};
}

// A quarter round out to w at the front, straight, and a quarter round back in at the back.
std::vector<Point2D> roundSection(double w) {
    std::vector<Point2D> points;
    for (int i = 0; i <= 8; ++i) {
        const double a = M_PI / 2 * i / 8;
        points.push_back({w * std::sin(a), w - w * std::cos(a)});
    }
    for (int i = 0; i <= 8; ++i) {
        const double a = M_PI / 2 * i / 8;
        points.push_back({w * std::cos(a), 100 - w + w * std::sin(a)});
    }
    return points;
}

std::vector<Point2D> steppedSection(double w) {
    return {{0, 0}, {0, 5}, {w / 2, 5}, {w / 2, 10}, {w, 10}, {w, 90}, {w / 2, 90}, {w / 2, 95}, {0, 95}, {0, 100}};
}

// A scene with one extruded object, its face and its style with a bevel profile.
struct Extrusion {
    SceneX scene{"scene"};
    ObjectXStyle* style = new ObjectXStyle(&scene, "Style", 15);
    ProfileI* face = new ProfileI(&scene, "Face");
    ProfileI* bevel = new ProfileI(&scene, "Bevel");
    ObjectX* object = new ObjectX(&scene, "object");

    Extrusion(const std::vector<polytest::Ring>& loops, const std::vector<Point2D>& section, double depth) {
        InputProfile2 outline;
        for (const polytest::Ring& ring : loops) outline.shapes.append(closedPolyline(ring));
        face->profilePort().setProfile(outline);
        face->refreshInputProfile();
        InputProfile2 cross;
        cross.shapes.append(openPolyline(section));
        bevel->profilePort().setProfile(cross);
        bevel->refreshInputProfile();
        style->setPerimProfileByName("Bevel");
        style->setHoleProfileByName("Bevel");
        style->setDepth(depth);
        object->setFaceByName("Face");
        object->setStyleByName("Style");
    }

    PackedObjDB* build() {
        object->pushSettings();
        return object->evaluateGeometry(1, nullptr);
    }
};

solidcheck::Report expectSolid(const PackedObjDB* mesh) {
    solidcheck::Report r;
    EXPECT_NE(mesh, nullptr);
    if (!mesh) return r;
    r = solidcheck::check(*mesh);
    EXPECT_GT(r.triangles, 0);
    EXPECT_EQ(r.openEdges, 0);
    EXPECT_EQ(r.crowdedEdges, 0);
    EXPECT_EQ(r.intersections, 0);
    EXPECT_EQ(r.turnedFaces, 0);
    // admesh, where installed, agrees: no loose or reversed facet, and the same volume.
    std::map<std::string, double> admesh = solidcheck::admeshFindings(*mesh);
    if (!admesh.empty()) {
        EXPECT_EQ(admesh["disconnected"], 0);
        EXPECT_EQ(admesh["reversed"], 0);
        EXPECT_EQ(admesh["backwards"], 0);
        EXPECT_NEAR(admesh["volume"], r.volume, 1e-4 * std::fabs(r.volume));
    }
    return r;
}

std::vector<polytest::Ring> squareLoops() {
    return {polytest::square(-10, -10, 10, 10)};
}

TEST(SideGeometry, FlatSidedSquareAndGlyphsAreSolidsOfFaceAreaTimesDepth) {
    std::map<int, std::vector<polytest::Ring>> glyphs = dejavuGlyphLoops();
    ASSERT_FALSE(glyphs.empty());
    std::vector<std::pair<std::string, std::vector<polytest::Ring>>> cases = {{"square", squareLoops()}};
    for (int code : {'A', 'B', 'O', 'g', '8', '%', '@', 'e'})
        cases.push_back({std::string(1, char(code)), glyphs[code]});
    for (const auto& [name, loops] : cases) {
        SCOPED_TRACE(name);
        Extrusion e(loops, flatSection(), 8.0);
        PackedObjDB* mesh = e.build();
        const solidcheck::Report r = expectSolid(mesh);
        if (!mesh) continue;
        const double area = solidcheck::frontArea(*mesh);
        EXPECT_GT(area, 0.0);
        EXPECT_NEAR(r.volume, area * 8.0, 1e-4 * area * 8.0);
    }
}

// The round bevel of a 'k' meets runs of its offset contour that are left unfanned: building it still writes
// nothing to the terminal.
TEST(SideGeometry, ABevelledGlyphWritesNothingToTheTerminal) {
    std::map<int, std::vector<polytest::Ring>> glyphs = dejavuGlyphLoops();
    ASSERT_FALSE(glyphs['k'].empty());
    Extrusion e(glyphs['k'], roundSection(10), 8.0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    PackedObjDB* mesh = e.build();
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    EXPECT_EQ(messages, "");
    EXPECT_GT(expectSolid(mesh).volume, 0.0);
}

// Bevels of 0.8 out from the outline, and out from a face drawn in by as much, so that the bevel ends on the
// outline: the drawn-in faces' sharp corners, where a curve meets a stem ('g', 'a', 's', 'r'), stay inside.
TEST(SideGeometry, RoundAndSteppedBevelsCloseTheSolid) {
    std::map<int, std::vector<polytest::Ring>> glyphs = dejavuGlyphLoops();
    struct Case {
        std::string name;
        std::vector<polytest::Ring> loops;
        double faceOffset;
    };
    std::vector<Case> cases = {{"square", squareLoops(), 0.0}, {"square drawn in", squareLoops(), -0.8}};
    for (int code : {'A', 'O', '8', 'B', '%', '@', 'e', 'R', 'S', 'k', 'W', 'g', 'a', 's'})
        cases.push_back({std::string(1, char(code)), glyphs[code], 0.0});
    for (int code : {'O', '8', 'e', '@', 'g', 'a', 's', 'c', 'r', 'C', '3', '5', 'A', 'W', 'k'})
        cases.push_back({std::string(1, char(code)) + " drawn in", glyphs[code], -0.8});
    cases.push_back({"r drawn in by 0.3", glyphs['r'], -0.3});
    for (const Case& c : cases) {
        for (int stepped = 0; stepped < 2; ++stepped) {
            SCOPED_TRACE(c.name + (stepped ? " stepped" : " round"));
            Extrusion e(c.loops, stepped ? steppedSection(10) : roundSection(10), 8.0);
            e.style->setFrontFaceOffset(c.faceOffset);
            EXPECT_GT(expectSolid(e.build()).volume, 0.0);
        }
    }
}

polytest::Ring circle(double radius, int n) {
    polytest::Ring ring(n);
    for (int i = 0; i < n; ++i)
        ring[i] = Point2D(radius * std::cos(2 * M_PI * i / n), radius * std::sin(2 * M_PI * i / n));
    return ring;
}

// A contour far longer than 4,096 points, as a large logo at high smoothness gives, keeps every side.
TEST(SideGeometry, AContourOfManyThousandPointsKeepsAllItsSides) {
    // A fine-toothed ring, so that no point lies on a line with its neighbours.
    polytest::Ring teeth = circle(50.0, 6000);
    for (size_t i = 1; i < teeth.size(); i += 2) teeth[i] = Point2D(teeth[i].x * 0.98, teeth[i].y * 0.98);
    Extrusion e({teeth}, flatSection(), 8.0);
    PackedObjDB* mesh = e.build();
    const solidcheck::Report r = expectSolid(mesh);
    ASSERT_NE(mesh, nullptr);
    const double area = solidcheck::frontArea(*mesh);
    EXPECT_NEAR(r.volume, area * 8.0, 1e-4 * area * 8.0);
}

// A lathe of a closed rectangular cross-section, x from 50 to 100 percent of the radius and 40 high, turned
// about a circle's centre: a ring of outer radius 100 (the outline is fitted to 200 across) and inner radius 50.
// A section drawn counter-clockwise faces outward.
TEST(SideGeometry, LatheOfARectangleHoldsTheRingVolume) {
    const int n = 96;
    for (int axis = 1; axis <= 3; ++axis) {
        SCOPED_TRACE(axis);
        Extrusion e({circle(7.0, n)}, {{50, 0}, {100, 0}, {100, 40}, {50, 40}, {50, 0}}, 8.0);
        e.style->setKind(ObjectXStyle::kLong);
        e.style->setBuildAxis(axis);
        const solidcheck::Report r = expectSolid(e.build());
        const double polygonArea = 0.5 * n * std::sin(2 * M_PI / n); // of the unit n-gon
        const double ring = polygonArea * (100.0 * 100.0 - 50.0 * 50.0) * 40.0;
        EXPECT_NEAR(r.volume, ring, 1e-3 * ring);
        EXPECT_NEAR(r.volume, M_PI * (100.0 * 100.0 - 50.0 * 50.0) * 40.0, 0.01 * ring);
    }
}

// The same ring about a true circle (the built-in ellipse shape, Bezier arcs) flattened at the object's render
// smoothness: within 1% of the cylinder ring.
TEST(SideGeometry, LatheAboutACurvedOutlineAtRenderSmoothness) {
    Extrusion e(squareLoops(), {{50, 0}, {100, 0}, {100, 40}, {50, 40}, {50, 0}}, 8.0);
    e.face->setShape(5, 14, 14);
    e.face->refreshInputProfile();
    e.style->setKind(ObjectXStyle::kLong);
    const solidcheck::Report r = expectSolid(e.build());
    const double ring = M_PI * (100.0 * 100.0 - 50.0 * 50.0) * 40.0;
    EXPECT_NEAR(r.volume, ring, 0.01 * ring);
    EXPECT_LT(r.volume, ring); // the flattened circle lies inside the true one
}

// A tube: a closed round section returns smoothly to its start, so its last band joins the first ring and the
// last ring is left unused; a square section turns by 90 degrees there and keeps its seam.
TEST(SideGeometry, ASmoothClosedSectionSharesItsFirstRing) {
    for (bool round : {true, false}) {
        SCOPED_TRACE(round ? "round" : "square");
        std::vector<Point2D> section;
        const int n = round ? 24 : 4;
        for (int i = 0; i <= n; ++i) {
            const double a = 2 * M_PI * (i % n) / n + (round ? 0.0 : M_PI / 4);
            section.push_back({10 + 5 * std::cos(a), 50 + 5 * std::sin(a)});
        }
        Extrusion e(squareLoops(), section, 8.0);
        e.style->setPart(false, ObjectXStyle::kFrontPart);
        e.style->setPart(false, ObjectXStyle::kBackPart);
        PackedObjDB* mesh = e.build();
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->polygons.count(), 0);
        int highest = 0;
        for (int i = 0; i < mesh->indices.count(); ++i) highest = std::max(highest, mesh->indices[i]);
        const int lastRing = mesh->vertexCount() - 5; // the square contour closed explicitly: five points a ring
        if (round)
            EXPECT_LT(highest, lastRing);
        else
            EXPECT_GE(highest, lastRing);
    }
}

// Loops at any depth get sides by their winding: an island inside a hole (depth 2) is walled as an outer contour,
// a hole inside it (depth 3) as a hole, so the ring, hole, island and its hole (as in the copyright sign) close.
TEST(SideGeometry, IslandsInHolesGetSidesAtAnyDepth) {
    Extrusion e({polytest::square(0, 0, 40, 40), polytest::square(5, 5, 35, 35), polytest::square(10, 10, 30, 30),
                 polytest::square(15, 15, 25, 25)},
                flatSection(), 8.0);
    PackedObjDB* mesh = e.build();
    const solidcheck::Report r = expectSolid(mesh);
    ASSERT_NE(mesh, nullptr);
    int walls = 0, islandWalls = 0;
    for (int i = 0; i < mesh->polygons.count(); ++i) {
        const PackedVertex& v = mesh->vertex(mesh->indices[mesh->polygons[i].firstIndex]);
        if (v.nz != 0.0f) continue;
        ++walls;
        if (std::max(std::fabs(v.x - 20.0f), std::fabs(v.y - 20.0f)) < 11.0f) ++islandWalls;
    }
    EXPECT_EQ(walls, 16);
    EXPECT_EQ(islandWalls, 8);
    // The face grows by its least offset of 0.03 on every loop.
    const double area = solidcheck::frontArea(*mesh);
    EXPECT_NEAR(area, 40.06 * 40.06 - 29.94 * 29.94 + 20.06 * 20.06 - 9.94 * 9.94, 1e-3);
    EXPECT_NEAR(r.volume, area * 8.0, 1e-4 * area * 8.0);
}

// Edge meshing from a file is held to the least the panels offer (1): finer values cut no more, whatever their
// size, and zero or below leaves the sections uncut.
TEST(SideGeometry, EdgeMeshingIsBoundedAsThePanelsBoundIt) {
    auto vertices = [](double edge) {
        Extrusion e(squareLoops(), flatSection(), 8.0);
        e.object->setMeshingOn(true);
        e.object->setBestEdgeMeshing(edge);
        e.object->setDraftEdgeMeshing(edge);
        PackedObjDB* mesh = e.build();
        return mesh ? mesh->vertexCount() : -1;
    };
    const int least = vertices(1.0);
    ASSERT_GT(least, 0);
    EXPECT_GT(least, vertices(4.0));
    for (double fine : {0.5, 1e-4, 1e-300, 4.9e-324}) EXPECT_EQ(vertices(fine), least) << fine;
    EXPECT_LT(vertices(0.0), vertices(4.0));
}

// Turned through half a turn only, the ring is cut at the two build angles and closed by fans about the section's
// centre: half the ring's volume; equal angles leave no sides at all.
TEST(SideGeometry, APartialLatheIsTheCutRingClosedAtItsCutFaces) {
    const int n = 96;
    Extrusion e({circle(7.0, n)}, {{50, 0}, {100, 0}, {100, 40}, {50, 40}, {50, 0}}, 8.0);
    e.style->setKind(ObjectXStyle::kLong);
    e.style->setBuildAxis(3);
    e.style->setBuildAngleStart(0);
    e.style->setBuildAngleEnd(180);
    const solidcheck::Report r = expectSolid(e.build());
    const double half = 0.5 * 0.5 * n * std::sin(2 * M_PI / n) * (100.0 * 100.0 - 50.0 * 50.0) * 40.0;
    EXPECT_NEAR(r.volume, half, 1e-3 * half);
    e.style->setBuildAngleEnd(0);
    PackedObjDB* none = e.build();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->polygons.count(), 0);
}

// An open wall turned about the axis, closed at both ends by cones ("Beveled" at full size): the rings of the
// caps meet those of the wall, and the solid holds the cylinder and the two cones.
TEST(SideGeometry, LatheEndCapsCloseAnOpenWall) {
    const int n = 96;
    Extrusion e({circle(7.0, n)}, {{100, 40}, {100, 0}}, 8.0);
    e.style->setKind(ObjectXStyle::kLong);
    e.style->setBackEndCap(3);
    e.style->setBackEndCapSize(100);
    e.style->setFrontEndCap(4); // pointed, half as high
    e.style->setFrontEndCapSize(50);
    const solidcheck::Report r = expectSolid(e.build());
    const double base = 0.5 * n * std::sin(2 * M_PI / n) * 100.0 * 100.0;
    const double expected = base * 40.0 + base * 7.0 / 3.0 + base * 3.5 / 3.0;
    EXPECT_NEAR(r.volume, expected, 1e-3 * expected);
}

// Open sections turned about each axis and closed by the flat end caps (the default): the caps face out of the
// solid like its walls, and the solid holds the frustums the section's segments turn, whichever way it is drawn.
TEST(SideGeometry, FlatLatheEndCapsCloseTheTurnedSolid) {
    const int n = 96;
    const double unitPolygon = 0.5 * n * std::sin(2 * M_PI / n);
    struct Case {
        const char* what;
        std::vector<Point2D> section;
    } cases[] = {{"a wall drawn down", {{100, 40}, {100, 0}}},
                 {"a wall drawn up", {{100, 0}, {100, 40}}},
                 {"a bent wall", {{60, 0}, {100, 20}, {80, 40}}}};
    for (const Case& c : cases) {
        double expected = 0;
        for (size_t k = 1; k < c.section.size(); ++k) {
            const double r0 = c.section[k - 1].x, r1 = c.section[k].x;
            expected += std::fabs(c.section[k].y - c.section[k - 1].y) * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
        }
        expected *= unitPolygon;
        for (int axis = 1; axis <= 3; ++axis) {
            SCOPED_TRACE(std::string(c.what) + " about axis " + std::to_string(axis));
            Extrusion e({circle(7.0, n)}, c.section, 8.0);
            e.style->setKind(ObjectXStyle::kLong);
            e.style->setBuildAxis(axis);
            const solidcheck::Report r = expectSolid(e.build());
            EXPECT_NEAR(r.volume, expected, 1e-3 * expected);
        }
    }
}

// One end cap of a lathe about a circle of radius 5 (n points), built alone into the geometry port's mesh.
struct CapAlone {
    Extrusion e;
    PolyShape2 outline;
    ObjectX::GeometryPort* port;
    PackedObjDB& mesh;

    explicit CapAlone(int n)
        : e({circle(5.0, n)}, flatSection(), 8.0), port(e.object->geometryPort(1)),
          mesh(*static_cast<PackedObjDB*>(port->value())) {
        e.style->setKind(ObjectXStyle::kLong);
        polytest::addRing(outline, circle(5.0, n));
    }
    // The back (or front) cap of the shape code at the size, both caps switched on.
    int build(int code, double size, bool back) {
        ObjectX::GeometrySettings s;
        s.parts = 3;
        (back ? s.backEndCap : s.frontEndCap) = code;
        (back ? s.backEndCapSize : s.frontEndCapSize) = size;
        mesh.clear();
        return port->buildEndCap(s, outline, back, Transform());
    }
};

TEST(SideGeometry, PointedBackCapIsAConeBelowTheFittedOutline) {
    CapAlone cap(64);
    ASSERT_EQ(cap.build(4, 50, true), 1);
    const PackedObjDB& mesh = cap.mesh;
    double zmin = 0, rmax = 0;
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const PackedVertex& v = mesh.vertex(i);
        zmin = std::min(zmin, double(v.z));
        const double r = std::hypot(double(v.x), double(v.y));
        rmax = std::max(rmax, r);
        if (v.z == 0.0f) {
            EXPECT_NEAR(r, 100.0, 1e-3);
        }
    }
    EXPECT_NEAR(zmin, -2.5, 1e-6);
    EXPECT_NEAR(rmax, 100.0, 1e-3);
    EXPECT_EQ(cap.build(2, 50, true), 0); // flat caps are the front/back port's
}

// A rounded cap of size 30: 22 rings of the rounded edge, then the repeated point (a crease) and the flat top,
// each ring the fitted contour scaled about its centre; the top lies at S * P.
TEST(SideGeometry, RoundedCapHasItsEdgeRingsAndAFlatTop) {
    CapAlone cap(32);
    ASSERT_EQ(cap.build(5, 30, false), 1);
    const PackedObjDB& mesh = cap.mesh;
    const int ringSize = 33;
    ASSERT_EQ(mesh.vertexCount() % ringSize, 0);
    EXPECT_EQ(mesh.vertexCount() / ringSize, 24); // (0, 1), 20 rounded points, (P, W) twice, (P, 0)
    double top = 0;
    for (int i = 0; i < mesh.vertexCount(); ++i) top = std::max(top, double(mesh.vertex(i).z));
    EXPECT_NEAR(top, 5.0 * 0.3, 1e-6);
    // The front cap faces up: its normals have a positive z on the flat top.
    EXPECT_GT(mesh.vertex(0).nz, 0.0f); // the front cap's rings run reversed: the first is the centre ring
}

// Without sides a lathe's end caps still stand where the sides would be: around the outline's centre.
TEST(SideGeometry, LatheEndCapsWithoutSidesStayAtTheOutlineCentre) {
    polytest::Ring ring = circle(7.0, 48);
    for (Point2D& p : ring) p = p + Point2D(30, 20);
    Extrusion e({ring}, {{100, 40}, {100, 0}}, 8.0);
    e.style->setKind(ObjectXStyle::kLong);
    e.style->setPart(false, ObjectXStyle::kPerimPart);
    e.style->setPart(false, ObjectXStyle::kHolePart);
    e.style->setBackEndCap(4);
    e.style->setFrontEndCap(4);
    PackedObjDB* mesh = e.build();
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->polygons.count(), 0);
    Bounds3 box;
    for (int i = 0; i < mesh->vertexCount(); ++i) box.extendByPoint(Vector3(mesh->vertex(i).x, mesh->vertex(i).y, 0));
    EXPECT_NEAR((box.xmin + box.xmax) / 2, 30.0, 0.01);
    EXPECT_NEAR((box.ymin + box.ymax) / 2, 20.0, 0.01);
    EXPECT_NEAR(box.xmax - box.xmin, 200.0, 0.01);
}

// Degenerate outlines and cross-sections build what they can without a fault (the sanitizer run watches the
// reads): a contour of 5000 points, a flat sliver, a one-point section, no depth, and
// a lathe cut to nothing.
TEST(SideGeometry, DegenerateInputsBuildWithoutFault) {
    struct Case {
        const char* what;
        std::vector<polytest::Ring> loops;
        std::vector<Point2D> section;
        double depth;
        int kind;
        double angleEnd;
    } cases[] = {
        {"a contour of 5000 points", {circle(50.0, 5000)}, flatSection(), 8.0, ObjectXStyle::kBevelled, 360},
        {"a sliver", {{{0, 0}, {10, 0}, {10, 1e-9}}}, roundSection(10), 8.0, ObjectXStyle::kBevelled, 360},
        {"a one-point section", squareLoops(), {{5, 50}}, 8.0, ObjectXStyle::kBevelled, 360},
        {"no depth", squareLoops(), roundSection(10), 0.0, ObjectXStyle::kBevelled, 360},
        {"a lathe cut to nothing", squareLoops(), {{100, 0}, {100, 40}}, 8.0, ObjectXStyle::kLong, 0},
        {"a lathe of a one-point section", squareLoops(), {{50, 5}}, 8.0, ObjectXStyle::kLong, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Extrusion e(c.loops, c.section, c.depth);
        e.style->setKind(c.kind);
        e.style->setBuildAngleEnd(c.angleEnd);
        e.style->setBackEndCap(4);
        e.style->setFrontEndCap(6);
        PackedObjDB* mesh = e.build();
        if (!mesh) continue;
        for (int i = 0; i < mesh->indices.count(); ++i) {
            ASSERT_GE(mesh->indices[i], 0);
            ASSERT_LT(mesh->indices[i], mesh->vertexCount());
        }
        for (int i = 0; i < mesh->vertexCount(); ++i) {
            const PackedVertex& v = mesh->vertex(i);
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i;
        }
    }
}

// A hole cross-section that cannot be made costs the holes their sides and is reported; the outer sides and
// the caps are still built.
TEST(SideGeometry, ABadHoleSectionIsReportedAndTheRestIsBuilt) {
    struct Case {
        const char* what;
        bool missing;
        const char* problem;
    } cases[] = {{"a profile of two shapes, the second a single point", false, "bad hole path"},
                 {"no hole profile at all", true, "no hole profile"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Extrusion e({polytest::square(0, 0, 10, 10), polytest::square(3, 3, 7, 7)}, flatSection(), 8.0);
        e.style->setTrackProfile(false);
        auto* hole = new ProfileI(&e.scene, "Hole");
        InputProfile2 cross;
        cross.shapes.append(openPolyline(flatSection()));
        cross.shapes.append(openPolyline({{5, 5}}));
        hole->profilePort().setProfile(cross);
        hole->refreshInputProfile();
        e.style->setHoleProfileByName(c.missing ? "Missing" : "Hole");
        PackedObjDB* mesh = e.build();
        ASSERT_NE(mesh, nullptr);
        ObjectX::GeometryPort* port = e.object->geometryPort(1);
        EXPECT_NE(std::string(port->problems().cString()).find(c.problem), std::string::npos)
            << port->problems().cString();
        // The front and back caps (with their hole) and the four outer walls, whatever the holes' walls got.
        int outerWalls = 0;
        for (int i = 0; i < mesh->polygons.count(); ++i) {
            const PackedVertex& v = mesh->vertex(mesh->indices[mesh->polygons[i].firstIndex]);
            if (v.nz == 0.0f && std::max(std::fabs(v.x - 5.0f), std::fabs(v.y - 5.0f)) > 4.5f) ++outerWalls;
        }
        EXPECT_GE(outerWalls, 4);
        EXPECT_NEAR(solidcheck::frontArea(*mesh), 10.06 * 10.06 - 3.94 * 3.94, 1e-3); // the face lies 0.03 out
    }
}

} // namespace
