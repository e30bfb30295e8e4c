// Tests of MeshConversions: quadrangulate cuts fans from corner zero.
#include "geometry/MeshConversions.h"

#include "geometry/ObjDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<int> cornersOf(const ObjDB& mesh, int polygon) {
    const ObjDB::PolygonRecord& record = mesh.polygons[polygon];
    return std::vector<int>(record.positions, record.positions + record.count);
}

// A polygon over new positions at the given 2D points (z = 0), with a normal per corner.
void addFlatPolygon(ObjDB& mesh, const std::vector<std::pair<double, double>>& points, int kind = 0, int material = 0) {
    std::vector<int> corners;
    for (const auto& [x, y] : points) {
        corners.push_back(mesh.addPosition(Vector3(x, y, 0)));
        mesh.addNormal(Vector3(0, 0, 1));
    }
    const int n = static_cast<int>(corners.size());
    mesh.addPolygon(kind, material, n, corners.data(), 0, nullptr, n, corners.data(), 5);
}

double areaOf(const ObjDB& mesh, int polygon) {
    const std::vector<int> corners = cornersOf(mesh, polygon);
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3& a = mesh.positions[corners[i]];
        const Vector3& b = mesh.positions[corners[(i + 1) % corners.size()]];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

} // namespace

TEST(MeshConversions, QuadrangulateCutsFansFromCornerZero) {
    ObjDB source;
    std::vector<std::pair<double, double>> hexagon, triangle = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 6; ++i) hexagon.emplace_back(std::cos(i * M_PI / 3), std::sin(i * M_PI / 3));
    addFlatPolygon(source, hexagon);
    addFlatPolygon(source, triangle, 1, 4);

    ObjDB quads;
    EXPECT_EQ(quadrangulate(source, quads, 4), 0);
    EXPECT_EQ(quads.positionCount(), 9);
    ASSERT_EQ(quads.polygonCount(), 3);
    EXPECT_EQ(cornersOf(quads, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(cornersOf(quads, 1), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(cornersOf(quads, 2), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(quads.polygons[2].kind, 1);
    EXPECT_EQ(quads.polygons[2].material, 4);
    EXPECT_EQ(quads.polygons[1].normals[1], 3);
    EXPECT_EQ(quads.polygons[1].group, -1);

    ObjDB triangles;
    quadrangulate(source, triangles, 3);
    EXPECT_EQ(triangles.polygonCount(), 5);
    EXPECT_EQ(cornersOf(triangles, 3), (std::vector<int>{0, 4, 5}));

    ObjDB none;
    quadrangulate(source, none, 2);
    EXPECT_EQ(none.polygonCount(), 0);
}

TEST(MeshConversions, QuadrangulateTakesPolygonsOfAnyCornerCount) {
    ObjDB source;
    std::vector<std::pair<double, double>> circle;
    for (int i = 0; i < 1000; ++i) circle.emplace_back(std::cos(i * 0.002 * M_PI), std::sin(i * 0.002 * M_PI));
    addFlatPolygon(source, circle);
    ObjDB quads;
    quadrangulate(source, quads, 4);
    ASSERT_EQ(quads.polygonCount(), 499);
    EXPECT_EQ(cornersOf(quads, 498), (std::vector<int>{0, 997, 998, 999}));
    EXPECT_EQ(quads.polygons[498].normals[3], 999);
}

TEST(MeshConversions, ExtractMaterialKeepsOnlyWhatItsPolygonsUse) {
    ObjDB source;
    addFlatPolygon(source, {{0, 0}, {1, 0}, {0, 1}}, 0, 0);
    addFlatPolygon(source, {{5, 0}, {6, 0}, {5, 1}}, 0, 2);
    addFlatPolygon(source, {{9, 9}, {8, 8}, {8, 9}}, 1, 2);
    ObjDB target;
    EXPECT_EQ(extractMaterial(source, target, 2), 0);
    ASSERT_EQ(target.polygonCount(), 2);
    EXPECT_EQ(target.positionCount(), 6);
    EXPECT_EQ(target.normalCount(), 6);
    EXPECT_EQ(target.position(0).x, 5); // numbered in order of first use
    EXPECT_EQ(cornersOf(target, 1), (std::vector<int>{3, 4, 5}));
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(target.polygons[p].material, 0);
        EXPECT_EQ(target.polygons[p].group, 5);
    }
    EXPECT_EQ(target.polygons[1].kind, 1);
}

TEST(MeshConversions, TriangulateConcaveKeepsConvexFacesAndSplitsTheOthers) {
    ObjDB source;
    addFlatPolygon(source, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});                 // square: whole
    addFlatPolygon(source, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}); // L shape
    addFlatPolygon(source, {{0, 0}, {1, 0}, {2, 0}});                         // collinear: dropped
    addFlatPolygon(source, {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}});         // repeated corner
    addFlatPolygon(source, {{0, 0}, {1, 0}, {0, 1}}, 1);                      // a line becomes a face
    ObjDB target;
    EXPECT_EQ(triangulateConcave(source, target), 0);
    EXPECT_EQ(target.positionCount(), source.positionCount());

    ASSERT_GE(target.polygonCount(), 5);
    EXPECT_EQ(cornersOf(target, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(target.polygons[0].group, -1);
    // The L shape comes back as several convex pieces covering its area.
    double lArea = 0;
    int lPieces = 0, squareAgain = 0;
    for (int p = 1; p < target.polygonCount(); ++p) {
        const std::vector<int> corners = cornersOf(target, p);
        EXPECT_GE(corners.size(), 3u);
        EXPECT_EQ(target.polygons[p].kind, 0);
        if (corners[0] >= 4 && corners[0] < 10) {
            lArea += areaOf(target, p);
            ++lPieces;
        }
        if (corners[0] >= 13 && corners[0] < 18) squareAgain += 1;
    }
    EXPECT_GE(lPieces, 2);
    EXPECT_NEAR(lArea, 3.0, 1e-9);
    EXPECT_GE(squareAgain, 1);
    EXPECT_EQ(target.polygons[target.polygonCount() - 1].kind, 0);
    EXPECT_EQ(cornersOf(target, target.polygonCount() - 1), (std::vector<int>{18, 19, 20}));
}

// What a writer of faces is handed: the triangle stored with a repeated fourth corner becomes one triangle, a face
// on one line goes, lines and points go or stay by the choice; the fan then never makes a piece without area.
TEST(MeshConversions, CleanFaceCornersDropsRepeatsAndCollinearFaces) {
    ObjDB source;
    addFlatPolygon(source, {{0, 0}, {1, 0}, {0, 1}, {0, 1}}); // 3DFACE triangle
    addFlatPolygon(source, {{0, 0}, {1, 0}, {2, 0}});         // no area
    addFlatPolygon(source, {{0, 0}, {1, 0}}, 1);              // a line
    addFlatPolygon(source, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}); // a corner on the edge before it
    ObjDB faces;
    EXPECT_EQ(cleanFaceCorners(source, faces, KeptPolygons::kFacesOnly), 0);
    ASSERT_EQ(faces.polygonCount(), 2);
    EXPECT_EQ(cornersOf(faces, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cornersOf(faces, 1), (std::vector<int>{9, 10, 11, 12}));
    ObjDB every;
    cleanFaceCorners(source, every, KeptPolygons::kEveryKind);
    ASSERT_EQ(every.polygonCount(), 3);
    EXPECT_EQ(every.polygons[1].kind, 1);

    ObjDB triangles;
    quadrangulate(faces, triangles, 3);
    ASSERT_EQ(triangles.polygonCount(), 2);
    EXPECT_EQ(cornersOf(triangles, 1), (std::vector<int>{9, 11, 12}));
}

// A reader cuts a four-corner piece from corner 0 as the fan does: a piece of which one half has no area is the
// other half alone, and comes out as that triangle, so that no reader makes a triangle without area of it.
TEST(MeshConversions, QuadrangulateWritesAPieceWithAFlatHalfAsItsOtherHalf) {
    struct Case {
        std::vector<std::pair<double, double>> corners;
        std::vector<int> expected; // the piece's corners, empty for none
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 3}}, // both halves have area: whole
        {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {0, 2, 3}},    // corners 0, 1, 2 on a line
        {{{0, 0}, {2, 0}, {1, 1}, {2, 2}}, {0, 1, 2}},    // corners 0, 2, 3 on a line
    };
    for (const Case& c : cases) {
        ObjDB source;
        addFlatPolygon(source, c.corners);
        ObjDB quads;
        quadrangulate(source, quads, 4);
        ASSERT_EQ(quads.polygonCount(), 1);
        EXPECT_EQ(cornersOf(quads, 0), c.expected);
        EXPECT_GT(std::fabs(areaOf(quads, 0)), 0);
    }
}
