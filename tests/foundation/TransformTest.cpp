// Tests of Transform: rotation about pivot; trs scales then rotates then translates.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/foundation/MathExpectations.h"
#include "foundation/Transform.h"

TEST(Transform, RotationAboutPivot) {
    Transform t("trs", "xyz");
    t.setRotate({0, 0, 90});
    t.setPivot({1, 0, 0});
    expectVectorNear(t.matrix().transformPoint({2, 0, 0}), {1, 1, 0});
}

TEST(Transform, TrsScalesThenRotatesThenTranslates) {
    Transform t;
    t.setScale({2, 1, 1});
    t.setRotate({0, 0, 90});
    t.setTranslate({10, 0, 0});
    expectVectorNear(t.matrix().transformPoint({1, 0, 0}), {10, 2, 0});
    // "tsr": rotate first, then scale, then translate.
    t.setTransformOrder("tsr");
    expectVectorNear(t.matrix().transformPoint({1, 0, 0}), {10, 1, 0});
}

TEST(Transform, SetMatrixIsReturnedUnchanged) {
    Matrix4 m;
    m.makeEulerRotation(10, 20, 30);
    m.m[3][0] = 5;
    Transform t;
    t.setMatrix(m);
    EXPECT_TRUE(t.matrix().equals(m)); // no rebuild from stale values
}

TEST(Transform, PureTranslationDecomposes) {
    Matrix4 m;
    m.makeTranslation(3, -4, 5);
    Transform t;
    t.setMatrix(m);
    expectVectorNear(t.translate(), {3, -4, 5});
    expectVectorNear(t.scale(), {1, 1, 1});
    expectVectorNear(t.rotate(), {0, 0, 0});
}

TEST(Transform, DecomposeRebuildsTheMatrix) {
    const struct {
        const char* rotationOrder;
        Vector3 pivot, translate, rotate, scale;
    } cases[] = {{"xyz", {0, 0, 0}, {1, 2, 3}, {10, 20, 30}, {1, 2, 3}},
                 {"zyx", {1, -1, 2}, {-5, 0, 7}, {-40, 15, 100}, {0.5, 0.5, 4}},
                 {"yxz", {3, 0, 0}, {0, 0, 0}, {80, -60, 5}, {2, 1, 1}}};
    for (const auto& c : cases) {
        Transform source("trs", c.rotationOrder);
        source.setPivot(c.pivot);
        source.setTranslate(c.translate);
        source.setRotate(c.rotate);
        source.setScale(c.scale);
        Transform copy("trs", c.rotationOrder);
        copy.setPivot(c.pivot);
        copy.setMatrix(source.matrix());
        copy.decompose();
        expectVectorNear(copy.scale(), c.scale, 1e-9);
        Transform rebuilt("trs", c.rotationOrder);
        rebuilt.setPivot(copy.pivot());
        rebuilt.setTranslate(copy.translate());
        rebuilt.setRotate(copy.rotate());
        rebuilt.setScale(copy.scale());
        expectMatrixNear(rebuilt.matrix(), source.matrix(), 1e-9);
    }
}

// A node turned by 48 degrees about y and taken apart again (as a re-parent does) reads back 48, not the
// 48.0074 where the angle search stops, so its children do not move after a save and reload.
TEST(Transform, DecomposedAnglesAreTheAnglesBuilt) {
    const struct {
        const char* rotationOrder;
        Vector3 rotate;
    } cases[] = {{"xyz", {0, 48, 0}},   {"xyz", {12.5, -33, 71}}, {"zyx", {-40, 15, 100}},
                 {"yzx", {5, 60, -20}}, {"xzy", {170, 10, -5}},   {"zxy", {-90.5, 30, 45}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotationOrder);
        Transform source("trs", c.rotationOrder);
        source.setRotate(c.rotate);
        source.setTranslate({3, -2, 1});
        Transform copy("trs", c.rotationOrder);
        copy.setMatrix(source.matrix());
        expectVectorNear(copy.rotate(), c.rotate, 1e-8);
    }
}

TEST(Transform, FromMatrixDerivesAtOnce) {
    Matrix4 m;
    m.makeEulerRotation(0, 0, 90);
    m.m[0][0] *= 2;
    m.m[0][1] *= 2;
    m.m[3][0] = 4;
    const Transform t = Transform::fromMatrix(m, {1, 0, 0});
    expectVectorNear(t.translate(), {3, 0, 0});
    expectVectorNear(t.scale(), {2, 1, 1});
    expectVectorNear(t.rotate(), {0, 0, 90});
    Matrix4 zeroRow;
    zeroRow.makeScale(0, 1, 1);
    expectVectorNear(Transform::fromMatrix(zeroRow, {}).scale(), {1, 1, 1});
}

TEST(Transform, SettersAfterSetMatrixDecomposeFirst) {
    Matrix4 m;
    m.makeTranslation(1, 2, 3);
    Transform t;
    t.setMatrix(m);
    t.setScale({2, 2, 2}); // keeps the translation taken from the matrix
    expectVectorNear(t.matrix().transformPoint({1, 1, 1}), {3, 4, 5});
}

