// The pose distribution against the arrangements of an independent numpy implementation
// (tools/pose_distribution_reference.py), its edge cases, and its composite matrices against Eigen.
#include "animation/AnimPoseSettings.h"
#include "animation/PoseDistribution.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One arrangement with its settings, starting transforms and expected results. Elements refer to
// their transforms by plain pointer while the case owns them, so the case must outlive any copy of
// its elements.
struct Case {
    std::string name;
    bool legacy = false;
    AnimPoseSettings settings;
    bool actionUsesCenter = false;
    bool camera = true;
    std::vector<DistributionElement> elements;
    std::vector<std::unique_ptr<Transform>> transforms;
    std::vector<Matrix4> expected;
    Vector3 expectedCentre;
};

Vector3 readVector(std::istream& in) {
    Vector3 v;
    in >> v.x >> v.y >> v.z;
    return v;
}

// The limits come in pairs per axis, minimum then maximum, and not as two corner points; reading
// two vectors here would mix the axes.
Bounds3 readBox(std::istream& in) {
    Bounds3 b;
    in >> b.xmin >> b.xmax >> b.ymin >> b.ymax >> b.zmin >> b.zmax;
    return b;
}

// The reads follow the column order of the table exactly. A field added or moved on one side only
// shifts every later value without an error at that place.
void readSettings(std::istream& in, Case& c) {
    AnimPoseSettings& s = c.settings;
    // Codes, flags and the seed are read as doubles and converted afterwards. An integer read
    // would stop at the decimal point of a value such as 3.0 and leave the rest to the next field.
    double type, menu, check, seed, toCentre, useCentre, camera;
    in >> type >> s.distributeSize >> s.distributeParam1 >> s.distributeParam2 >> s.distributeParam2b >> menu >>
        check >> seed >> s.randomizeDistance >> s.moveDistance;
    s.distributeType = static_cast<int>(type);
    s.distributeMenu1 = static_cast<int>(menu);
    s.distributeCheck1 = check != 0;
    s.randomizeSeed = static_cast<int32_t>(seed);
    s.moveDirectionVector = readVector(in);
    s.localScale = readVector(in);
    s.globalScale = readVector(in);
    s.globalCenterRotation = readVector(in);
    s.localCenterRotation = readVector(in);
    in >> toCentre >> s.spread >> useCentre >> camera;
    s.moveToCenter = toCentre != 0;
    c.actionUsesCenter = useCentre != 0;
    c.camera = camera != 0;
}

std::vector<Case> readCases() {
    std::ifstream in(KINEMORA_TEST_DATA "/animation/pose_distribution.txt");
    // Stays 0 if the file cannot be opened, so the list is then empty and the stream check at the
    // end reports the failure.
    int count = 0;
    in >> count;
    std::vector<Case> cases(static_cast<size_t>(count));
    for (Case& c : cases) {
        in >> c.name >> c.legacy;
        readSettings(in, c);
        int n = 0;
        in >> n;
        for (int i = 0; i < n; ++i) {
            DistributionElement el;
            el.box = readBox(in);
            el.reference = readVector(in);
            el.size = readVector(in);
            el.parentBox = readBox(in);
            int inGroup = 0;
            in >> inGroup;
            el.inGroup = inGroup != 0;
            auto t = std::make_unique<Transform>("trs", "xyz");
            // One read per statement fixes the order as pivot, translation, rotation, scale. Reads
            // placed together as arguments of one call could run in any order.
            t->setPivot(readVector(in));
            t->setTranslate(readVector(in));
            t->setRotate(readVector(in));
            t->setScale(readVector(in));
            // The pointer goes to the heap object, so moving its owner into the vector, or growing
            // that vector, leaves it valid.
            el.transform = t.get();
            c.transforms.push_back(std::move(t));
            c.elements.push_back(el);
        }
        // The matrices follow after all the elements, one for each in the same order, so the index
        // alone links a result to its element.
        for (int i = 0; i < n; ++i) {
            Matrix4 m;
            for (auto& row : m.m)
                for (double& v : row) in >> v;
            c.expected.push_back(m);
        }
        c.expectedCentre = readVector(in);
    }
    // A failed read makes the later ones fail too, so one check covers the whole file. The stream
    // also stops being good if the last number runs into the end of the file, so the table must
    // end with a line break.
    EXPECT_TRUE(in.good()) << "reference file incomplete";
    return cases;
}

