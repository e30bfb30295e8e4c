// Tests of DisplayBuilders: tiling leaves lines and point sets out.
#include "foundation/Matrix4.h"
#include "foundation/SlicePolygon.h"
#include "geometry/DisplayMaterials.h"
#include "geometry/PackedObjDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// An object whose material stacks draw in the styles given per material index.
class StyledObject : public DisplayMaterials {
public:
    // One style per material index. An index that isn't listed matches no style at all.
    std::map<int, int> styles;
    int stackCount = 6;
    // Counts the style queries, so a test can bound how often a rebuild asks.
    int asked = 0;
    int materialStackCount() override { return stackCount; }
    bool materialUsesStyle(int materialIndex, int style) override {
        ++asked;
        // Looked up with find because operator[] would insert a 0 for an unlisted material, and
        // that 0 could then match a style.
        const auto found = styles.find(materialIndex);
        return found != styles.end() && found->second == style;
    }
};

// A square of the given size in the xy plane, normal +z, u and v running 0..1, as one face of material.
void addSquare(PackedObjDB& mesh, double size, int material, double z = 0) {
    int corners[4];
    const double n[3] = {0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        // For i = 0..3 this gives (0,0), (1,0), (1,1), (0,1), which is counterclockwise seen from
        // +z and so agrees with the normal.
        const double u = (i == 1 || i == 2) ? 1 : 0, v = i >= 2 ? 1 : 0;
        // Only the position is scaled by size, so u equals x / size at every corner.
        const double p[3] = {u * size, v * size, z}, t[3] = {u, v, 0};
        corners[i] = mesh.appendVertex(float(p[0]), float(p[1]), float(p[2]), float(t[0]), float(t[1]), float(n[0]),
                                       float(n[1]), float(n[2]));
    }
    mesh.addFaceOfVertices(4, corners, material, material, -1);
}

} // namespace

