// The cut of a lathe's contour to its sweep range, on a circle whose bearings are known everywhere.
#include "extrude/ContourRoutines.h"
#include "geometry/SectorAngles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A counter-clockwise circle of 72 points around (5, 3) with its ring, u, normals and tangents, starting at the
// lowest point as the face builder starts its loops.
struct Circle {
    DynArray<Point2D> base, ring;
    DynArray<double> u;
    DynArray<Vector3> normals, tangents;
    const Point2D centre{5, 3};

    Circle() {
        for (int i = 0; i < 72; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 36;
            base.append(Point2D(centre.x + 10 * std::cos(a), centre.y + 10 * std::sin(a)));
            ring.append(Point2D(centre.x + 11 * std::cos(a), centre.y + 11 * std::sin(a)));
            u.append(i / 72.0);
            normals.append(Vector3(std::cos(a), std::sin(a), 0));
            tangents.append(Vector3(-std::sin(a), std::cos(a), 0));
        }
    }
    contour::SweepArrays arrays() { return contour::SweepArrays{base, ring, u, normals, tangents}; }
    bool inStep() const {
        const int n = base.count();
        return ring.count() == n && u.count() == n && normals.count() == n && tangents.count() == n;
    }
};

// Whether a bearing lies on the clockwise arc from a to b, both ends included (to a small tolerance).
bool onArc(double t, double a, double b) {
    const double span = normalizeAngle(b - a), at = normalizeAngle(t - a);
    return at <= span + 0.01 || at >= 359.99;
}

bool same(const Point2D& a, const Point2D& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

TEST(ContourCut, KeepsTheArcBetweenTheAnglesAndClosesItsFaces) {
    const struct {
        double start, end;
        double from, to; // the arc kept, clockwise
    } cases[] = {
        {0, 90, 0, 90},      // the upper right quarter
        {-90, 90, 270, 90},  // the upper half: the sense is taken from the angles as passed
        {270, 90, 90, 270},  // the lower half
        {-90, 450, 270, 90}, // crossings at 270 and 90, the sense from -90 <= 450
        {10, 100, 10, 100},  // crossings between points are inserted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        for (bool closed : {true, false}) {
            Circle circle;
            ASSERT_EQ(contour::cutToBuildAngles(closed, c.start, c.end, circle.arrays()), 0);
            ASSERT_TRUE(circle.inStep());
            const int n = circle.base.count();
            // Inner points: the kept arc, ending on the two crossings.
            const int first = 2, last = n - 3;
            for (int i = first; i <= last; ++i)
                EXPECT_TRUE(onArc(bearingFrom(circle.base[i], circle.centre), c.from, c.to)) << i;
            const double span = normalizeAngle(c.to - c.from);
            EXPECT_NEAR(last - first, span / 5, 2.0);
            const double ends[2] = {bearingFrom(circle.base[first], circle.centre),
                                    bearingFrom(circle.base[last], circle.centre)};
            EXPECT_TRUE((std::fabs(ends[0] - normalizeAngle(c.from)) < 0.001 &&
                         std::fabs(ends[1] - normalizeAngle(c.to)) < 0.001) ||
                        (std::fabs(ends[1] - normalizeAngle(c.from)) < 0.001 &&
                         std::fabs(ends[0] - normalizeAngle(c.to)) < 0.001));
            // The cut faces: the outer points carry normals across the radius.
            const Vector3& startNormal = circle.normals[first - 1];
            const Point2D& r0 = circle.ring[first];
            EXPECT_NEAR(startNormal.x * (r0.x - circle.centre.x) + startNormal.y * (r0.y - circle.centre.y), 0, 1e-9);
            if (closed) {
                EXPECT_TRUE(same(circle.base[0], circle.base[first]));
                EXPECT_TRUE(same(circle.base[n - 1], circle.base[last]));
                EXPECT_EQ(circle.u[0], circle.u[first]);
            } else {
                EXPECT_TRUE(same(circle.base[0], circle.centre));
                EXPECT_TRUE(same(circle.ring[n - 1], circle.centre));
                EXPECT_EQ(circle.u[n - 1], circle.u[last]);
            }
        }
    }
}

