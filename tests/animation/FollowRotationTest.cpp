#include "animation/AnimPathAction.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <random>

namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;

// Eigen's rotation of "xyz" angles in degrees: about z first, then y, then x, for column vectors. Ours act on row
// vectors, so they are its transpose.
Eigen::Matrix3d eigenRotation(const Vector3& degrees) {
    return (Eigen::AngleAxisd(degrees.x * kRadians, Eigen::Vector3d::UnitX()) *
            Eigen::AngleAxisd(degrees.y * kRadians, Eigen::Vector3d::UnitY()) *
            Eigen::AngleAxisd(degrees.z * kRadians, Eigen::Vector3d::UnitZ()))
        .toRotationMatrix();
}

// Within 1e-7: the system turns degrees into radians with its own, shorter value of pi.
void expectSameRotation(const Matrix4& ours, const Eigen::Matrix3d& theirs, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(ours.m[i][j], theirs(j, i), 1e-7) << what << " " << i << j;
}

TEST(FollowRotation, EulerAnglesRoundTripThroughEigensRotations) {
    std::mt19937 random(43);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    for (int n = 0; n < 200; ++n) {
        const Vector3 degrees(angle(random), angle(random) * 0.5, angle(random));
        Matrix4 ours;
        ours.makeEulerRotation(degrees.x, degrees.y, degrees.z);
        expectSameRotation(ours, eigenRotation(degrees), "built");
        Vector3 back;
        ours.eulerAngles(back.x, back.y, back.z, "xyz");
        expectSameRotation(ours, eigenRotation(back), "taken apart and rebuilt");
    }
}

// Along any path frame the follow turn puts the element's axes on the frame's side, direction and up axes.
TEST(FollowRotation, TheElementsAxesLieAlongThePathFrame) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    AnimPathAction action;
    for (int n = 0; n < 100; ++n) {
        const Vector3 frameAngles(angle(random), angle(random) * 0.5, angle(random));
        Transform frame("trs", "xyz");
        frame.setRotate(frameAngles);
        const Eigen::Matrix3d f = eigenRotation(frameAngles);
        // Direction along y and up along z in the path's own frame, carried into the world by the frame.
        const Vector3 turn = action.followRotation(Transform(), frame, Vector3(0, 1, 0), Vector3(0, 0, 1), 0, 0);
        const Eigen::Matrix3d r = eigenRotation(turn);
        // Row i of our matrix is column i of Eigen's: the element's x, y and z axes in the world.
        for (int axis = 0; axis < 3; ++axis)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(r(k, axis), f(k, axis), 1e-6) << n << " axis " << axis;
    }
}

} // namespace
