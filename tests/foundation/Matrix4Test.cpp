// Tests of Matrix4: euler xyz turns about z first; euler build matches scipy for all orders.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Matrix4.h"
#include "tests/foundation/MathExpectations.h"

namespace {

// Splits a reference file into whitespace-separated fields, one row per line, skipping empty lines
// and '#' comments. A file that cannot be opened records a failure but still returns, with no
// rows, so callers assert the row count before relying on the data.
std::vector<std::vector<std::string>> readTable(const std::string& name) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/math/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        std::string field;
        while (fields >> field) row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

const char* const kOrders[] = {"xyz", "xzy", "yxz", "yzx", "zxy", "zyx"};

} // namespace

TEST(Matrix4, EulerXyzTurnsAboutZFirst) {
    Matrix4 m;
    m.makeEulerRotation(0, 0, 90, "xyz");
    expectVectorNear(m.transformPoint({1, 0, 0}), {0, 1, 0});
    // z first, then x: (1, 0, 0) -> (0, 1, 0) -> (0, 0, 1).
    m.makeEulerRotation(90, 0, 90, "xyz");
    expectVectorNear(m.transformPoint({1, 0, 0}), {0, 0, 1});
    Matrix4 byDefault;
    byDefault.makeEulerRotation(90, 0, 90, nullptr);
    EXPECT_TRUE(byDefault.equals(m));
    Matrix4 upper;
    upper.makeEulerRotation(90, 0, 90, "XYZ");
    EXPECT_TRUE(upper.equals(m));
}

TEST(Matrix4, EulerBuildMatchesScipyForAllOrders) {
    const auto rows = readTable("euler_reference.txt");
    ASSERT_GT(rows.size(), 100u);
    for (const auto& row : rows) {
        // Field 0 is the order, 1 to 3 the angles in degrees, 4 to 12 the 3x3 part row by row, and
        // 13 to 15 the angles expected back from it.
        ASSERT_EQ(row.size(), 16u);
        const double x = std::stod(row[1]), y = std::stod(row[2]), z = std::stod(row[3]);
        Matrix4 m;
        m.makeEulerRotation(x, y, z, row[0].c_str());
        for (int i = 0; i < 9; ++i) {
            // i / 3 is the row and i % 3 the column: i = 5 compares m[1][2] with field 9.
            EXPECT_NEAR(m.m[i / 3][i % 3], std::stod(row[4 + i]), 1e-6) << row[0] << " " << x << " " << y << " " << z;
        }
        double ex, ey, ez;
        m.eulerAngles(ex, ey, ez, row[0].c_str());
        // Extraction is held against its own reference fields, not against the input angles,
        // because several angle triples can build the same rotation.
        EXPECT_NEAR(ex, std::stod(row[13]), 1e-5) << row[0];
        EXPECT_NEAR(ey, std::stod(row[14]), 1e-5) << row[0];
        EXPECT_NEAR(ez, std::stod(row[15]), 1e-5) << row[0];
    }
}

TEST(Matrix4, EulerAnglesRoundTripEveryOrder) {
    for (const char* order : kOrders) {
        Matrix4 m;
        // Each of the three angles is well inside +-90, so whichever one is the middle angle, the
        // triple is unambiguous and must come back unchanged.
        m.makeEulerRotation(10, 20, 30, order);
        double x, y, z;
        m.eulerAngles(x, y, z, order);
        EXPECT_NEAR(x, 10, 1e-9) << order;
        EXPECT_NEAR(y, 20, 1e-9) << order;
        EXPECT_NEAR(z, 30, 1e-9) << order;
    }
}

TEST(Matrix4, EulerAnglesInGimbalLockRebuildTheSameRotation) {
    // The middle angle at +-90 degrees: one outer angle becomes 0 and the other takes the whole turn.
    const struct {
        const char* order;
        double x, y, z;
    } cases[] = {{"xyz", 25, 90, 40}, {"xyz", 25, -90, 40}, {"xzy", 25, 70, 90}, {"xzy", 25, 70, -90},
                 {"yxz", 90, 25, 40}, {"yxz", -90, 25, 40}, {"yzx", 25, 70, 90}, {"yzx", 25, 70, -90},
                 {"zxy", 90, 25, 40}, {"zxy", -90, 25, 40}, {"zyx", 25, 90, 40}, {"zyx", 25, -90, 40}};
    // The middle letter of the order names the angle at +-90: z for "xzy", x for "yxz". The
    // extracted angles need not equal the ones put in, so the test rebuilds a matrix from them and
    // compares the matrices.
    for (const auto& c : cases) {
        Matrix4 m;
        m.makeEulerRotation(c.x, c.y, c.z, c.order);
        double x, y, z;
        m.eulerAngles(x, y, z, c.order);
        Matrix4 rebuilt;
        rebuilt.makeEulerRotation(x, y, z, c.order);
        expectMatrixNear(rebuilt, m, 1e-5);
    }
    Matrix4 aboutY;
    aboutY.makeEulerRotation(0, 90, 0, "xyz");
    // x starts at 1 so that the zero expected below can only come from eulerAngles writing it.
    double x = 1, y = 0, z = 0;
    aboutY.eulerAngles(x, y, z, "xyz");
    EXPECT_EQ(x, 0.0);
    EXPECT_NEAR(y, 90.0, 1e-4); // asin is steep at 1
}

