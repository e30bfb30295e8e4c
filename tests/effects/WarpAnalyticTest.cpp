// Warps against what their geometry must be: closed circles, half turns, linear tapers, untouched halves.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/effects/WarpTestSupport.h"

namespace {

using warptest::deformed;
using warptest::gridPoints;

WarpInstance warpOf(int style, int axis, double amount, double limits) {
    WarpInstance warp;
    warp.style = style;
    warp.axis = axis;
    warp.amount = amount;
    warp.limits = limits;
    return warp;
}

double distance(const Vector3& a, const Vector3& b) {
    return (a - b).length();
}

// The default layer is 400 wide (L = 200 for a bend about Z): at amount 100 the strip closes into a circle of
// circumference 2L, centred at (0, r) with r = 2L / 2pi, every unit of length along the strip a unit of arc.
TEST(WarpBend, FullAmountClosesTheStripIntoACircle) {
    const double L = 200.0;
    const double r = 2 * L / (2 * M_PI);
    const DynArray<Vector3> strip = gridPoints(41, 1, L, 0);
    const DynArray<Vector3> bent = deformed(strip, warpOf(kWarpBendFromCenter, kWarpAxisZ, 100, L));
    const Vector3 centre(0, r, 0);
    for (int i = 0; i < bent.count(); ++i) {
        EXPECT_NEAR(distance(bent[i], centre) / r, 1.0, 1e-6) << i;
        const double angle = std::atan2(bent[i].x, r - bent[i].y); // from the bottom of the circle
        const double arc = strip[i].x;
        if (std::fabs(arc) < L) {
            EXPECT_NEAR(angle * r, arc, 1e-4) << i;
        }
    }
    EXPECT_NEAR(distance(bent[0], bent[bent.count() - 1]), 0.0, 1e-6 * r);
    EXPECT_NEAR(bent[0].y, 2 * r, 1e-6 * r);
}

// Beyond the limits the strip leaves the bent end straight along its tangent, at its distance past the limit.
TEST(WarpBend, BeyondTheLimitsTheStripGoesOnAlongTheTangent) {
    const DynArray<Vector3> strip = gridPoints(9, 1, 200, 0);
    const DynArray<Vector3> bent = deformed(strip, warpOf(kWarpBendFromCenter, kWarpAxisZ, 50, 100));
    // x = 150 and 200 lie 50 and 100 past the limit: on one line with the end of the arc at x = 100.
    const Vector3 end = bent[6], a = bent[7], b = bent[8];
    EXPECT_NEAR(distance(end, a), 50, 1e-9);
    EXPECT_NEAR(distance(end, b), 100, 1e-9);
    EXPECT_NEAR(distance(a, b), 50, 1e-9);
}

TEST(WarpTwist, FullAmountTurnsTheEndsByHalfATurn) {
    DynArray<Vector3> line;
    for (double y : {-450.0, -300.0, -150.0, 0.0, 150.0, 300.0, 450.0}) line.append(Vector3(10, y, 0));
    const DynArray<Vector3> twisted = deformed(line, warpOf(kWarpTwistFromCenter, kWarpAxisY, 100, 300));
    const double expectedTurn[] = {-180, -180, -90, 0, 90, 180, 180};
    for (int i = 0; i < line.count(); ++i) {
        EXPECT_NEAR(twisted[i].y, line[i].y, 1e-9);
        const double turn = std::atan2(-twisted[i].z, twisted[i].x) * 180 / M_PI;
        const double expected = expectedTurn[i];
        EXPECT_NEAR(std::fabs(turn), std::fabs(expected), 1e-5) << i; // the degree constant has 8 digits
        EXPECT_NEAR(std::hypot(twisted[i].x, twisted[i].z), 10, 1e-9);
    }
    EXPECT_NEAR(twisted[1].x, -10, 1e-9);
    EXPECT_NEAR(twisted[5].x, -10, 1e-9);
}

TEST(WarpTaper, ScalesLinearlyAlongTheAxis) {
    DynArray<Vector3> line;
    for (double x = -150; x <= 150; x += 25) line.append(Vector3(x, 10, 20));
    const DynArray<Vector3> tapered = deformed(line, warpOf(kWarpTaper, kWarpAxisX, 50, 100));
    for (int i = 0; i < line.count(); ++i) {
        const double c = line[i].x;
        const double F = c < -100 ? 1.0 : (c > 100 ? 1.5 : 1.0 + 0.5 * (c + 100) / 200);
        EXPECT_NEAR(tapered[i].x, c, 1e-9);
        EXPECT_NEAR(tapered[i].y, 10 * F, 1e-9) << c;
        EXPECT_NEAR(tapered[i].z, 20 * F, 1e-9) << c;
    }
}

// Amount 0 and style None change nothing; the per-vertex transforms are not even made.
TEST(Warp, AmountZeroAndNoneLeaveEverythingUntouched) {
    const DynArray<Vector3> grid = gridPoints(5, 4, 100, 80, 7);
    for (const WarpInstance& warp : {warpOf(kWarpTwistFromCenter, kWarpAxisY, 0, 100),
                                     warpOf(kWarpNone, kWarpAxisY, 50, 100), warpOf(18, kWarpAxisY, 50, 100)}) {
        DynArray<Vector3> points(grid), undeformed(grid);
        DynArray<Matrix4> perPoint;
        const Matrix4 identity;
        EXPECT_EQ(
            warpDeformPoints(WarpUnit(), warp, points, undeformed, perPoint, identity, identity, identity, nullptr), 0);
        EXPECT_EQ(perPoint.count(), 0);
        for (int i = 0; i < grid.count(); ++i) EXPECT_FALSE(Vector3::differs(points[i], grid[i]));
    }
}

// The one-side styles leave the half the style names as it was (the other half must move).
TEST(Warp, OneSideStylesLeaveTheirHalfUnchanged) {
    struct Case {
        int style, axis, coordinate;
        bool keepsPositive; // else the half s <= 0 stays
    } cases[] = {
        {kWarpBendOneSide, kWarpAxisX, 1, true},   {kWarpBendOneSide, kWarpAxisY, 0, false},
        {kWarpBendOneSide, kWarpAxisZ, 0, false},  {kWarpFoldOneSide, kWarpAxisX, 1, false},
        {kWarpFoldOneSide, kWarpAxisZ, 0, false},  {kWarpTwistOneSide, kWarpAxisY, 1, false},
        {kWarpTwistOneSide, kWarpAxisX, 0, false},
    };
    const DynArray<Vector3> grid = gridPoints(9, 9, 160, 160, 15);
    for (const Case& c : cases) {
        const DynArray<Vector3> out = deformed(grid, warpOf(c.style, c.axis, 60, 150));
        int moved = 0;
        for (int i = 0; i < grid.count(); ++i) {
            const double s = grid[i][c.coordinate];
            const bool kept = c.keepsPositive ? s >= 0 : s <= 0;
            if (kept) {
                EXPECT_FALSE(Vector3::differs(out[i], grid[i])) << c.style << " axis " << c.axis << " point " << i;
            } else if (Vector3::differs(out[i], grid[i])) {
                ++moved;
            }
        }
        EXPECT_GT(moved, 20) << c.style << " axis " << c.axis;
    }
}

// Settings that would divide by zero or pick no axis deform nothing (or their limit case), never into NaN.
TEST(Warp, DegenerateSettingsGiveNoDeformation) {
    WarpUnit flatLayer;
    flatLayer.sizeLeft = flatLayer.sizeRight = flatLayer.sizeTop = flatLayer.sizeBottom = 0;
    struct Case {
        WarpInstance warp;
        const WarpUnit* unit;
        bool unchanged;
    } cases[] = {
        {warpOf(kWarpBendFromCenter, kWarpAxisZ, 50, 100), &flatLayer, true}, // L = 0
        {warpOf(kWarpBendFromCenter, kWarpAxisX, 50, 100), &flatLayer, true}, // L = 0
        {warpOf(kWarpSpherify, kWarpAxisZ, 80, 50), &flatLayer, true},        // no layer to close
        {warpOf(kWarpTwistFromCenter, kWarpAxisY, 50, 0), nullptr, true},     // Limits 0
        {warpOf(kWarpTwistOneSide, kWarpAxisY, 50, 0), nullptr, true},        // Limits 0
        {warpOf(kWarpFlatten, kWarpAxisX, 50, 0), nullptr, true},             // Limits 0
        {warpOf(kWarpTaper, kWarpAxisX, 50, 0), nullptr, true},               // Limits 0
        {warpOf(kWarpHump, kWarpAxisZ, 50, 0), nullptr, true},                // Limits 0
        {warpOf(kWarpLinearWave, kWarpAxisZ, 50, 0), nullptr, false},         // only the centre line
        {warpOf(kWarpBendFromCenter, 0, 50, 100), nullptr, true},             // no axis
        {warpOf(kWarpTwistFromCenter, 4, 50, 100), nullptr, true},            // no axis
        {warpOf(kWarpBulge, kWarpAxisZ, 50, 200), &flatLayer, false},         // full bulge
    };
    const DynArray<Vector3> grid = gridPoints(7, 5, 120, 90, 10);
    for (const Case& c : cases) {
        WarpInstance waveless = c.warp;
        const WarpUnit unit = c.unit ? *c.unit : WarpUnit();
        const DynArray<Vector3> out = deformed(grid, &waveless, 1, unit);
        for (int i = 0; i < grid.count(); ++i) {
            EXPECT_TRUE(std::isfinite(out[i].x) && std::isfinite(out[i].y) && std::isfinite(out[i].z)) << c.warp.style;
            if (c.unchanged) {
                EXPECT_FALSE(Vector3::differs(out[i], grid[i])) << c.warp.style << " " << i;
            }
        }
    }
    // An object scaled to nothing has no warp frame.
    Matrix4 flat, identity;
    flat.makeScale(1, 0, 1);
    DynArray<Vector3> points(grid), source(grid);
    DynArray<Matrix4> perPoint;
    WarpInstance twist = warpOf(kWarpTwistFromCenter, kWarpAxisY, 50, 100);
    EXPECT_EQ(warpDeformPoints(WarpUnit(), twist, points, source, perPoint, flat, identity, identity, nullptr), 0);
    twist.globLoc = kWarpSpaceGlobal;
    EXPECT_EQ(warpDeformPoints(WarpUnit(), twist, points, source, perPoint, identity, identity, flat, nullptr), 0);
    for (int i = 0; i < grid.count(); ++i) EXPECT_FALSE(Vector3::differs(points[i], grid[i]));

    WarpInstance noWave = warpOf(kWarpRadialWave, kWarpAxisZ, 50, 100);
    noWave.waveLength = 0;
    const DynArray<Vector3> out = deformed(grid, noWave);
    for (int i = 0; i < grid.count(); ++i) EXPECT_FALSE(Vector3::differs(out[i], grid[i]));
}

// A source of another vertex count, or per-vertex transforms made for another count, are refused outright.
TEST(Warp, MismatchedCountsAreRefused) {
    const WarpInstance warp = warpOf(kWarpTwistFromCenter, kWarpAxisY, 50, 100);
    const Matrix4 identity;
    DynArray<Vector3> points = gridPoints(4, 3, 50, 50), shorter = gridPoints(3, 3, 50, 50);
    const DynArray<Vector3> before(points);
    DynArray<Matrix4> perPoint;
    EXPECT_EQ(warpDeformPoints(WarpUnit(), warp, points, shorter, perPoint, identity, identity, identity, nullptr), -1);
    EXPECT_EQ(perPoint.count(), 0);
    DynArray<Vector3> same(points);
    perPoint.setCount(5);
    EXPECT_EQ(warpDeformPoints(WarpUnit(), warp, points, same, perPoint, identity, identity, identity, nullptr), -1);
    for (int i = 0; i < points.count(); ++i) EXPECT_FALSE(Vector3::differs(points[i], before[i]));

    PackedObjDB mesh = warptest::gridMesh(4, 3, 50, 50), other = warptest::gridMesh(3, 3, 50, 50);
    DynArray<Matrix4> perVertex;
    EXPECT_EQ(applyWarp(WarpUnit(), warp, mesh, other, perVertex, identity, identity, identity, nullptr), -1);
}

// In local space every warp measures on the unwarped source while the transforms compose in order.
TEST(Warp, LocalChainComposesOnTheSource) {
    const DynArray<Vector3> grid = gridPoints(6, 5, 150, 120, 25);
    const WarpInstance chain[] = {warpOf(kWarpTwistFromCenter, kWarpAxisX, 40, 200),
                                  warpOf(kWarpFoldFromCenter, kWarpAxisZ, 30, 100)};
    const DynArray<Vector3> both = deformed(grid, chain, 2);
    const Matrix4 identity;
    DynArray<Matrix4> first, second;
    for (int k = 0; k < 2; ++k) {
        DynArray<Vector3> points(grid), source(grid);
        warpDeformPoints(WarpUnit(), chain[k], points, source, k == 0 ? first : second, identity, identity, identity,
                         nullptr);
    }
    for (int i = 0; i < grid.count(); ++i) {
        const Vector3 expected = (first[i] * second[i]).transformPoint(grid[i]);
        EXPECT_NEAR(distance(both[i], expected), 0.0, 1e-9) << i;
    }
}

// Warping the position moves every vertex by the displacement of the reference point; with the rotation the
// object turns but keeps its size.
TEST(Warp, PositionWarpsMoveTheObjectRigidly) {
    const Matrix4 identity;
    const Vector3 reference(120, 0, 0);
    WarpInstance warp = warpOf(kWarpBendFromCenter, kWarpAxisZ, 60, 200);
    for (int kind : {kWarpPosition, kWarpPositionRotation}) {
        warp.whatToWarp = kind;
        PackedObjDB mesh = warptest::gridMesh(4, 4, 30, 30), source = warptest::gridMesh(4, 4, 30, 30);
        DynArray<Matrix4> perVertex;
        ASSERT_EQ(applyWarp(WarpUnit(), warp, mesh, source, perVertex, identity, identity, identity, &reference), 0);
        const Vector3 move = mesh.position(0) - source.position(0);
        EXPECT_GT(move.length(), 1.0);
        for (int i = 1; i < mesh.positionCount(); ++i) {
            const Vector3 d = mesh.position(i) - source.position(i);
            if (kind == kWarpPosition) {
                EXPECT_NEAR(distance(d, move), 0.0, 1e-4) << i;
            }
            EXPECT_NEAR(distance(mesh.position(i), mesh.position(0)), distance(source.position(i), source.position(0)),
                        1e-4);
        }
    }
}

} // namespace
