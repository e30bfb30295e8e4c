// Tests of VectorBox: normalize and length; cross is right handed; nearly equals bound is strict; to bytes clamped.
#include <gtest/gtest.h>

#include "foundation/Bounds2.h"
#include "foundation/Bounds3.h"
#include "foundation/Vector2.h"
#include "foundation/Vector3.h"

// Works the 3D and 2D vector helpers and the two bounds types on small inputs whose results can be
// checked by hand. The helpers that produce a vector write it through their first argument, so a
// test calls them and then reads the fields of that variable. The box tests start from a
// default-constructed, empty box and grow it. No state passes from one test to another.
TEST(Vector3, NormalizeAndLength) {
    Vector3 out;
    // Starts at -1, so a normalize that left the length unwritten would fail.
    double length = -1;
    Vector3::normalize(out, {3, 4, 0}, &length);
    EXPECT_DOUBLE_EQ(out.x, 0.6);
    EXPECT_DOUBLE_EQ(out.y, 0.8);
    EXPECT_DOUBLE_EQ(length, 5.0);
    // out still holds (0.6, 0.8, 0) here, so the zero vector has to overwrite it and must not be
    // divided by its length.
    Vector3::normalize(out, {0, 0, 0}, &length);
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(length, 0.0);
    EXPECT_DOUBLE_EQ(Vector3::distanceSquared({1, 1, 1}, {2, 3, 4}), 14.0);
}

TEST(Vector3, CrossIsRightHanded) {
    Vector3 out;
    Vector3::cross(out, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(out.z, 1.0);
    Vector3::cross(out, {0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(out.x, 1.0);
    Vector3::zero(out);
    EXPECT_EQ(out.x + out.y + out.z, 0.0);
}

TEST(Vector3, NearlyEqualsBoundIsStrict) {
    // A difference of exactly 1e-6 already counts as different, while 9e-7 still counts as equal.
    EXPECT_EQ(Vector3::nearlyEquals({0, 0, 0}, {0, 0, 1e-6}), 0);
    EXPECT_EQ(Vector3::nearlyEquals({0, 0, 0}, {0, 0, 9e-7}), 1);
    EXPECT_EQ(Vector3::differs({0, 0, 0}, {0, 0, 1e-6}), 1);
    EXPECT_EQ(Vector3::differs({5, 5, 5}, {5, 5, 5}), 0);
    EXPECT_FALSE(Point2D::nearlyEquals({0, 0}, {1e-6, 0}));
    EXPECT_TRUE(Point2D::nearlyEquals({0, 0}, {9e-7, -9e-7}));
}

TEST(Vector3, ToBytesClamped) {
    uint8_t bytes[3];
    Vector3(1.0, 0.5, 0.999).toBytesClamped(bytes);
    EXPECT_EQ(bytes[0], 255);
    // Scaling by 255 and cutting the fraction would give 127 here, and 63 for the 0.25 below.
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[2], 255);
    Vector3(-0.2, 1.5, 0.25).toBytesClamped(bytes);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 64);
}

TEST(Vector2, LengthAndNormalized) {
    EXPECT_DOUBLE_EQ(Vector2::length({3, 4}), 5.0);
    EXPECT_EQ(Vector2::length({0, 0}), 0.0);
    Point2D out;
    Vector2::normalized(out, {0, -2});
    EXPECT_EQ(out.y, -1.0);
    Vector2::normalized(out, {0, 0});
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(Point2D(1, 0).leftNormal().y, 1.0);
}

TEST(Point2D, ExtendRangeAsInterval) {
    // The point serves as an interval, x the low end and y the high end. It starts inverted, so
    // the first value, 3, replaces both.
    Point2D range(1e20, -1e20);
    range.extendRange(3);
    EXPECT_EQ(range.x, 3);
    EXPECT_EQ(range.y, 3);
    range.extendRange(-2);
    range.extendRange(1);
    EXPECT_EQ(range.x, -2);
    EXPECT_EQ(range.y, 3);
}

TEST(Bounds3, EmptyBoxAndFirstPoint) {
    Bounds3 box;
    const Vector3 emptyCenter = box.center();
    EXPECT_EQ(emptyCenter.x, 0.0);
    EXPECT_EQ(emptyCenter.z, 0.0);
    box.extendByPoint({1, 2, 3});
    EXPECT_EQ(box.xmin, 1);
    EXPECT_EQ(box.xmax, 1);
    const Vector3 c = box.center();
    EXPECT_EQ(c.y, 2);
    EXPECT_EQ(c.z, 3);
}

TEST(Bounds3, ExtendByBoundsAndCornerOrder) {
    Bounds3 a, b;
    a.extendByPoint({0, 0, 0});
    b.extendByPoint({1, 2, 3});
    a.extendByBounds(b);
    a.extendByBounds(Bounds3()); // an empty box adds nothing
    Vector3 corners[8];
    // The corner number works as three bits: 1 picks the high x, 2 the high y, 4 the high z.
    // Corner 7 is therefore (1, 2, 3).
    a.corners(corners);
    EXPECT_EQ(corners[0].x + corners[0].y + corners[0].z, 0.0);
    EXPECT_EQ(corners[1].x, 1);
    EXPECT_EQ(corners[2].y, 2);
    EXPECT_EQ(corners[2].x, 0);
    EXPECT_EQ(corners[4].z, 3);
    EXPECT_EQ(corners[4].x, 0);
    EXPECT_EQ(corners[7].x + corners[7].y + corners[7].z, 6.0);
}

TEST(Bounds2, ExtendByPoint) {
    Bounds2 box;
    box.extendByPoint(2, -1);
    box.extendByPoint({-3, 4});
    EXPECT_EQ(box.xmin, -3);
    EXPECT_EQ(box.xmax, 2);
    EXPECT_EQ(box.ymin, -1);
    EXPECT_EQ(box.ymax, 4);
}
