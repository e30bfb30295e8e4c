// The sense of a contour for the lathe's cut when its first points straddle bearing 0: a clockwise circle that
// starts just left of straight up still keeps the arc between the two build angles.
#include "extrude/ContourRoutines.h"
#include "geometry/SectorAngles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double bearing(const Point2D& p) {
    return normalizeAngle(std::atan2(p.x, p.y) * 180.0 / M_PI);
}

TEST(ContourCutSense, AClockwiseContourStartingAcrossBearingZeroKeepsTheRightArc) {
    for (double first : {357.5, 352.5, 2.5}) {
        SCOPED_TRACE(first);
        DynArray<Point2D> base, ring;
        DynArray<double> u;
        DynArray<Vector3> normals, tangents;
        for (int i = 0; i < 72; ++i) {
            const double b = (first + 5.0 * i) * M_PI / 180.0; // bearings grow: clockwise
            base.append(Point2D(10 * std::sin(b), 10 * std::cos(b)));
            ring.append(base[i]);
            u.append(i / 72.0);
            normals.append(Vector3(std::sin(b), std::cos(b), 0));
            tangents.append(Vector3(std::cos(b), -std::sin(b), 0));
        }
        ASSERT_EQ(contour::cutToBuildAngles(false, 0, 90, {base, ring, u, normals, tangents}), 0);
        // centre, first', first, ..., last, last', centre: the inner points lie on the quarter from 0 to 90.
        const int n = base.count();
        EXPECT_NEAR(n - 4, 19, 1);
        for (int i = 2; i <= n - 3; ++i) {
            const double b = bearing(base[i]);
            EXPECT_TRUE(b <= 90.001 || b >= 359.999) << i << " " << b;
        }
    }
}

} // namespace
