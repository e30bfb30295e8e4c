// Tests of PoseTransform: a transform record places with the chosen value set.
#include "animation/AnimPoseRecord.h"
#include "foundation/Transform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks that poseTransform fills a transform from one of the two value sets of a record, and that
// it resets the transform when the record is of another kind or null. Outputs start from
// usedTransform, whose values and orders differ from the defaults, so leftovers are noticed. The
// expected matrix is built separately through the setters of a default transform.
void expectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.z, expected.z);
}

// Fills both sets whatever the kind, with each field different between them, so reading the wrong
// set fails and an identity result cannot come from empty values.
AnimPoseRecord twoPlacements(int kind) {
    AnimPoseRecord pose;
    pose.kind = kind;
    pose.values[0] = {{1, 2, 3}, {10, 20, 30}, {45, 0, 90}, {2, 2, 2}};
    pose.values[1] = {{-1, -2, -3}, {5, 6, 7}, {0, 30, 0}, {1, 0.5, 4}};
    return pose;
}

// A transform that is neither the identity nor in the default orders, so a result that merely kept it shows.
Transform usedTransform() {
    Transform t("srt", "zyx");
    t.setTranslate({9, 9, 9});
    t.setScale({3, 3, 3});
    return t;
}

TEST(PoseTransform, ATransformRecordPlacesWithTheChosenValueSet) {
    const AnimPoseRecord pose = twoPlacements(AnimPoseRecord::kTransformKind);
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first set" : "second set");
        const PoseValueSet& set = pose.values[first ? 0 : 1];
        Transform out = usedTransform();
        poseTransform(out, &pose, first);
        EXPECT_STREQ(out.transformOrder(), "trs");
        EXPECT_STREQ(out.rotationOrder(), "xyz");
        expectVector(out.pivot(), set.pivot);
        expectVector(out.translate(), set.translate);
        expectVector(out.rotate(), set.rotate);
        expectVector(out.scale(), set.scale);
        // The matrix follows the values, not a stale one from before.
        Transform expected;
        expected.setPivot(set.pivot);
        expected.setTranslate(set.translate);
        expected.setRotate(set.rotate);
        expected.setScale(set.scale);
        // The matrices are compared with a small tolerance, as rotations go through floating-point
        // trigonometry.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(out.matrix().m[r][c], expected.matrix().m[r][c], 1e-12);
    }
}

TEST(PoseTransform, OtherKindsAndNoRecordGiveAFreshIdentity) {
    // The values are filled for these kinds as well, so the kind alone must lead to the identity.
    for (int kind : {0, 1, 3, 5, -4}) {
        SCOPED_TRACE(kind);
        const AnimPoseRecord pose = twoPlacements(kind);
        for (bool first : {true, false}) {
            Transform out = usedTransform();
            poseTransform(out, &pose, first);
            EXPECT_TRUE(out.equals(Transform()));
            EXPECT_STREQ(out.transformOrder(), "trs");
            EXPECT_STREQ(out.rotationOrder(), "xyz");
        }
    }
    Transform out = usedTransform();
    // A null record is accepted and still overwrites the old contents of the output.
    poseTransform(out, nullptr, true);
    EXPECT_TRUE(out.equals(Transform()));
}

} // namespace