// The centre the layouts ask for, as the reference takes it: the mean of the element positions.
Vector3 meanPosition(const DynArray<DistributionElement>& elements) {
    Vector3 sum;
    // An element's position is its pivot plus its translation; the translation alone would
    // misplace one with a pivot away from zero.
    for (const DistributionElement& el : elements) sum = sum + el.transform->pivot() + el.transform->translate();
    // The mean needs at least one element.
    return sum / elements.count();
}

// Moves the elements in place through their transform pointers and returns the centre that the
// distribution reports. The defaults describe a scene with a camera and an action without a common
// centre.
Vector3 run(DynArray<DistributionElement>& elements, const AnimPoseSettings& s, bool legacy, bool camera = true,
            bool actionUsesCenter = false) {
    DistributionContext context;
    context.legacy = legacy;
    context.sceneHasCamera = camera;
    context.actionUsesCenter = actionUsesCenter;
    // Captured by reference and computed only when the distribution asks, so the mean reflects the
    // positions at that moment and not those before the call.
    context.centreOfElements = [&elements]() { return meanPosition(elements); };
    return distributeElements(elements, s, context, Vector3());
}

TEST(PoseDistribution, EveryTypeUnderBothRulesMatchesTheNumpyReference) {
    std::vector<Case> cases = readCases();
    // The exact count stops a shortened table from passing with fewer cases.
    ASSERT_EQ(cases.size(), 25u);
    for (Case& c : cases) {
        DynArray<DistributionElement> elements;
        // The copies still point to the case's own transforms, so the distribution changes those
        // and the case has to stay alive through the checks.
        for (const DistributionElement& el : c.elements) elements.append(el);
        const Vector3 centre = run(elements, c.settings, c.legacy, c.camera, c.actionUsesCenter);
        for (int i = 0; i < elements.count(); ++i) {
            // The composite matrix is compared instead of the separate fields, so pivot, scale,
            // turn and offset are all covered at once, along with the order in which they combine.
            const Matrix4& got = elements[i].transform->matrix();
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 4; ++k)
                    ASSERT_NEAR(got.m[r][k], c.expected[static_cast<size_t>(i)].m[r][k], 1e-9)
                        << c.name << " element " << i << " [" << r << "][" << k << "]";
        }
        EXPECT_NEAR(centre.x, c.expectedCentre.x, 1e-9) << c.name;
        EXPECT_NEAR(centre.y, c.expectedCentre.y, 1e-9) << c.name;
        EXPECT_NEAR(centre.z, c.expectedCentre.z, 1e-9) << c.name;
    }
}

// Elements of the given widths and height 10 standing at the origin.
struct Row {
    // Owns the transforms that the elements point to. A row cannot be copied because of the unique
    // pointers, which rules out two rows sharing transforms.
    std::vector<std::unique_ptr<Transform>> transforms;
    DynArray<DistributionElement> elements;
    explicit Row(const std::vector<double>& widths) {
        for (double w : widths) {
            transforms.push_back(std::make_unique<Transform>("trs", "xyz"));
            DistributionElement el;
            // A width of 10 spans x from -5 to 5. The box stands on y = 0, and the reference point
            // and size set below are its centre and its extents, so the three have to change
            // together.
            el.box.xmin = -w / 2, el.box.xmax = w / 2, el.box.ymin = 0, el.box.ymax = 10, el.box.zmin = -1,
            el.box.zmax = 1;
            el.reference = Vector3(0, 5, 0);
            el.size = Vector3(w, 10, 2);
            el.transform = transforms.back().get();
            elements.append(el);
        }
    }
    double x(int i) const { return transforms[static_cast<size_t>(i)]->translate().x; }
};

