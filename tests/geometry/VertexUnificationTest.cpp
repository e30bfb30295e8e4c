// Tests of VertexUnification: keeps distinct keys in ascending order and maps every input.
#include "geometry/VertexUnification.h"

#include "geometry/ObjDB.h"
#include "geometry/UnifiedVertex.h"
#include "geometry/UniqueSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two triangles over the square (0,0)-(1,1) sharing the diagonal 0-2, each corner with a normal index.
void addTrianglePair(ObjDB& mesh, const int firstNormals[3], const int secondNormals[3]) {
    // The comparisons convert to 0 or 1, so x is 1 for corners 1 and 2 and y is 1 for corners 2
    // and 3. The corners therefore run (0,0), (1,0), (1,1), (0,1) round the square.
    for (int i = 0; i < 4; ++i) mesh.addPosition(Vector3(i == 1 || i == 2, i >= 2, 0));
    // The y value encodes the index as a tenth of it, so a test can tell from a unified normal
    // which source normal it was copied from.
    for (int i = 0; i < 3; ++i) mesh.addNormal(Vector3(0, i * 0.1, 1));
    const int first[] = {0, 1, 2}, second[] = {0, 2, 3};
    // The two triangles differ in material, 0 and 1, so that a test can recognise each after the
    // rebuild. Neither has texture coordinates.
    mesh.addPolygon(0, 0, 3, first, 0, nullptr, 3, firstNormals, -1);
    mesh.addPolygon(0, 1, 3, second, 0, nullptr, 3, secondNormals, -1);
}

} // namespace

// The set works on pointers to the keys, so the vector has to outlive it and must not reallocate
// once the addresses are taken. That is why the vector is filled before the loop collects them.
TEST(UniqueSet, KeepsDistinctKeysInAscendingOrderAndMapsEveryInput) {
    const std::vector<UnifiedVertex> vertices = {{3, -1, 0}, {1, 2, 3}, {3, -1, 0}, {1, 2, -1}, {0, 5, 5}, {1, 2, 3}};
    DynArray<const Comparable*> keys;
    for (const UnifiedVertex& v : vertices) keys.append(&v);
    const UniqueSet set(keys);
    ASSERT_EQ(set.uniques().count(), 4);
    const int expectedOrder[] = {4, 3, 1, 0}; // (0,5,5) < (1,2,-1) < (1,2,3) < (3,-1,0)
    // Comparing addresses rather than values also fixes which duplicate stands for its group: the
    // earliest one. Inputs 0 and 2 are equal and input 0 is kept; inputs 1 and 5 are equal and
    // input 1 is kept.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(set.uniques()[i], &vertices[expectedOrder[i]]);
    // Entry i is the place of input i among the sorted uniques. Input 0, (3,-1,0), is the largest
    // key and maps to 3, as does its twin, input 2; input 4 is the smallest and maps to 0.
    const int expectedMap[] = {3, 2, 3, 1, 0, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(set.indexMap()[i], expectedMap[i]);

    const UniqueSet empty{DynArray<const Comparable*>()};
    EXPECT_EQ(empty.uniques().count(), 0);
    EXPECT_EQ(empty.indexMap().count(), 0);
}

// The triangles share positions 0 and 2, and the second triangle's normal indices decide whether
// those corners still match. With {0,0,0} both join, giving 4 vertices. With {0,1,0} position 2
// carries normal 0 in one triangle and normal 1 in the other, giving 5. With {1,1,1} both shared
// corners split, giving 3 + 3 = 6.
TEST(VertexUnification, SharedCornersUnifyOnlyWithEqualIndexTriples) {
    struct Case {
        int second[3];
        int vertices;
    };
    const int first[] = {0, 0, 0};
    for (const Case& c : {Case{{0, 0, 0}, 4}, Case{{0, 1, 0}, 5}, Case{{1, 1, 1}, 6}}) {
        ObjDB source, target;
        addTrianglePair(source, first, c.second);
        ASSERT_EQ(unifyVertices(source, target), 0);
        EXPECT_EQ(target.positionCount(), c.vertices);
        // All three target lists have one entry per unified vertex, whatever the source held: here
        // it has three normals and no texture coordinates at all.
        EXPECT_EQ(target.normalCount(), c.vertices);
        EXPECT_EQ(target.texCoordCount(), c.vertices);
        ASSERT_EQ(target.polygonCount(), 2);
        // Every corner uses one index for all three lists, and the values come from the source.
        const ObjDB::PolygonRecord& record = target.polygons[1];
        EXPECT_EQ(record.material, 1);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(record.positions[j], record.normals[j]);
            EXPECT_EQ(record.positions[j], record.texCoords[j]);
        }
        // The last corner of the second triangle is position 3 at (0,1), and its normal's y must
        // be a tenth of the source normal index.
        EXPECT_EQ(target.position(record.positions[2]).y, 1);
        EXPECT_DOUBLE_EQ(target.normal(record.normals[2]).y, 0.1 * c.second[2]);
    }
}

TEST(VertexUnification, CornersWithoutTextureCoordinatesOnlyJoinEachOther) {
    ObjDB source, target;
    for (int i = 0; i < 4; ++i) source.addPosition(Vector3(i, i % 2, 0));
    source.addTexCoord(Vector3(0.5, 0.5, 0));
    // The second triangle names texture coordinate 0 for every corner while the first has none, so
    // the missing index alone keeps the corners apart: three keys from each triangle.
    const int first[] = {0, 1, 2}, second[] = {0, 2, 3}, textures[] = {0, 0, 0};
    source.addPolygon(0, 0, 3, first, 0, nullptr, 0, nullptr, -1);
    source.addPolygon(0, 0, 3, second, 3, textures, 0, nullptr, -1);
    unifyVertices(source, target);
    EXPECT_EQ(target.positionCount(), 6); // positions 0 and 2 appear with and without a texture coordinate
    EXPECT_EQ(target.texCoord(0).x, 0);   // (0, -1, -1) sorts first and gets zeros
    // Position 0 with texture coordinate 0 is the next key in order, so vertex 1 carries the
    // source's value.
    EXPECT_EQ(target.texCoord(1).x, 0.5);
}

