// Tests of Quaternion: axis rotations match matrices; matrix round trip through every branch.
#include <gtest/gtest.h>

#include "tests/foundation/MathExpectations.h"
#include "foundation/Matrix4.h"
#include "foundation/Quaternion.h"

// Checks quaternions in two ways: against Matrix4, by turning the same rotation into a matrix
// along two paths, and against fixed answers for single operations. Round trips compare the
// rotation rather than the numbers that describe it, because a quaternion and its negative, or
// different Euler triples, can stand for one rotation.
TEST(Quaternion, AxisRotationsMatchMatrices) {
    for (const char axis : {'x', 'y', 'z'}) {
        const double angles[3] = {axis == 'x' ? 35.0 : 0.0, axis == 'y' ? 35.0 : 0.0, axis == 'z' ? 35.0 : 0.0};
        Matrix4 euler;
        euler.makeEulerRotation(angles[0], angles[1], angles[2]);
        const Quaternion q = Quaternion::fromEuler(angles[0], angles[1], angles[2]);
        const Matrix4 fromQ = Matrix4::fromQuaternion(q);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(fromQ.m[r][c], euler.m[r][c], 1e-12);
    }
    // Two conversions that shared a sign error would still agree above. This fixed answer, the x
    // axis turned onto the y axis, pins the sense of rotation and the use of degrees.
    expectVectorNear(Quaternion::rotationZ(90).rotatePoint({1, 0, 0}), {0, 1, 0}, 1e-6);
}

// A rotation matrix has trace 1 + 2 cos(angle): 30 degrees gives about 2.73, while 170 gives about
// -0.97, so the large angles reach the cases chosen by the largest diagonal entry.
TEST(Quaternion, MatrixRoundTripThroughEveryBranch) {
    // Trace positive, and each of the three largest-diagonal branches.
    const Quaternion cases[] = {Quaternion::fromAxisAngle(30, Vector3::normalized({1, 2, 3})),
                                Quaternion::rotationX(170), Quaternion::rotationY(175),
                                Quaternion::fromAxisAngle(179, Vector3::normalized({0.1, 0.2, 1}))};
    for (const Quaternion& q : cases) {
        Quaternion back = Quaternion::fromMatrix(Matrix4::fromQuaternion(q));
        // The matrix cannot tell q from -q, so either may come back. A negative dot product shows
        // the opposite sign, which is flipped before the components are compared.
        if (back.dot(q) < 0) back = back.scaled(-1);
        EXPECT_NEAR(back.x, q.x, 1e-12);
        EXPECT_NEAR(back.y, q.y, 1e-12);
        EXPECT_NEAR(back.z, q.z, 1e-12);
        EXPECT_NEAR(back.w, q.w, 1e-12);
    }
}

TEST(Quaternion, ToEulerRebuildsTheSameRotation) {
    const Quaternion q = Quaternion::fromAxisAngle(50, Vector3::normalized({1, -1, 2}));
    double x, y, z;
    q.toEuler(x, y, z, "zyx");
    Matrix4 rebuilt;
    rebuilt.makeEulerRotation(x, y, z, "zyx");
    EXPECT_LT(Matrix4::rotationDistance(rebuilt, Matrix4::fromQuaternion(q)), 1e-4);
}

TEST(Quaternion, SlerpAngleAndInverse) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::rotationZ(90);
    const Quaternion half = Quaternion::slerp(a, b, 0.5);
    EXPECT_NEAR(half.angle(), 45.0, 1e-5);
    EXPECT_NEAR(half.norm(), 1.0, 1e-12);
    // The shorter way: b and -b are the same rotation.
    EXPECT_NEAR(Quaternion::slerp(a, b.scaled(-1), 0.5).angle(), 45.0, 1e-5);
    EXPECT_EQ(Quaternion::identity().angle(), 0.0);
    // Nearly equal ends fall back to linear weights.
    const Quaternion near = Quaternion::slerp(b, b, 0.3);
    EXPECT_NEAR(near.z, b.z, 1e-12);

    Quaternion inv = b;
    ASSERT_EQ(inv.invert(), 0);
    const Quaternion product = b * inv;
    EXPECT_NEAR(product.w, 1.0, 1e-12);
    Quaternion zero = Quaternion::zero();
    // A zero quaternion has neither inverse nor direction. Both calls answer -1, and w must still
    // be 0 afterwards rather than the NaN of a division by the zero norm.
    EXPECT_EQ(zero.invert(), -1);
    EXPECT_EQ(zero.normalize(), -1);
    EXPECT_EQ(zero.w, 0.0);
}