TEST(Transform, NearlyEqualsBoundIsInclusive) {
    Transform a, b;
    b.setTranslate({0.5, 0, 0});
    EXPECT_TRUE(a.nearlyEquals(b, true, 0.5));
    EXPECT_FALSE(a.nearlyEquals(b, true, 0.4999));
    b.setTranslate({});
    b.setPivot({3, 0, 0});
    EXPECT_TRUE(a.nearlyEquals(b, false, 0.0));
    EXPECT_FALSE(a.equals(b));
    b.setPivot({});
    b.setRotate({0, 0, 360});
    EXPECT_FALSE(a.equals(b)); // angles compared as they are
}

TEST(Transform, InterpolateWrapsTheShortWay) {
    Transform from, to, mid;
    from.setRotate({0, 0, 350});
    to.setRotate({0, 0, 10});
    from.interpolate(mid, to, 0.5, true);
    EXPECT_NEAR(std::fmod(mid.rotate().z, 360.0), 0.0, 1e-9);
    from.interpolate(mid, to, 0.5, false);
    EXPECT_NEAR(mid.rotate().z, 180.0, 1e-9);
    to.setTranslate({10, 0, 0});
    from.interpolate(mid, to, 0.25, true);
    expectVectorNear(mid.translate(), {2.5, 0, 0});
    EXPECT_STREQ(mid.transformOrder(), "trs");
}

TEST(Transform, InterpolateFlippedXAndZTurnsThemBy180) {
    Transform from, to, mid;
    from.setRotate({0, 10, 0});
    to.setRotate({180, 20, 180});
    from.interpolate(mid, to, 1.0, true);
    // The end angles (0, 20, 0) describe nearly the same turn as (180, 160, 180) the short way round.
    expectVectorNear(mid.rotate(), {0, 20, 0}, 1e-9);
}

TEST(Transform, AimAtTargetBelowAndAhead) {
    Transform eye, below, out;
    eye.setTranslate({0, 10, 0});
    eye.aimAt(out, below, false, true);
    expectVectorNear(out.rotate(), {-90, 0, 0});
    expectVectorNear(out.scale(), {10, 10, 10});

    // Looking down -z from +z: the z axis of the look matrix points back at the eye.
    Transform front;
    front.setTranslate({0, 0, 5});
    front.aimAt(out, below, false, false);
    Matrix4 look;
    out.rotationMatrix(look);
    expectVectorNear(look.row(2), {0, 0, 1});
    expectVectorNear(out.scale(), {1, 1, 1});

    Transform same;
    same.aimAt(out, below, true, true); // no direction at all: defined, no NaN
    EXPECT_FALSE(std::isnan(out.rotate().x));
}

TEST(Transform, LongOrderTextsAreCut) {
    Transform t("trsXXXXXXXXXXXXXXXXXXXX", "zyxzyxzyxzyxzyxzyxzyx");
    EXPECT_STREQ(t.transformOrder(), "trs");
    EXPECT_STREQ(t.rotationOrder(), "zyx");
    t.setRotationOrder("xyzxyzxyzxyzxyzxyzxyzxyz");
    EXPECT_STREQ(t.rotationOrder(), "xyz");
    t.setTransformOrder(nullptr);
    EXPECT_STREQ(t.transformOrder(), "");
    EXPECT_TRUE(t.matrix().isIdentity());
}

TEST(Transform, ChangingTheRotationOrderRebuildsTheMatrix) {
    Transform t;
    t.setRotate({90, 0, 90});
    const Matrix4 before = t.matrix();
    t.setRotationOrder("zyx");
    EXPECT_FALSE(t.matrix().equals(before));
}

TEST(Transform, CopyKeepsPendingMatrix) {
    Matrix4 m;
    m.makeTranslation(7, 8, 9);
    Transform a;
    a.setMatrix(m);
    Transform b;
    b = a;
    EXPECT_TRUE(b.matrix().equals(m));
    expectVectorNear(b.translate(), {7, 8, 9});
}

TEST(Transform, SettingThePlacementAtOnceEqualsTheThreeSettersWithOneMove) {
    // From a matrix still to be taken apart, so that the pivot it keeps and the pending decomposition count too.
    Matrix4 m;
    m.makeEulerRotation(10, 20, 30);
    m.m[3][0] = 5;
    const Vector3 translate{1.5, -2.25, 3.0}, rotate{-30.0, 45.0, 200.0}, scale{0.5, -2.0, 3.0};
    Transform stepwise("rts", "zyx");
    stepwise.setPivot({4, 5, 6});
    stepwise.setMatrix(m);
    Transform atOnce = stepwise;
    stepwise.setTranslate(translate);
    stepwise.setRotate(rotate);
    stepwise.setScale(scale);
    const uint64_t before = Transform::placementEpoch();
    atOnce.setPlacement(translate, rotate, scale);
    EXPECT_EQ(Transform::placementEpoch(), before + 1);
    EXPECT_TRUE(atOnce.equals(stepwise));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(atOnce.matrix().m[r][c], stepwise.matrix().m[r][c]);
}
