// Tests of Plane: from points and collinear failure; normalises coefficients; fit polygon by newell.
#include <gtest/gtest.h>

#include "foundation/Plane.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

TEST(Plane, FromPointsAndCollinearFailure) {
    Plane p;
    ASSERT_EQ(p.fromPoints({0, 0, 1}, {1, 0, 1}, {0, 1, 1}), 0);
    EXPECT_DOUBLE_EQ(p.c, 1.0);
    EXPECT_DOUBLE_EQ(p.d, -1.0);
    EXPECT_EQ(p.fromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), -1);
    EXPECT_EQ(p.a, 0.0);
    EXPECT_EQ(p.b, 0.0);
    EXPECT_EQ(p.c, 0.0);
    EXPECT_EQ(p.d, 0.0);
}

TEST(Plane, NormalisesCoefficients) {
    Plane p;
    ASSERT_EQ(p.fromCoefficients(0, 3, 4, 10), 0);
    EXPECT_DOUBLE_EQ(p.b, 0.6);
    EXPECT_DOUBLE_EQ(p.c, 0.8);
    EXPECT_DOUBLE_EQ(p.d, 2.0);
    EXPECT_EQ(p.fromNormal({0, 0, 0}, 1), -1);
    EXPECT_EQ(p.d, 0.0);
}

TEST(Plane, FitPolygonByNewell) {
    // A counter-clockwise square at z = 2, slightly warped: the fitted plane averages the offsets.
    const Vector3 square[] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2.1}, {0, 1, 1.9}};
    Plane p;
    ASSERT_EQ(p.fitPolygon(square, 4), 0);
    EXPECT_GT(p.c, 0.99);
    EXPECT_NEAR(p.signedDistance({0.5, 0.5, 2}), 0.0, 1e-9);
    EXPECT_EQ(p.fitPolygon(square, 2), -1);
    const Vector3 line[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(p.fitPolygon(line, 3), -1);
}

TEST(Plane, FitIndexedPolygonReadsPositionFromFloatsFiveToSeven) {
    float vertices[4 * 8] = {};
    const float positions[4][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}};
    for (int v = 0; v < 4; ++v) {
        for (int i = 0; i < 5; ++i) vertices[v * 8 + i] = 99.0f; // texture and normal must be ignored
        for (int i = 0; i < 3; ++i) vertices[v * 8 + 5 + i] = positions[v][i];
    }
    const int indices[] = {3, 2, 1, 0};
    Plane p;
    ASSERT_EQ(p.fitIndexedPolygon(vertices, indices, 4), 0);
    EXPECT_NEAR(p.a, 1.0, 1e-12);
    EXPECT_EQ(p.fitIndexedPolygon(vertices, indices, 2), -1);
}

TEST(Plane, IndexedPolygonNormalIsTheFittedPlanesNormalBitForBit) {
    // Mesh vertices of 8 floats, the position in floats 5 to 7: skew and tiny polygons, a collinear one and one
    // with a coordinate that is not a number (both fail the fit and give the zero normal).
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3, 3);
    std::vector<float> vertices(8 * 64);
    for (float& f : vertices) f = coordinate(random);
    for (int k = 0; k < 3; ++k) vertices[8 * 40 + 5 + k] = vertices[8 * 41 + 5 + k] = vertices[8 * 42 + 5 + k] = 1;
    vertices[8 * 50 + 6] = NAN;
    std::vector<std::vector<int>> polygons = {{0, 1, 2},    {3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13},
                                              {40, 41, 42}, {50, 51, 52}, {14, 15}};
    for (int start = 16; start + 3 <= 40; start += 3) polygons.push_back({start, start + 1, start + 2});
    for (const std::vector<int>& polygon : polygons) {
        Plane fitted;
        fitted.fitIndexedPolygon(vertices.data(), polygon.data(), static_cast<int>(polygon.size()));
        const Vector3 normal =
            Plane::indexedPolygonNormal(vertices.data(), polygon.data(), static_cast<int>(polygon.size()));
        const Vector3 expected = fitted.normal();
        EXPECT_EQ(std::memcmp(&normal, &expected, sizeof normal), 0) << "polygon from vertex " << polygon[0];
    }
}

TEST(Plane, IntersectSegmentCases) {
    Plane p;
    p.fromCoefficients(0, 0, 1, 0); // z = 0
    Plane::SegmentCrossing x;
    x.point[0] = x.point[1] = x.point[2] = 7;
    x.t = -1;
    x.aOnPlane = x.bOnPlane = true;

    const float a[3] = {0, 0, -1}, b[3] = {2, 0, 1};
    EXPECT_TRUE(p.intersectSegment(a, b, x));
    EXPECT_FLOAT_EQ(x.t, 0.5f);
    EXPECT_FLOAT_EQ(x.point[0], 1.0f);
    EXPECT_FALSE(x.positiveSide);
    EXPECT_FALSE(x.aOnPlane);
    EXPECT_FALSE(x.bOnPlane);

    // B on the plane, A off it: false, t = 1, P = B.
    const float onB[3] = {3, 4, 0.00005f};
    EXPECT_FALSE(p.intersectSegment(a, onB, x));
    EXPECT_FLOAT_EQ(x.t, 1.0f);
    EXPECT_FLOAT_EQ(x.point[1], 4.0f);
    EXPECT_TRUE(x.bOnPlane);
    EXPECT_FALSE(x.aOnPlane);

    // A on the plane: true, t = 0, and the side flag tells where B is not.
    const float onA[3] = {1, 1, 0};
    EXPECT_TRUE(p.intersectSegment(onA, b, x));
    EXPECT_TRUE(x.aOnPlane);
    EXPECT_FALSE(x.bOnPlane);
    EXPECT_FLOAT_EQ(x.t, 0.0f);
    EXPECT_FALSE(x.positiveSide);

    // Both ends on one side: false, the point stays.
    const float above1[3] = {0, 0, 1}, above2[3] = {0, 0, 2};
    x.point[0] = 42;
    EXPECT_FALSE(p.intersectSegment(above1, above2, x));
    EXPECT_EQ(x.point[0], 42.0f);
    EXPECT_TRUE(x.positiveSide);
}
