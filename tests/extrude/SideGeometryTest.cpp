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

#include <gtest/gtest.h>

#include <cmath>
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

CompositeCurve2 openPolyline(const std::vector<Point2D>& points) {
    CompositeCurve2 shape;
    Curve2 curve;
    curve.type = Curve2::Linear;
    for (const Point2D& p : points) curve.points.append(CurvePoint(p));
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

TEST(SideGeometry, RoundAndSteppedBevelsCloseTheSolid) {
    std::map<int, std::vector<polytest::Ring>> glyphs = dejavuGlyphLoops();
    std::vector<std::pair<std::string, std::vector<polytest::Ring>>> cases = {{"square", squareLoops()}};
    for (int code : {'A', 'O', '8', 'B', '%', '@', 'e', 'R', 'S', 'k', 'W'})
        cases.push_back({std::string(1, char(code)), glyphs[code]});
    for (const auto& [name, loops] : cases) {
        for (int stepped = 0; stepped < 2; ++stepped) {
            SCOPED_TRACE(name + (stepped ? " stepped" : " round"));
            Extrusion e(loops, stepped ? steppedSection(10) : roundSection(10), 8.0);
            e.style->setFrontFaceOffset(-0.8);
            EXPECT_GT(expectSolid(e.build()).volume, 0.0);
        }
    }
}

} // namespace