// Four polygons use the same corners, and only the last is both of kind 0 and at least three
// corners long. Its material 3 proves that it is the one that came through.
TEST(VertexUnification, LeavesOutLinesPointSetsAndShortFaces) {
    ObjDB source, target;
    for (int i = 0; i < 3; ++i) source.addPosition(Vector3(i, 0, 0));
    const int corners[] = {2, 1, 0};
    source.addPolygon(1, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
    source.addPolygon(2, 0, 3, corners, 0, nullptr, 0, nullptr, -1);
    source.addPolygon(0, 0, 2, corners, 0, nullptr, 0, nullptr, -1);
    source.addPolygon(0, 3, 3, corners, 0, nullptr, 0, nullptr, -1);
    unifyVertices(source, target);
    ASSERT_EQ(target.polygonCount(), 1);
    EXPECT_EQ(target.polygons[0].material, 3);
    // Unified vertices come out sorted by position index.
    EXPECT_EQ(target.polygons[0].positions[0], 2);
    EXPECT_EQ(target.position(0).x, 0);
}

TEST(VertexUnification, HandlesFacesOfManyCorners) {
    ObjDB source, target;
    std::vector<int> corners(3000);
    for (int i = 0; i < 3000; ++i) {
        source.addPosition(Vector3(i, i % 5, 0));
        // Corners run against the position order, so sorting the keys reverses them. Corner 0
        // refers to position 2999, which a mapping that kept the input order would miss.
        corners[i] = 2999 - i;
    }
    source.addPolygon(0, 0, 3000, corners.data(), 0, nullptr, 0, nullptr, -1);
    unifyVertices(source, target);
    ASSERT_EQ(target.polygonCount(), 1);
    EXPECT_EQ(target.polygons[0].count, 3000);
    EXPECT_EQ(target.positionCount(), 3000);
    EXPECT_EQ(target.position(target.polygons[0].positions[0]).x, 2999);
}

TEST(WeldPositions, ZeroToleranceMergesOnlyEqualPositions) {
    ObjDB source, target;
    for (const Vector3& p :
         {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 0), Vector3(1e-9, 0, 0), Vector3(0, 1, 0)})
        source.addPosition(p);
    // Positions 0, 1, 3 and 4 survive and become 0, 1, 2 and 3. The first polygon thus turns into
    // 0, 1, 3 and the second into 2, 1, 3, because 1e-9 is not equal to 0 and position 3 stays on
    // its own.
    const int corners[] = {2, 1, 4}, other[] = {3, 1, 4};
    source.addPolygon(2, 7, 3, corners, 0, nullptr, 0, nullptr, -1);
    source.addPolygon(0, 7, 3, other, 0, nullptr, 0, nullptr, -1);
    ASSERT_EQ(weldPositions(source, target, 0), 0);
    EXPECT_EQ(target.positionCount(), 4);
    EXPECT_EQ(target.polygons[0].positions[0], 0); // position 2 joined position 0
    EXPECT_EQ(target.polygons[0].kind, 0);         // rebuilt as a face
    EXPECT_EQ(target.polygons[0].material, 7);
    EXPECT_EQ(target.polygons[1].positions[0], 2);
}

// Positions 0, 1 and 2 lie one tolerance apart in a row. Position 1 joins position 0, as a
// distance equal to the tolerance still merges. Position 2 is within reach of position 1 only,
// which is no representative, and is 2t from position 0, so it stays. With the far position 3 that
// leaves three.
TEST(WeldPositions, ComparesThroughRepresentatives) {
    const double t = 0.01;
    ObjDB source, target;
    for (int i = 0; i < 3; ++i) source.addPosition(Vector3(i * t, 5, 5));
    source.addPosition(Vector3(0, 9, 9));
    const int corners[] = {0, 1, 2, 3};
    source.addPolygon(0, 0, 4, corners, 0, nullptr, 0, nullptr, -1);
    weldPositions(source, target, t);
    EXPECT_EQ(target.positionCount(), 3);
    // Corner 1 now repeats corner 0 and is left out.
    ASSERT_EQ(target.polygons[0].count, 3);
    EXPECT_EQ(target.position(target.polygons[0].positions[1]).x, 2 * t);
}

TEST(WeldPositions, KeepsTextureCoordinatesAndNormals) {
    ObjDB source, target;
    for (int i = 0; i < 3; ++i) {
        // The squares keep the three points off one line, and the closest two are more than 1.4
        // apart, so a tolerance of 0.5 merges nothing.
        source.addPosition(Vector3(i, i * i, 0));
        source.addTexCoord(Vector3(i, 0, 0));
        source.addNormal(Vector3(0, 0, i));
    }
    // The texture indices run opposite to the corners, so they would come out wrong if they were
    // replaced by position indices.
    const int corners[] = {0, 1, 2}, textures[] = {2, 1, 0};
    source.addPolygon(0, 0, 3, corners, 3, textures, 3, corners, -1);
    weldPositions(source, target, 0.5);
    EXPECT_EQ(target.texCoordCount(), 3);
    EXPECT_EQ(target.normalCount(), 3);
    EXPECT_EQ(target.polygons[0].texCoords[0], 2);
    EXPECT_EQ(target.polygons[0].normals[2], 2);
}