TEST(PoseDistribution, ThreeElementsOnALegacyLineFillItsLength) {
    const double w = 12.0;
    Row row({w, w, w});
    AnimPoseSettings s;
    s.distributeType = AnimPoseSettings::HorizontalLine;
    s.distributeParam1 = 1, s.distributeParam2 = 0, s.distributeSize = 100;
    run(row.elements, s, true);
    // The outer edges and not the centres reach the ends of the line: with size 100 and width 12
    // the first centre is at -50 + 6 = -44 and the last at 44.
    EXPECT_NEAR(row.x(0), -50 + w / 2, 1e-12);
    EXPECT_NEAR(row.x(1), 0.0, 1e-12);
    EXPECT_NEAR(row.x(2), 50 - w / 2, 1e-12);
}

TEST(PoseDistribution, DegenerateSettingsGiveTheNearestValidLayout) {
    struct Degenerate {
        const char* what;
        int type;
        double size;
        double p1;
        std::vector<double> widths;
    };
    const Degenerate cases[] = {
        {"no lines", AnimPoseSettings::HorizontalLine, 100, 0.0, {10, 10, 10}},
        {"negative lines", AnimPoseSettings::VerticalLine, 100, -7.0, {10, 10, 10}},
        {"zero widths", AnimPoseSettings::HorizontalLine, 100, 3.0, {0, 0, 0}},
        {"ring of size 0", AnimPoseSettings::CircleZ, 0, 0.0, {10, 10}},
        {"square of size 0", AnimPoseSettings::Square, 0, 0.0, {10, 10}},
        {"ring of zero widths", AnimPoseSettings::CircleX, 100, 0.0, {0, 0}},
        {"square of zero widths", AnimPoseSettings::Square, 100, 0.0, {0, 0}},
        {"cylinder of bend 0", AnimPoseSettings::Cylinder, 0, 0.0, {10, 10}},
    };
    for (const Degenerate& d : cases) {
        Row row(d.widths);
        // Starting away from the origin makes "no move" visible, since a layout that put the
        // elements at zero would change x from 3.
        for (auto& t : row.transforms) t->setTranslate(Vector3(3, 4, 5));
        AnimPoseSettings s;
        s.distributeType = d.type, s.distributeSize = d.size, s.distributeParam1 = d.p1;
        s.distributeParam2b = 360;
        run(row.elements, s, false);
        for (auto& t : row.transforms) {
            const Matrix4& m = t->matrix();
            for (const auto& r : m.m)
                for (double v : r) ASSERT_TRUE(std::isfinite(v)) << d.what;
        }
        // With no extent to lay the elements out on, the ring, the square and the cylinder must
        // leave the position exactly as it was.
        if (d.size == 0) {
            EXPECT_EQ(row.transforms[0]->translate().x, 3.0) << d.what << ": no move";
        }
    }
    // Below one line is one row: the elements stand side by side like p1 = 1.
    Row none({10, 10, 10}), one({10, 10, 10});
    AnimPoseSettings s;
    s.distributeType = AnimPoseSettings::HorizontalLine, s.distributeSize = 100, s.distributeParam2 = 50;
    s.distributeParam1 = 0;
    run(none.elements, s, false);
    s.distributeParam1 = 1;
    run(one.elements, s, false);
    // Row 3 of the matrix holds the translation, so m[3][0] is x. The two rows must agree exactly,
    // because both are expected to take the same path once the line count is raised to one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(none.transforms[i]->matrix().m[3][0], one.transforms[i]->matrix().m[3][0]);
}