TEST(Matrix4, EulerOrderWithForeignLetter) {
    Matrix4 m;
    // The order is worked from its last letter: z turns by 50, then 'q' ends the build before x is
    // reached. The result is the z turn alone, and the 30 and 40 leave no trace.
    m.makeEulerRotation(30, 40, 50, "xqz");
    Matrix4 onlyZ;
    onlyZ.makeEulerRotation(0, 0, 50, "xyz");
    expectMatrixNear(m, onlyZ, 1e-12);
    // Nonzero starting values show that a refused order sets the angles to zero rather than
    // leaving them as they were.
    double x = 1, y = 1, z = 1;
    m.eulerAngles(x, y, z, "xqz");
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
    // An order from a damaged file: extraction refuses it, the build stops at the first foreign letter.
    m.eulerAngles(x, y, z, "xyzxyzxyz");
    EXPECT_EQ(x, 0.0);
}

TEST(Matrix4, MatchEulerAnglesStaysNearTheStart) {
    Matrix4 target;
    target.makeEulerRotation(370, -20, 45, "xyz");
    // The angles go in as a start 5 degrees away from the target on each axis and come out as the
    // match.
    double x = 365, y = -15, z = 40;
    target.matchEulerAngles(x, y, z, "xyz", 1e-9);
    Matrix4 found;
    found.makeEulerRotation(x, y, z, "xyz");
    // This distance cannot tell 370 degrees from 10, so the angle itself is checked separately.
    EXPECT_LT(Matrix4::rotationDistance(found, target), 1e-8);
    EXPECT_NEAR(x, 370, 0.01); // not wrapped to 10
}

TEST(Matrix4, InverseMatchesNumpy) {
    const auto rows = readTable("inverse_reference.txt");
    ASSERT_GT(rows.size(), 30u);
    for (const auto& row : rows) {
        // The first 16 fields are the matrix and the next 16 its inverse, both row by row.
        ASSERT_EQ(row.size(), 32u);
        Matrix4 m, expected, inverse;
        for (int i = 0; i < 16; ++i) {
            m.m[i / 4][i % 4] = std::stod(row[i]);
            expected.m[i / 4][i % 4] = std::stod(row[16 + i]);
        }
        ASSERT_EQ(Matrix4::inverse(inverse, m), 0);
        // The tolerance grows with the expected element: about 1e-9 near zero and about 1e-6 for
        // an element of 1000.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(inverse.m[r][c], expected.m[r][c], 1e-9 * (1.0 + std::fabs(expected.m[r][c])));
    }
}

TEST(Matrix4, SingularInverseAnswersMinusOne) {
    Matrix4 zero;
    zero.setZero();
    EXPECT_EQ(zero.invertInPlace(), -1);
    Matrix4 flat;
    // A zero y scale flattens space onto a plane, so the determinant is 0 although the matrix is
    // not all zero.
    flat.makeScale(1, 0, 1);
    EXPECT_EQ(flat.invertInPlace(), -1);
}

TEST(Matrix4, IsIdentityTolerance) {
    Matrix4 m;
    EXPECT_TRUE(m.isIdentity());
    m.m[1][2] = 0.00001;
    EXPECT_TRUE(m.isIdentity());
    // Put back so that only one element is off at a time. On the diagonal, the limit lies between
    // 0.00001 and 0.00002.
    m.m[1][2] = 0.0;
    m.m[2][2] = 1.00001;
    EXPECT_TRUE(m.isIdentity());
    m.m[2][2] = 1.00002;
    EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4, ProductAppliesLeftFirstAndMayAlias) {
    Matrix4 scale, move;
    scale.makeScale(2, 2, 2);
    move.makeTranslation(1, 0, 0);
    // Scaling first gives 1 * 2 + 1 = 3; moving first gives (1 + 1) * 2 = 4.
    expectVectorNear((scale * move).transformPoint({1, 0, 0}), {3, 0, 0});
    expectVectorNear((move * scale).transformPoint({1, 0, 0}), {4, 0, 0});
    Matrix4 aliased = scale;
    // The result is also the left operand, so a product written straight into it would read
    // elements it had already overwritten.
    Matrix4::multiply(aliased, aliased, move);
    EXPECT_TRUE(aliased.equals(scale * move));
}

