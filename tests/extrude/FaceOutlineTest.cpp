// The face of an extruded object: offsets of simple shapes, collapsed holes and notches, the corner split, and
// the offset faces of DejaVu glyphs against the mitred buffers GEOS makes of the same outlines
// (tools/make_face_offset_reference.py).
#include "DejavuGlyphs.h"
#include "extrude/ContourRoutines.h"
#include "extrude/FaceOutline.h"
#include "extrude/ObjectXSettings.h"
#include "extrude/ProfileGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace polytest;

namespace {

PolyShape2 faceOf(const std::vector<Ring>& loops) {
    PolyShape2 face;
    for (const Ring& r : loops) addRing(face, r);
    face.orientLoopsByNesting();
    return face;
}

// Whether any two edges of the loops cross (edges that share an end point aside).
bool selfIntersects(const std::vector<Ring>& loops) {
    std::vector<std::pair<Point2D, Point2D>> edges;
    for (const Ring& r : loops) {
        for (size_t k = 0; k < r.size(); ++k) {
            const Point2D& a = r[k];
            const Point2D& b = r[(k + 1) % r.size()];
            if ((b - a).lengthSquared() > 1e-18) edges.push_back({a, b});
        }
    }
    auto side = [](const Point2D& a, const Point2D& b, const Point2D& c) { return (b - a).cross(c - a); };
    for (size_t i = 0; i < edges.size(); ++i) {
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const auto& [a, b] = edges[i];
            const auto& [c, d] = edges[j];
            double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
            if (((d1 > 1e-9 && d2 < -1e-9) || (d1 < -1e-9 && d2 > 1e-9)) &&
                ((d3 > 1e-9 && d4 < -1e-9) || (d3 < -1e-9 && d4 > 1e-9)))
                return true;
        }
    }
    return false;
}

TEST(FaceOutline, SquaresGrowByTheOffsetWithALeastOffset) {
    struct Case {
        double offset, grown;
    } cases[] = {{0.0, 0.03}, {-0.02, 0.03}, {0.03, 0.03}, {0.5, 0.5}};
    for (const Case& c : cases) {
        PolyShape2 face = faceOf({square(0, 0, 10, 10), square(3, 3, 7, 7)});
        faceoutline::offsetFaceShape(face, std::fabs(c.offset) <= 0.03 ? 0.03 : c.offset, 30.0, 2);
        const double g = c.grown;
        EXPECT_NEAR(totalArea(face), (10 + 2 * g) * (10 + 2 * g) - (4 - 2 * g) * (4 - 2 * g), 1e-9) << c.offset;
        Bounds2 box;
        for (const Ring& r : loopsOf(face)) {
            for (const Point2D& p : r) box.extendByPoint(p);
        }
        EXPECT_NEAR(box.xmin, -g, 1e-9);
        EXPECT_NEAR(box.ymax, 10 + g, 1e-9);
    }
}

TEST(FaceOutline, HardCornersArePassedTwice) {
    struct Case {
        double angle;
        int links;
    } cases[] = {{30.0, 8}, {0.0, 8}, {-5.0, 8}, {95.0, 4}};
    for (const Case& c : cases) {
        PolyShape2 face = faceOf({square(0, 0, 10, 10)});
        faceoutline::offsetFaceShape(face, 0.1, c.angle, 2);
        int live = 0;
        for (int i = 0; i < face.prec.count(); ++i) live += face.prec[i].vertexID >= 0;
        EXPECT_EQ(live, c.links) << c.angle;
    }
}

TEST(FaceOutline, AHoleNarrowerThanTwiceTheOffsetIsDropped) {
    PolyShape2 face = faceOf({square(0, 0, 10, 10), square(4.9, 2, 5.1, 8)});
    faceoutline::offsetFaceShape(face, 0.5, 30.0, 2);
    EXPECT_EQ(loopsOf(face).size(), 1u);
    EXPECT_NEAR(totalArea(face), 11.0 * 11.0, 1e-9);
}

TEST(FaceOutline, ANarrowNotchIsRepairedWithoutCrossings) {
    // A U whose slot (0.4 wide) is narrower than twice the offset.
    Ring u = {{0, 0}, {10, 0}, {10, 10}, {5.2, 10}, {5.2, 2}, {4.8, 2}, {4.8, 10}, {0, 10}};
    PolyShape2 face = faceOf({u});
    faceoutline::offsetFaceShape(face, 0.5, 30.0, 2);
    std::vector<Ring> loops = loopsOf(face);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_FALSE(selfIntersects(loops));
    EXPECT_GT(totalArea(face), 100.0);
}

