// The flag cloth as built from its settings: grid, springs in the solver's order, pins, splits, collision
// triangles, the neighbour rule and the blend between steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/Angles.h"
#include "tests/effects/ClothTestSupport.h"

namespace {

// Builds the flag cloth straight from a FlagUnit, without a scene, and checks the state the solver
// starts from. A test changes the unit's settings first and makes the ovFlag afterwards, because
// grid, springs and triangles are read off right after construction. Pins are read after an
// applyLocks() call, and pinnedIndexes() gathers them as a set, so their order plays no part. The
// blend and wind tests set positions by hand or call a static function, so no simulated step is
// needed.
std::set<int32_t> pinnedIndexes(const ovFlag& flag) {
    std::set<int32_t> pinned;
    for (int32_t i = 0; i < flag.particles.count(); ++i)
        if (flag.particles[i].locked) pinned.insert(i);
    return pinned;
}

} // namespace

// A 21 by 21 grid has 441 particles. The springs are 420 horizontal, 399 horizontal bend, 420
// vertical, 399 vertical bend and 2 * 20 * 20 = 800 shear, 2438 in all; two triangles in each of
// 400 cells make 800.
TEST(FlagClothBuild, TheDefaultGridHasItsParticlesSpringsAndTrianglesInOrder) {
    FlagUnit unit("Flag", 640, 480, 1.0);
    unit.SelfCollision = FlagUnit::kCollisionAccurate;
    ovFlag flag(unit);
    EXPECT_EQ(flag.particles.count(), 441);
    EXPECT_EQ(flag.springs.count(), 2438);
    EXPECT_EQ(flag.triangles.count(), 800);
    // Horizontal structural springs start at the bottom row; bend, vertical and shear springs follow.
    EXPECT_EQ(flag.springs[0].a, flag.index(0, 20));
    EXPECT_EQ(flag.springs[0].b, flag.index(1, 20));
    // Each offset adds up the blocks before it: horizontal bend springs start at 420, vertical
    // ones at 819, vertical bend at 1239 and shear at 1638. A new or moved kind shifts the later
    // offsets.
    EXPECT_EQ(flag.springs[420].a, flag.index(0, 0));
    EXPECT_EQ(flag.springs[420].b, flag.index(2, 0));
    EXPECT_EQ(flag.springs[420 + 399].b, flag.index(0, 1));
    EXPECT_EQ(flag.springs[420 + 399 + 420].b, flag.index(0, 2));
    const ovSpring& firstShear = flag.springs[420 + 399 + 420 + 399];
    EXPECT_EQ(firstShear.a, flag.index(0, 0));
    EXPECT_EQ(firstShear.b, flag.index(1, 1));
    // Cells are 32 by 24, so the diagonal is 40 and the tolerance 0.4.
    EXPECT_DOUBLE_EQ(firstShear.tolerance, std::sqrt(32.0 * 32.0 + 24.0 * 24.0) * 0.01);
    // Row 0 is the top edge, column 0 the left; the edges are lighter.
    EXPECT_EQ(flag.particles[0].position.x, -320);
    EXPECT_EQ(flag.particles[0].position.y, 240);
    EXPECT_DOUBLE_EQ(flag.particles[0].mass, 0.9);
    EXPECT_EQ(flag.particles[flag.index(1, 1)].mass, 1.0);
    EXPECT_EQ(flag.normalAt(3, 3).z, -1);
    EXPECT_EQ(flag.iterations, 7);
    EXPECT_DOUBLE_EQ(flag.damping, 0.05);
    EXPECT_EQ(flag.collisionRadius(), 32);
}