TEST(Matrix4, RotationVectorAndAxisAngle) {
    Matrix4 v, e;
    // The vector's direction is the axis and its length the angle in radians, here a quarter turn
    // about z.
    v.makeRotationVector({0, 0, kPi / 2});
    e.makeEulerRotation(0, 0, 90);
    expectMatrixNear(v, e, 1e-9);
    Matrix4 tiny;
    tiny.makeRotationVector({0, 0, 0.000001});
    EXPECT_TRUE(tiny.isIdentity());
    // The degrees form is the transpose of the rotation-vector form.
    Matrix4 degrees, transposed;
    degrees.makeAxisAngleDegrees(90, {0, 0, 1});
    Matrix4::transposed(transposed, e);
    expectMatrixNear(degrees, transposed, 1e-7);
}

TEST(Matrix4, RotationBetweenMapsFromOntoTo) {
    // Opposite vectors are the hard case: their cross product is zero and gives no axis. The last
    // pair is only almost opposite, where that product is tiny instead.
    const Vector3 cases[][2] = {{{1, 0, 0}, {-1, 0, 0}},
                                {{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 0, 1}},
                                {{0, 1, 0}, {0, -1, 0}},
                                {Vector3::normalized({1, 2, 3}), Vector3::normalized({-3, 1, 0.5})},
                                {Vector3::normalized({1, 1, 1}), Vector3::normalized({-1, -1, -1.0000001})}};
    for (const auto& c : cases) {
        Matrix4 m;
        m.makeRotationBetween(c[0], c[1]);
        expectVectorNear(m.transformPoint(c[0]), c[1], 1e-6);
        // A matrix could map this one vector correctly and still stretch others; the row length
        // helps to catch that.
        EXPECT_NEAR(m.row(0).length(), 1.0, 1e-9);
    }
}

TEST(Matrix4, ReflectionAndAxes) {
    Matrix4 mirror;
    mirror.makeReflection({0, 0, 2}, {0, 0, 1});
    // The mirror plane is z = 2, so a point 2 below it lands 2 above, at z = 4.
    expectVectorNear(mirror.transformPoint({1, 1, 0}), {1, 1, 4});
    Matrix4 axes;
    axes.makeFromAxes({5, 6, 7}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    // The x axis image (0, 1, 0) is added to the origin (5, 6, 7), giving (5, 7, 7).
    expectVectorNear(axes.transformPoint({1, 0, 0}), {5, 7, 7});
    EXPECT_EQ(axes.row(3).x, 0.0); // only rows 0-2 are axes
    expectVectorNear(axes.translation(), {5, 6, 7});
}

TEST(Matrix4, OrthonormalizeKeepsRowZero) {
    Matrix4 m;
    m.makeFromAxes({}, {2, 0, 0}, {0.3, 1, 0}, {0.1, 0.2, 3});
    m.orthonormalize();
    // Row 0 is only scaled to length 1; the other rows are turned to fit it, and row 2 ends as row
    // 0 cross row 1.
    expectVectorNear(m.row(0), {1, 0, 0});
    EXPECT_NEAR(m.row(1).dot(m.row(2)), 0.0, 1e-12);
    expectVectorNear(m.row(0).cross(m.row(1)), m.row(2));
}

TEST(Matrix4, ColumnAndTwoDimensionalTransforms) {
    Matrix4 m;
    m.makeTranslation(1, 2, 3);
    Vector3 column;
    Matrix4::transformPointColumn(column, {1, 1, 1}, m);
    expectVectorNear(column, {1, 1, 1}); // the translation sits in row 3, which a column product ignores
    Point2D flat;
    Matrix4::transformPoint2(flat, m, {5, 5});
    // The 2D form does add the translation: 5 + 1 and 5 + 2. The z part plays no role.
    EXPECT_EQ(flat.x, 6);
    EXPECT_EQ(flat.y, 7);
}