TEST(FaceOutline, ArcParametersAndNormals) {
    DynArray<Point2D> points;
    for (Point2D p : {Point2D(0, 0), Point2D(1, 0), Point2D(1, 1)}) points.append(p);
    DynArray<double> u;
    ASSERT_EQ(contour::arcParameters(points, true, u), 0);
    EXPECT_NEAR(u[1], 1 / (2 + std::sqrt(2.0)), 1e-12);
    EXPECT_NEAR(u[2], 2 / (2 + std::sqrt(2.0)), 1e-12);
    DynArray<Point2D> same;
    same.append(Point2D(1, 1));
    same.append(Point2D(1, 1));
    EXPECT_EQ(contour::arcParameters(same, true, u), -1);
    DynArray<Point2D> normals;
    DynArray<Point2D> box = toArray(square(0, 0, 2, 2));
    contour::vertexNormals(box, normals);
    EXPECT_NEAR(normals[0].x, -std::sqrt(0.5), 1e-12); // the lower left corner points out to the lower left
    EXPECT_NEAR(normals[0].y, -std::sqrt(0.5), 1e-12);
}

TEST(FaceOutline, GlyphOffsetsMatchGeosMitreBuffers) {
    auto glyphs = dejavuGlyphLoops();
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/extrude/face_offset_reference.txt");
    int code, cases = 0;
    double d, area;
    while (in >> code >> d >> area) {
        ++cases;
        PolyShape2 face = faceOf(glyphs[code]);
        face.weldVertices(0.001, 0);
        face.orientLoopsByNesting();
        faceoutline::offsetFaceShape(face, d, 30.0, 2);
        double perimeter = 0;
        for (const Ring& r : glyphs[code]) {
            for (size_t k = 0; k < r.size(); ++k)
                perimeter += std::sqrt((r[(k + 1) % r.size()] - r[k]).lengthSquared());
        }
        // An offset everywhere within 1e-3 of the buffer's boundary moves the area by at most that times its length.
        EXPECT_NEAR(totalArea(face), area, 1e-3 * (perimeter + 8 * d)) << "glyph " << code << " offset " << d;
        EXPECT_FALSE(selfIntersects(loopsOf(face))) << "glyph " << code << " offset " << d;
    }
    EXPECT_GT(cases, 250);
}

} // namespace

namespace {

TEST(FaceOutline, ALargeLoopIsOffsetWhole) {
    // 20,000 points a loop: far more than any fixed loop size, and quadratic collision tests would show here.
    PolyShape2 face = faceOf(toothedRing(20000));
    const double before = totalArea(face);
    faceoutline::offsetFaceShape(face, 0.2, 30.0, 2);
    std::vector<Ring> loops = loopsOf(face);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_GT(loops[0].size() + loops[1].size(), 20000u);
    EXPECT_GT(totalArea(face), before);
    EXPECT_NEAR(totalArea(face), M_PI * (100.2 * 100.2 - 39.8 * 39.8), 1e-3 * before);
}

} // namespace

namespace {

// An outline of loops as the profile flattening hands it over: positions with outward normals (the face builder
// turns them round), one normal fewer on a loop that asks for it.
void addOutlineLoop(ProfileGeometry& outline, const Ring& ring, bool dropNormal = false) {
    std::vector<int32_t> positions, normals;
    for (const Point2D& p : ring) positions.push_back(outline.addPosition(p));
    for (size_t i = 0; i + (dropNormal ? 1 : 0) < ring.size(); ++i) normals.push_back(outline.addNormal(Point2D(0, 1)));
    outline.addLoop(0, 1, static_cast<int32_t>(positions.size()), positions.data(),
                    static_cast<int32_t>(normals.size()), normals.data(), 0, nullptr);
}

} // namespace

TEST(FaceOutline, LoopsOfTheOutlineByKind) {
    const struct {
        bool noodle;
        double offset;
        int loops;   // loops in the face
        double area; // of the loops of three or more points
    } cases[] = {
        // The two-point loop and the loop without all its normals are left out; the square grows by the least
        // offset, 0.03, also for a small negative offset.
        {false, -0.02, 1, 2.06 * 2.06},
        {false, 0.5, 1, 3.0 * 3.0},
        // A noodle keeps the two-point loop and is not offset.
        {true, 0.5, 2, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "noodle " << c.noodle << " offset " << c.offset);
        ProfileGeometry outline;
        // The square's lowest points share y = 0: the loop starts at the one with the smaller x.
        addOutlineLoop(outline, {Point2D(2, 0), Point2D(2, 2), Point2D(0, 2), Point2D(0, 0)});
        addOutlineLoop(outline, {Point2D(5, 5), Point2D(6, 6)});
        addOutlineLoop(outline, {Point2D(10, 0), Point2D(12, 0), Point2D(12, 2)}, true);
        ObjectX::FaceSettings settings;
        settings.frontFaceOffset = c.offset;
        settings.hardShadingAngle = 30;
        PolyShape2 face;
        faceoutline::buildFace(settings, c.noodle, outline, face);
        std::vector<Ring> loops = loopsOf(face);
        ASSERT_EQ(static_cast<int>(loops.size()), c.loops);
        double area = 0;
        for (const Ring& r : loops) area += std::fabs(signedArea(r));
        EXPECT_NEAR(area, c.area, 1e-9);
        if (c.noodle) {
            EXPECT_EQ(loops[0][0].x, 0.0); // the lowest point with the smaller x comes first
            EXPECT_EQ(loops[0][0].y, 0.0);
            EXPECT_EQ(face.attributes[0].y, -1.0); // the normals turned round
        }
    }
}
