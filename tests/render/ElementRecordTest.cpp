// The software renderer's element record of a placed triangle: corners and normals.
#include "foundation/Matrix4.h"
#include "geometry/PackedObjDB.h"
#include "render/raster/RasterSampleShading.h"
#include "scene/ElementRecord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A quad in the plane x + y = 0 facing (1, 1, 0) / sqrt 2, as one polygon of four corners.
PackedObjDB slantedQuad(bool withNormals) {
    PackedObjDB mesh;
    const float n = withNormals ? float(M_SQRT1_2) : 0.0f;
    mesh.appendVertex(0, 0, 0, 0, 0, n, n, 0);
    mesh.appendVertex(1, -1, 0, 1, 0, n, n, 0);
    mesh.appendVertex(1, -1, 1, 1, 1, n, n, 0);
    mesh.appendVertex(0, 0, 1, 0, 1, n, n, 0);
    const int corners[4] = {0, 3, 2, 1};
    mesh.addFaceOfVertices(4, corners, 0, 0, -1);
    mesh.flags = PackedObjDB::kHasTexCoords | (withNormals ? PackedObjDB::kHasNormals : 0);
    return mesh;
}

ShadeSample evaluateAt(const ElementRecord& record, double u, double v) {
    ShadeSample sample;
    const double corners[4] = {u, u, u, u}, cornersV[4] = {v, v, v, v};
    evaluateElementRecord(record, sample, u, v, corners, cornersV);
    return sample;
}

TEST(ElementRecordTest, CornersAndNormalsOfAPlacedTriangle) {
    // Stretched four times along x and moved: a normal carried like a point would lean off the surface.
    Matrix4 world;
    world.makeScale(4, 1, 1);
    Matrix4 move;
    move.makeTranslation(10, 0, 0);
    world = world * move;
    Matrix4 inverse;
    Matrix4::inverse(inverse, world);
    struct Case {
        bool withNormals, backSide;
        double sign;
    } cases[] = {{true, false, 1.0}, {false, false, 1.0}, {true, true, -1.0}};
    for (const Case& c : cases) {
        const PackedObjDB mesh = slantedQuad(c.withNormals);
        ElementRecord record;
        // Triangle 1 of the fan: vertices 0, 2 and 1.
        ASSERT_EQ(
            fillElementRecord(nullptr, mesh, world, inverse, 0, 1, c.backSide, ElementRecord::kTextureExtents, record),
            0);
        const ShadeSample first = evaluateAt(record, 1, 0), second = evaluateAt(record, 0, 1);
        EXPECT_NEAR(first.point.x, 10, 1e-6);
        EXPECT_NEAR(second.point.x, 14, 1e-6); // corner 2 at (1, -1, 1), stretched and moved
        EXPECT_NEAR(second.point.z, 1, 1e-6);
        EXPECT_NEAR(second.uMax, 1, 1e-6);
        const ShadeSample middle = evaluateAt(record, 0.3, 0.3);
        // The placed surface is the plane x / 4 + y = 10 / 4: its normal is (1, 4, 0) normalised.
        const double k = c.sign / std::sqrt(17.0);
        EXPECT_NEAR(middle.normal.x, k, 1e-5) << c.withNormals << c.backSide;
        EXPECT_NEAR(middle.normal.y, 4 * k, 1e-5) << c.withNormals << c.backSide;
        EXPECT_NEAR(middle.normal.z, 0, 1e-5);
    }
    ElementRecord record;
    const PackedObjDB mesh = slantedQuad(true);
    EXPECT_EQ(fillElementRecord(nullptr, mesh, world, inverse, 0, 2, false, 0, record), -1); // no third triangle
}

} // namespace
