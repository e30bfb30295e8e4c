// Tests of Builder: fresh builder submits empty polygon without material.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/GeometryInterface.h"
#include "geometry/LoopBuilder.h"
#include "geometry/PolygonBuilder.h"
#include "geometry/Shape2DB.h"

namespace {

// Records what a builder submits, in the argument order of the interface.
class RecordingMesh : public GeometryInterface {
public:
    // One addPolygon call, with the index lists copied, so that a later reset of the builder
    // cannot change what was recorded.
    struct Submitted {
        int32_t kind, material, group;
        std::vector<int32_t> positions, texCoords, normals;
    };
    std::vector<Submitted> polygons;

    int32_t addPolygon(int32_t kind, int32_t material, int32_t positionCount, const int32_t* positions,
                       int32_t texCoordCount, const int32_t* texCoords, int32_t normalCount, const int32_t* normals,
                       int32_t group) override {
        Submitted s{kind, material, group, {}, {}, {}};
        s.positions.assign(positions, positions + positionCount);
        s.texCoords.assign(texCoords, texCoords + texCoordCount);
        s.normals.assign(normals, normals + normalCount);
        polygons.push_back(s);
        // The index of the new polygon, which submit is expected to hand back: 0 for the first.
        return static_cast<int32_t>(polygons.size()) - 1;
    }
};

// Overrides nothing, so the test that uses it sees the default behaviour of GeometryInterface.
class BaseMesh : public GeometryInterface {};

TEST(PolygonBuilder, FreshBuilderSubmitsEmptyPolygonWithoutMaterial) {
    RecordingMesh mesh;
    PolygonBuilder builder(&mesh);
    // A submit without any index still reaches the mesh, as a polygon with three empty lists.
    EXPECT_EQ(builder.submit(), 0);
    const auto& p = mesh.polygons[0];
    EXPECT_EQ(p.kind, kPolygonFace);
    EXPECT_EQ(p.material, -1);
    EXPECT_EQ(p.group, -1);
    EXPECT_TRUE(p.positions.empty() && p.texCoords.empty() && p.normals.empty());
}

TEST(PolygonBuilder, ListsPassInPolygonOrderAndSurviveSubmit) {
    RecordingMesh mesh;
    PolygonBuilder builder(&mesh, kPolygonLine);
    builder.setMaterialIndex(4);
    for (int i = 0; i < 3; ++i) builder.addPositionIndex(i);
    builder.addTexCoordIndex(7); // shorter than the positions: passed as collected
    builder.addNormalIndex(9);
    builder.addNormalIndex(8);
    builder.submit();
    builder.submit(); // without reset: an identical second polygon
    // Stops the test before the loop and polygons[2] below rely on the count.
    ASSERT_EQ(mesh.polygons.size(), 2u);
    for (const auto& p : mesh.polygons) {
        EXPECT_EQ(p.kind, kPolygonLine);
        EXPECT_EQ(p.material, 4);
        EXPECT_EQ(p.positions, (std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(p.texCoords, (std::vector<int32_t>{7}));
        EXPECT_EQ(p.normals, (std::vector<int32_t>{9, 8}));
    }
    builder.reset();
    builder.submit();
    EXPECT_EQ(mesh.polygons[2].material, -1);
    EXPECT_EQ(mesh.polygons[2].kind, kPolygonLine); // reset keeps the kind
    EXPECT_TRUE(mesh.polygons[2].positions.empty());
}

TEST(PolygonBuilder, BaseMeshRefusesAndBuilderPassesMinusOneBack) {
    BaseMesh mesh;
    PolygonBuilder builder(&mesh);
    builder.addPositionIndex(0);
    EXPECT_EQ(builder.submit(), -1);
    // The values start at 5 to show that polygon really writes its answers. The index arrays are
    // passed as null, which the call has to accept.
    int32_t kind = 5, material = 5, pc = 5, tc = 5, nc = 5;
    mesh.polygon(0, &kind, &material, &pc, nullptr, &tc, nullptr, &nc, nullptr, nullptr);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(material, -1);
    EXPECT_EQ(pc + tc + nc, 0);
    // The mesh holds no positions, and asking for number 3 must still give a zero vector.
    EXPECT_EQ(mesh.position(3).x, 0.0);
}

TEST(LoopBuilder, SubmitsListsInLoopOrder) {
    Shape2DB shape;
    LoopBuilder builder(&shape, kPolygonOther);
    builder.setMaterialIndex(2);
    for (int i = 0; i < 3; ++i) {
        // Positions start at 0, normals at 10 and texture coordinates at 20, so a list that lands
        // in the wrong place shows by its values.
        builder.addPositionIndex(i);
        builder.addNormalIndex(10 + i);
    }
    builder.addTexCoordIndex(20);
    EXPECT_EQ(builder.submit(), 0);
    // loop is given no array sizes, so the arrays must have room for whatever it writes. It takes
    // the normals before the texture coordinates, the reverse of addPolygon.
    int32_t kind, material, pc, nc, tc, pos[4096], nor[4096], tex[4096];
    shape.loop(0, &kind, &material, &pc, pos, &nc, nor, &tc, tex);
    EXPECT_EQ(kind, kPolygonOther);
    EXPECT_EQ(material, 2);
    ASSERT_EQ(pc, 3);
    ASSERT_EQ(nc, 3);
    ASSERT_EQ(tc, 1);
    EXPECT_EQ(nor[2], 12);
    EXPECT_EQ(tex[0], 20);
    // The first loop stays in the shape; the emptied builder adds a second one, number 1, without
    // a material.
    builder.reset();
    EXPECT_EQ(builder.submit(), 1);
    shape.loop(1, &kind, &material, &pc, pos, &nc, nor, &tc, tex);
    EXPECT_EQ(material, -1);
    EXPECT_EQ(pc + nc + tc, 0);
}

} // namespace