TEST(FlagClothBuild, DegenerateAndHugeSizesStayWithinTheClothsBounds) {
    struct Case {
        int32_t nu;
        double width, scale;
        int32_t columns, widthWhole;
        double left;
    };
    // One column is raised to two. The size is width times scale without its fraction, so 640.9
    // gives 640; an infinite product is held at 1000000000, or at 0 when negative. A whole width
    // of 0 still puts the left edge at -0.0005, half of 0.001.
    const Case cases[] = {{1, 100, 1, 2, 100, -50},
                          {21, 640.9, 1, 21, 640, -320},
                          {21, 640, 0, 21, 0, -0.0005},
                          {21, 1e308, 1e308, 21, 1000000000, -5e8},
                          {21, 1e308, -1e308, 21, 0, -0.0005}};
    for (const Case& c : cases) {
        FlagUnit unit("Flag", c.width, 480, 1.0);
        unit.Nu = c.nu;
        unit.Width = c.width;
        unit.ScaleX = c.scale;
        ovFlag flag(unit);
        EXPECT_EQ(flag.columns, c.columns) << c.nu;
        EXPECT_EQ(flag.widthWhole, c.widthWhole) << c.width;
        EXPECT_DOUBLE_EQ(flag.particles[0].position.x, c.left) << c.width << " " << c.scale;
    }
}