TEST(DisplayBuilders, TilingLeavesLinesAndPointSetsOut) {
    PackedObjDB source;
    for (int i = 0; i < 3; ++i) source.addPosition(Vector3(i, i, 0));
    const int corners[] = {0, 1, 2};
    // Neither record has normals or texture coordinates. Their positions run along a diagonal from
    // 0 to 2, far enough to span several cells of 0.5 if they were tiled.
    source.addPolygon(1, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
    source.addPolygon(2, 0, 2, corners, 0, nullptr, 0, nullptr, -1);
    PackedObjDB display;
    const double cell[3] = {0.5, 0.5, 0.5}, origin[3] = {0, 0, 0};
    EXPECT_EQ(display.rebuildTiled(source, cell, origin, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(display.polygonCount(), 0);
    EXPECT_EQ(display.vertexCount(), 0);
}

TEST(DisplayBuilders, TilingCutsFacesAtTheGridAndWeldsSharedCorners) {
    PackedObjDB source;
    addSquare(source, 2, 1);
    PackedObjDB display;
    // The zero in z turns cutting off along that axis. In x and y the square of size 2 falls into
    // 2 x 2 cells.
    const double cell[3] = {1, 1, 0}, origin[3] = {0, 0, 0};
    display.rebuildTiled(source, cell, origin, nullptr, nullptr, nullptr);
    EXPECT_EQ(display.polygonCount(), 4);
    EXPECT_EQ(display.vertexCount(), 9); // a 3 x 3 lattice, every inner corner welded
    for (int v = 0; v < display.vertexCount(); ++v) {
        const PackedVertex& vertex = display.vertex(v);
        // Corners made by a cut must get interpolated coordinates: at x = 1 the expected u is 0.5.
        EXPECT_FLOAT_EQ(vertex.u, vertex.x / 2);
        EXPECT_FLOAT_EQ(vertex.v, vertex.y / 2);
        EXPECT_FLOAT_EQ(vertex.nz, 1);
    }
    EXPECT_EQ(display.polygons[3].material, 1);
    EXPECT_EQ(display.workingPositionCount(), 0);
}

TEST(DisplayBuilders, ZeroCellLeavesFacesWholeAndWeldsEqualCorners) {
    PackedObjDB source;
    addSquare(source, 1, 0);
    addSquare(source, 1, 0); // the same corners again
    PackedObjDB display;
    const double cell[3] = {0, 0, 0}, origin[3] = {0, 0, 0};
    display.rebuildTiled(source, cell, origin, nullptr, nullptr, nullptr);
    // Welding merges vertices, not faces: the eight corners become four, while both coincident
    // squares remain.
    EXPECT_EQ(display.polygonCount(), 2);
    EXPECT_EQ(display.vertexCount(), 4);
}

TEST(DisplayBuilders, WireframeAndHiddenLineFacesAreNeverCut) {
    StyledObject object;
    object.styles[1] = DisplayMaterials::kWireframe;
    object.styles[2] = DisplayMaterials::kHiddenLine;
    PackedObjDB source;
    // Material 0 has no style listed, so this is the one square that gets cut: 4 / 1 cells each
    // way gives 16 pieces.
    addSquare(source, 4, 0);
    addSquare(source, 4, 1, 1);
    addSquare(source, 4, 2, 2);
    PackedObjDB display;
    const double cell[3] = {1, 1, 1}, origin[3] = {0, 0, 0};
    display.rebuildTiled(source, cell, origin, &object, nullptr, nullptr);
    EXPECT_EQ(display.polygonCount(), 16 + 1 + 1);
    // Three materials times three styles is 9. Asking again for each of the 18 resulting polygons
    // would exceed the bound.
    EXPECT_LE(object.asked, 9); // each style asked once per material
}

TEST(DisplayBuilders, TilingHandlesFacesOfManyCorners) {
    PackedObjDB source;
    std::vector<int> corners;
    for (int i = 0; i < 700; ++i) {
        const double angle = 2 * M_PI * i / 700;
        corners.push_back(
            source.appendVertex(float(10 * std::cos(angle)), float(10 * std::sin(angle)), 0, 0, 0, 0, 0, 1));
    }
    source.addFaceOfVertices(700, corners.data(), 0, 0, -1);
    PackedObjDB display;
    const double noCell[3] = {0, 0, 0}, cell[3] = {1, 1, 0}, origin[3] = {0, 0, 0};
    display.rebuildTiled(source, noCell, origin, nullptr, nullptr, nullptr);
    ASSERT_EQ(display.polygonCount(), 1);
    EXPECT_EQ(display.polygons[0].vertexCount, 700);
    display.rebuildTiled(source, cell, origin, nullptr, nullptr, nullptr);
    // The polygon covers about 100 * pi = 314 square units and a piece covers at most one cell of
    // area 1, so there must be more than 300 pieces.
    EXPECT_GT(display.polygonCount(), 300);
}

TEST(DisplayBuilders, CartoonValuesFollowTheNormalTowardTheDirection) {
    StyledObject object;
    object.styles[0] = DisplayMaterials::kCartoon;
    PackedObjDB source;
    addSquare(source, 1, 0);    // normal +z
    addSquare(source, 1, 1, 5); // not cartoon
    // The three faces lie at z = 0, 5 and 9, so the checks below can tell from z alone which face
    // a vertex came from, whatever order the rebuild stores them in. The starting 0.3 differs from
    // any expected cartoon value.
    const int flipped[] = {source.appendVertex(0, 0, 9, 0.3f, 0.3f, 0, 0, -1),
                           source.appendVertex(1, 0, 9, 0.3f, 0.3f, 0, 0, -1),
                           source.appendVertex(1, 1, 9, 0.3f, 0.3f, 0, 0, -1)};
    source.addFaceOfVertices(3, flipped, 0, 0, -1);

    const double direction[3] = {0, 0, 1};
    Matrix4 identity;
    PackedObjDB display;
    const double cell[3] = {0, 0, 0}, origin[3] = {0, 0, 0};
    EXPECT_EQ(display.rebuildTiled(source, cell, origin, &object, direction, &identity), 1);
    ASSERT_EQ(display.polygonCount(), 3);
    for (int v = 0; v < display.vertexCount(); ++v) {
        const PackedVertex& vertex = display.vertex(v);
        if (vertex.z == 0) {
            // A normal along the direction gives 0.99 and one against it gives 0.01, not 1 and 0.
            EXPECT_FLOAT_EQ(vertex.u, 0.99f);
        } else if (vertex.z == 9) {
            EXPECT_FLOAT_EQ(vertex.v, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(vertex.u, vertex.x); // not cartoon: its own coordinates
        }
    }

    // The same values written into an existing mesh, the matrix turning the normals first.
    Matrix4 turn;
    turn.makeEulerRotation(90, 0, 0);
    EXPECT_EQ(source.applyCartoonCoordinates(&object, direction, turn), 1);
    // m[2][2] is the z part of the turned +z normal whether the matrix is applied by rows or by
    // columns, so the expectation doesn't depend on the axis the first angle turns about. A normal
    // at right angles to the direction gets the same low value as an opposed one.
    const double expected = std::fabs(turn.m[2][2]) < 0.5 ? 0.01 : 0.99; // +z turned off the direction
    EXPECT_NEAR(source.vertex(0).u, expected, 0.02);
    // Vertices 0 to 3 belong to the first square, so 4 is the first corner of the second, where u
    // started at 0.
    EXPECT_FLOAT_EQ(source.vertex(4).u, 0); // the other material keeps its coordinates
}

TEST(DisplayBuilders, CartoonLeavesMeshesWithoutCartoonStacksAlone) {
    StyledObject plain;
    plain.styles[0] = DisplayMaterials::kWireframe;
    PackedObjDB mesh;
    addSquare(mesh, 1, 0);
    const double direction[3] = {0, 0, 1};
    Matrix4 identity;
    // The result is 1 even though no coordinate changes, so it is not a count of rewritten
    // vertices.
    EXPECT_EQ(mesh.applyCartoonCoordinates(&plain, direction, identity), 1);
    // Vertex 2 is the corner with u = 1; a cartoon value would have replaced it with 0.99.
    EXPECT_FLOAT_EQ(mesh.vertex(2).u, 1);
    StyledObject none;
    // With no stacks, the cartoon style listed for material 0 must have no effect.
    none.stackCount = 0;
    none.styles[0] = DisplayMaterials::kCartoon;
    mesh.applyCartoonCoordinates(&none, direction, identity);
    EXPECT_FLOAT_EQ(mesh.vertex(2).u, 1);
}

TEST(DisplayBuilders, SortsPolygonsBackToFrontFromTheEye) {
    PackedObjDB mesh;
    auto addTriangleAt = [&mesh](float x, int material) {
        // The corners average to (x, 0, 0), so seen from an eye on the x axis the triangles are
        // ordered by their distance in x.
        const int corners[] = {mesh.appendVertex(x, -1, 0, 0, 0, 0, 0, 1), mesh.appendVertex(x, 1, 1, 0, 0, 0, 0, 1),
                               mesh.appendVertex(x, 0, -1, 0, 0, 0, 0, 1)};
        mesh.addFaceOfVertices(3, corners, material, material, -1);
    };
    addTriangleAt(5, 0);
    addTriangleAt(-10, 1);
    addTriangleAt(5, 2);
    addTriangleAt(0, 3);
    Matrix4 identity;
    // From x = 10, materials 0 to 3 lie at distances 5, 20, 5 and 10, giving the order 1, 3 and
    // then the tied pair 0 and 2, whose mutual order is left unchecked.
    mesh.sortPolygonsBackToFront(Vector3(10, 0, 0), identity);
    EXPECT_EQ(mesh.polygons[0].material, 1);
    EXPECT_EQ(mesh.polygons[1].material, 3);
    EXPECT_EQ(mesh.polygons[3].vertexCount, 3);

    // With the mesh moved by a matrix, the eye is brought into the mesh's space first.
    Matrix4 shift;
    shift.makeTranslation(-20, 0, 0);                        // the mesh sits 20 to the left of where it is stored
    mesh.sortPolygonsBackToFront(Vector3(-30, 0, 0), shift); // i.e. x = -10 in mesh space
    // From x = -10, material 1 is at distance 0 and must come last, while the two triangles at x =
    // 5 are farthest, at 15.
    EXPECT_NE(mesh.polygons[0].material, 1);
    EXPECT_EQ(mesh.polygons[3].material, 1);
}