TEST(PoseDistribution, RandomOffsetsOfAnElementDependOnItsIndexAndSeedOnly) {
    AnimPoseSettings s;
    s.randomizeDistance = 10, s.randomizeSeed = 42;
    // The rows differ only in length. Equal offsets for the first three elements show that the
    // draws do not run on from element to element or depend on how many follow.
    Row three({1, 1, 1}), five({1, 1, 1, 1, 1});
    run(three.elements, s, false);
    run(five.elements, s, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(three.transforms[i]->translate().y, five.transforms[i]->translate().y);
        // The distance bounds the offset in either direction.
        EXPECT_LE(std::fabs(three.transforms[i]->translate().x), 10.0);
    }
    s.randomizeSeed = 43;
    Row other({1, 1, 1});
    run(other.elements, s, false);
    EXPECT_NE(other.transforms[0]->translate().x, three.transforms[0]->translate().x);
}

TEST(PoseDistribution, ScalesAndTurnsFollowTheirRules) {
    AnimPoseSettings s;
    // Scales are percentages, so 100 in y and z leaves those axes at 1, while 0 in x becomes
    // 0.001.
    s.globalScale = Vector3(0, 100, 100);
    Row row({2, 2});
    row.transforms[1]->setTranslate(Vector3(50, 0, 0));
    run(row.elements, s, false);
    // A zero percentage counts as 0.1 percent, not as nothing.
    EXPECT_DOUBLE_EQ(row.transforms[0]->scale().x, 0.001);
    EXPECT_DOUBLE_EQ(row.transforms[0]->scale().y, 1.0);

    AnimPoseSettings spread;
    // A spread of 100 doubles the distance from the mean position, here (10, 3, 4): x = -10 lies
    // 20 to the left and moves to -30, and x = 30 moves to 50. Both elements share the mean's y,
    // so y stays.
    spread.spread = 100;
    Row pair({2, 2});
    pair.transforms[0]->setTranslate(Vector3(-10, 3, 4));
    pair.transforms[1]->setTranslate(Vector3(30, 3, 4));
    run(pair.elements, spread, false);
    EXPECT_DOUBLE_EQ(pair.transforms[0]->translate().x, -30.0);
    EXPECT_DOUBLE_EQ(pair.transforms[1]->translate().x, 50.0);
    EXPECT_DOUBLE_EQ(pair.transforms[1]->translate().y, 3.0);

    AnimPoseSettings toCentre;
    // Moving to the centre depends on a camera, so without one the setting has no effect on the
    // position.
    toCentre.moveToCenter = true;
    Row lonely({2});
    lonely.transforms[0]->setTranslate(Vector3(7, 8, 9));
    run(lonely.elements, toCentre, false, /*camera*/ false);
    EXPECT_EQ(lonely.transforms[0]->translate().x, 7.0) << "no camera, no centring";
}

TEST(PoseDistribution, ACurrentRingStartsAtTheTop) {
    Row row({10, 10, 10});
    AnimPoseSettings s;
    s.distributeType = AnimPoseSettings::CircleZ, s.distributeSize = 100, s.distributeParam1 = 0;
    s.distributeParam2 = 0, s.distributeParam2b = 360;
    run(row.elements, s, false);
    const Transform& first = *row.transforms[0];
    // The first element stands straight above the centre and is not tilted. Its height is required
    // only to be positive.
    EXPECT_NEAR(first.translate().x, 0.0, 1e-9);
    EXPECT_GT(first.translate().y, 0.0);
    EXPECT_NEAR(first.rotate().z, 0.0, 1e-9);
}

TEST(PoseDistribution, ShapeWidensRingsAlongOneAxis) {
    // Size 50 with shape 50: A = 50, B = 50 / 1.02; the arc table spans 5B by 5A.
    const RingArcTable wide(50.0, 50.0 / 1.02), round(50.0, 50.0);
    // The circle has radius 5 * 50 = 250 and a perimeter of about 1570.8. The tolerance leaves
    // room for a table with a finite number of entries.
    EXPECT_NEAR(round.perimeter(), 2 * M_PI * 250.0, 0.05);
    // The second axis shrinks from 250 to about 245.1 while the first stays, so the perimeter must
    // become shorter.
    EXPECT_LT(wide.perimeter(), round.perimeter());
    EXPECT_EQ(round.angleAt(0.0), 0.0);
    EXPECT_EQ(round.angleAt(1e9), 0.0) << "beyond the perimeter: entry 0";
    // By symmetry half the perimeter is half a turn. The answer may be off by a fraction of a
    // degree, as the table has only so many entries.
    EXPECT_NEAR(round.angleAt(round.perimeter() / 2), 180.0, 0.2);
}