TEST(FlagClothBuild, PinsFollowTheLockEdgeAndLockPoints) {
    struct Case {
        int32_t edge, points, nu, nv;
        std::set<std::pair<int32_t, int32_t>> pinned; // (column, row)
    };
    // Two centres alone sit at the quarters, rows 5 and 15 of 21; with corners they sit at the
    // thirds, columns 3 and 6 of 10. The centre lock pins (5 / 2, 4 / 2) = (2, 2) even without
    // lock points, while an edge without points, or points without an edge, pins nothing.
    const Case cases[] = {
        {FlagUnit::kLockLeft, FlagUnit::kPointsCornersOneCentre, 21, 21, {{0, 0}, {0, 10}, {0, 20}}},
        {FlagUnit::kLockRight, FlagUnit::kPointsTwoCentres, 21, 21, {{20, 5}, {20, 15}}},
        {FlagUnit::kLockTop, FlagUnit::kPointsCornersTwoCentres, 10, 4, {{0, 0}, {3, 0}, {6, 0}, {9, 0}}},
        {FlagUnit::kLockTopBottom, FlagUnit::kPointsCorners, 5, 4, {{0, 0}, {4, 0}, {0, 3}, {4, 3}}},
        {FlagUnit::kLockAll, FlagUnit::kPointsCorners, 5, 4, {{0, 0}, {4, 0}, {0, 3}, {4, 3}}},
        {FlagUnit::kLockCentre, FlagUnit::kPointsNone, 5, 4, {{2, 2}}},
        {FlagUnit::kLockLeft, FlagUnit::kPointsNone, 5, 4, {}},
        {FlagUnit::kLockEdgeNone, FlagUnit::kPointsEdge, 5, 4, {}},
        {FlagUnit::kLockBottom, FlagUnit::kPointsEdge, 3, 3, {{0, 2}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        FlagUnit unit("Flag", 100, 80, 1.0);
        unit.Nu = c.nu, unit.Nv = c.nv, unit.LockEdge = c.edge, unit.LockPoints = c.points;
        ovFlag flag(unit);
        flag.applyLocks();
        std::set<int32_t> expected;
        for (const auto& [column, row] : c.pinned) expected.insert(flag.index(column, row));
        EXPECT_EQ(pinnedIndexes(flag), expected) << c.edge << " " << c.points;
    }
}

TEST(FlagClothBuild, CellsSplitByTheMeshType) {
    struct Case {
        int32_t meshType;
        bool firstCellMain, secondCellMain;
    };
    const Case cases[] = {{1, true, true}, {2, false, false}, {3, true, true},
                          {4, true, true}, {5, true, false},  {6, false, false}};
    for (const Case& c : cases) {
        FlagUnit unit("Flag", 100, 80, 1.0);
        unit.Nu = 4, unit.Nv = 3, unit.MeshType = c.meshType, unit.SelfCollision = FlagUnit::kCollisionFast;
        ovFlag flag(unit);
        // Triangles are stored two to a cell, so triangle 2 opens the second cell. A first index
        // at the cell's own top left particle marks a split along the main diagonal.
        EXPECT_EQ(flag.triangles[0].i0 == flag.index(0, 0), c.firstCellMain) << c.meshType;
        EXPECT_EQ(flag.triangles[2].i0 == flag.index(1, 0), c.secondCellMain) << c.meshType;
    }
    // A cell folded more across its main diagonal splits along it.
    const Vector3 up(0, 0, 1), tilted = Vector3::normalized(Vector3(1, 0, 1));
    EXPECT_TRUE(ovFlag::splitsAlongMainDiagonal(up, tilted, up, up));
    EXPECT_FALSE(ovFlag::splitsAlongMainDiagonal(up, up, up, tilted));
    // With equal normals the tie goes to the main diagonal.
    EXPECT_TRUE(ovFlag::splitsAlongMainDiagonal(up, up, up, up));
}

TEST(FlagClothBuild, CollisionTrianglesMarkTheGridsBorderEdgesAndCorners) {
    FlagUnit unit("Flag", 100, 80, 1.0);
    unit.Nu = 3, unit.Nv = 3, unit.SelfCollision = FlagUnit::kCollisionAccurate;
    ovFlag flag(unit);
    // Four cells split along their main diagonals: (first, second) triangle of each.
    struct Expected {
        int32_t edges, corners;
    };
    // In the top right cell the first triangle has two border edges, 1 + 2 = 3, and the second
    // touches none. The lower cells repeat the upper ones in reverse order.
    const Expected expected[8] = {{1, 1}, {2, 4}, {3, 2}, {0, 0}, {0, 0}, {3, 2}, {2, 4}, {1, 1}};
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(flag.triangles[t].edgeFlags, expected[t].edges) << t;
        EXPECT_EQ(flag.triangles[t].cornerFlags, expected[t].corners) << t;
    }
    unit.SelfCollision = FlagUnit::kCollisionNone;
    ovFlag none(unit);
    // Without self collision the array keeps its size but is not filled in: particle 0 is no
    // corner of the last cell, so an index of 0 there is a blank entry.
    EXPECT_EQ(none.triangles.count(), 8);
    EXPECT_EQ(none.triangles[7].i0, 0);
}

TEST(FlagClothBuild, ParticlesCloserThanFourStepsNeverCollideInFastMode) {
    FlagUnit unit("Flag", 100, 80, 1.0);
    ovFlag flag(unit);
    EXPECT_FALSE(flag.mayCollide(flag.index(2, 2), flag.index(2, 2)));
    // Three columns and three rows apart is about 4.24 steps in a straight line and still too
    // near: the larger of the two grid distances decides, and it has to reach 4.
    EXPECT_FALSE(flag.mayCollide(flag.index(2, 2), flag.index(5, 5)));
    EXPECT_TRUE(flag.mayCollide(flag.index(2, 2), flag.index(6, 2)));
    EXPECT_TRUE(flag.mayCollide(flag.index(2, 2), flag.index(2, 6)));
}

TEST(FlagClothBuild, PositionsBlendBetweenTheLastTwoSteps) {
    PinnedFlag made = pinnedFlag(4, 4);
    ovParticle& p = made.flag->particles[made.flag->index(2, 2)];
    p.previousPosition = Vector3(0, 0, 0);
    p.position = Vector3(2, 4, 6);
    // A fraction above 1 is held at 1, so 3 gives x = 2 and not 6.
    for (const auto& [fraction, x] : {std::pair{0.0, 0.0}, {0.5, 1.0}, {1.0, 2.0}, {3.0, 2.0}})
        EXPECT_EQ(made.flag->interpolatedPosition(2, 2, fraction).x, x) << fraction;
}

TEST(FlagClothBuild, WindDirectionsTurnUpByTheElevationAndRoundByTheAngle) {
    // Angles convert with the program's pi.
    const double r = kDegreesToRadians;
    // At (0, 0) the wind blows along -z; at an elevation of 90 it points straight up and the angle
    // no longer matters.
    for (const auto& [angle, elevation] : {std::pair{0.0, 0.0}, {85.0, 5.0}, {-30.0, 40.0}, {180.0, 90.0}}) {
        const Vector3 d = ovFlag::directionFromAngles(angle, elevation);
        // (0, 0, -1) turned about x by the elevation, then about y by minus the angle (row vectors).
        const Vector3 expected(std::sin(angle * r) * std::cos(elevation * r), std::sin(elevation * r),
                               -std::cos(angle * r) * std::cos(elevation * r));
        EXPECT_NEAR((d - expected).length(), 0, 1e-12) << angle << " " << elevation;
    }
}