TEST(ContourCut, AnglesOfManyTurnsCutInOneStepAsTheirRemainder) {
    Circle reduced, huge;
    ASSERT_EQ(contour::cutToBuildAngles(true, 10, 100, reduced.arrays()), 0);
    const double turns = 360.0 * 1e12;
    ASSERT_EQ(contour::cutToBuildAngles(true, turns + 10, turns + 100, huge.arrays()), 0);
    ASSERT_EQ(huge.base.count(), reduced.base.count());
    for (int i = 0; i < huge.base.count(); ++i) EXPECT_TRUE(same(huge.base[i], reduced.base[i])) << i;
}

TEST(ContourCut, EqualAnglesEmptyEveryArray) {
    Circle circle;
    EXPECT_EQ(contour::cutToBuildAngles(true, 90, 90, circle.arrays()), -1);
    EXPECT_EQ(circle.base.count(), 0);
    EXPECT_TRUE(circle.inStep());
}

TEST(ContourCut, ACrossingBlendsEveryArray) {
    Circle circle;
    ASSERT_EQ(contour::insertAngleCrossing(92.5, circle.centre, circle.arrays()), 0);
    ASSERT_EQ(circle.base.count(), 73);
    ASSERT_TRUE(circle.inStep());
    // Bearing 92.5 lies halfway between the points at 90 and 95 degrees (indices 18 and 17 of the circle).
    EXPECT_NEAR(bearingFrom(circle.base[18], circle.centre), 92.5, 1e-6);
    EXPECT_NEAR(circle.u[18], 17.5 / 72, 1e-6);
    EXPECT_NEAR(circle.ring[18].x, (circle.ring[17].x + circle.ring[19].x) / 2, 1e-6);
}

TEST(ContourCut, ARayThroughAVertexInsertsNothingAndTheVertexIsTheCrossing) {
    DynArray<Point2D> base, ring;
    DynArray<double> u;
    DynArray<Vector3> normals, tangents;
    for (Point2D p : {Point2D(-1, -1), Point2D(1, -1), Point2D(1, 1), Point2D(-1, 1)}) {
        base.append(p), ring.append(p), u.append(0), normals.append(Vector3()), tangents.append(Vector3());
    }
    contour::SweepArrays arrays{base, ring, u, normals, tangents};
    ASSERT_EQ(contour::insertAngleCrossing(45, Point2D(0, 0), arrays), 0);
    EXPECT_EQ(base.count(), 4);
    // The corners at 45 and 135 degrees are the crossings: the right edge remains, with its two cut faces.
    ASSERT_EQ(contour::cutToBuildAngles(true, 45, 135, arrays), 0);
    ASSERT_EQ(base.count(), 6);
    EXPECT_TRUE(same(base[2], Point2D(1, -1))); // the contour runs counter-clockwise: from 135 to 45
    EXPECT_TRUE(same(base[3], Point2D(1, 1)));
}

TEST(ContourCut, AnyAnglesOnStarsKeepTheArraysInStep) {
    // Stars of 5 to 40 points with every angle pair on a 15-degree lattice from -360 to 720: the arrays always
    // keep one entry per point, and a cut contour holds its crossings with the points of its two cut faces.
    for (int points = 5; points <= 40; points += 7) {
        for (double start = -360; start <= 720; start += 45) {
            for (double end = -360; end <= 720; end += 75) {
                DynArray<Point2D> base, ring;
                DynArray<double> u;
                DynArray<Vector3> normals, tangents;
                for (int i = 0; i < points; ++i) {
                    const double a = 2 * M_PI * (i + 0.37) / points, r = i % 2 ? 4.0 : 9.0;
                    base.append(Point2D(r * std::cos(a), r * std::sin(a)));
                    ring.append(Point2D(1.1 * r * std::cos(a), 1.1 * r * std::sin(a)));
                    u.append(double(i) / points);
                    normals.append(Vector3(std::cos(a), std::sin(a), 0));
                    tangents.append(Vector3(-std::sin(a), std::cos(a), 0));
                }
                for (bool closed : {true, false}) {
                    DynArray<Point2D> b = base, r = ring;
                    DynArray<double> uu = u;
                    DynArray<Vector3> nn = normals, tt = tangents;
                    const int result =
                        contour::cutToBuildAngles(closed, start, end, contour::SweepArrays{b, r, uu, nn, tt});
                    const int n = b.count();
                    ASSERT_TRUE(r.count() == n && uu.count() == n && nn.count() == n && tt.count() == n);
                    if (start == end) {
                        EXPECT_EQ(n, 0);
                    } else if (result == 0) {
                        EXPECT_GE(n, 5) << points << " " << start << " " << end;
                    }
                }
            }
        }
    }
}