// Copies element by element because Eigen stores matrices by columns unless told otherwise;
// reading the raw memory of m would give the transpose.
Eigen::Matrix4d rowMajor(const Matrix4& m) {
    Eigen::Matrix4d e;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) e(r, k) = m.m[r][k];
    return e;
}

// Row-vector translation and rotation, built by Eigen as the transposes of its column forms.
Eigen::Matrix4d eigenTranslation(double x, double y, double z) {
    Eigen::Affine3d a(Eigen::Translation3d(x, y, z));
    // Eigen puts the offset in the last column. Transposed it lies in the last row, where Matrix4
    // keeps it.
    return a.matrix().transpose();
}

Eigen::Matrix4d eigenRotation(const Eigen::Vector3d& axis, double degrees) {
    // The rounded pi is deliberate precision here: the full constant would change a turn of 30
    // degrees by about 8e-9 radians, far more than the 1e-12 allowed in the comparisons.
    Eigen::Affine3d a(Eigen::AngleAxisd(degrees * 3.1415927 / 180.0, axis));
    return a.matrix().transpose();
}

TEST(PoseDistribution, CylinderAndGlobalTurnMatricesAgreeWithEigen) {
    AnimPoseSettings s;
    s.distributeType = AnimPoseSettings::Cylinder, s.distributeSize = 40;
    Row row({4, 4});
    row.transforms[0]->setTranslate(Vector3(0, 20, 0));
    row.transforms[1]->setTranslate(Vector3(0, -20, 0));
    for (auto& el : row.elements) {
        const Vector3 t = el.transform->translate();
        // Starts from a new box because extending can only enlarge one. The result is a box of 4
        // by 10 by 2 around each element's own position.
        el.parentBox = Bounds3();
        el.parentBox.extendByPoint(t - Vector3(2, 5, 1));
        el.parentBox.extendByPoint(t + Vector3(2, 5, 1));
    }
    run(row.elements, s, false);
    // For size 40, f is 0.4624 and g about 0.0989, which gives d about 1020.9, a radius of about
    // 351.4 and, for the height of 20, an angle of about -3.26 degrees.
    const double f = 40 * 0.01156, g = f * f * f;
    const double d = (1 - g) * 1100 + g * 300, radius = d / f * 0.5 * 0.3183098;
    const double angle = 20.0 * (-360.0 * f) / d;
    // With row vectors the factors apply from left to right: the element is placed, brought to
    // height 0 and out by the radius, turned about x, and brought back by the radius. Another
    // order would bend it around a different axis.
    const Eigen::Matrix4d expected = eigenTranslation(0, 20, 0) * eigenTranslation(0, -20, radius) *
                                     eigenRotation(Eigen::Vector3d::UnitX(), angle) * eigenTranslation(0, 0, -radius);
    EXPECT_TRUE(rowMajor(row.transforms[0]->matrix()).isApprox(expected, 1e-12));

    AnimPoseSettings turn;
    turn.globalCenterRotation = Vector3(30, 0, 0);
    Row one({2});
    // Three different coordinates, so a mix-up of axes in the turn about the centre would show.
    one.transforms[0]->setTranslate(Vector3(5, 6, 7));
    run(one.elements, turn, true);
    // The centre is the element itself: the turn about it leaves it where it stands, turned about x.
    const Eigen::Matrix4d about = eigenTranslation(5, 6, 7) * eigenTranslation(-5, -6, -7) *
                                  eigenRotation(Eigen::Vector3d::UnitX(), 30) * eigenTranslation(5, 6, 7);
    EXPECT_TRUE(rowMajor(one.transforms[0]->matrix()).isApprox(about, 1e-12));
}

} // namespace
