// The pose distribution: elements laid out on lines, rings, a square outline, pushed out or wrapped around a
// cylinder, then offset at random, moved, scaled and turned about the pose centre. Two rule sets: the legacy rules
// of segments before version 4 and the current rules.
#include "animation/PoseDistribution.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "animation/AnimPoseSettings.h"
#include "foundation/Matrix4.h"
#include "foundation/SeededRandom.h"
#include "foundation/Transform.h"

namespace {

using Type = AnimPoseSettings::DistributeType;

// The layouts' own conversions, kept as the arrangements were first computed.
constexpr double kToRadians = 0.01745329278;
constexpr double kToDegrees = 57.2957786667;
constexpr double kInversePi = 0.3183098;
// The line layouts offer one to ten rows.
constexpr int kFewestRows = 1;
// Row numbers from rowOf() stay below this, so lines() can use a fixed table of this many rows.
constexpr int kMostRows = 10;

bool isRing(int type) {
    return type == Type::CircleX || type == Type::CircleY || type == Type::CircleZ;
}

// A total of zero, as when no element has any width, gives share 0 instead of a division by zero,
// so the elements then all land at the start of their layout.
double share(double part, double total) {
    return total != 0.0 ? part / total : 0.0;
}

// t brought once into [0, 1].
double wrapOnce(double t) {
    // Exactly 1 stays 1, so a full turn reaches the last table point, 360 degrees, while 1.25
    // becomes 0.25 and -0.25 becomes 0.75.
    if (t < 0.0) return t + 1.0;
    if (t > 1.0) return t - 1.0;
    return t;
}

Matrix4 translation(const Vector3& v) {
    Matrix4 m;
    m.makeTranslation(v);
    return m;
}

Matrix4 rotation(const Vector3& degrees) {
    Matrix4 m;
    m.makeEulerRotation(degrees.x, degrees.y, degrees.z);
    return m;
}

// Points are row vectors here, so a acts first and c last; translation(-centre), scale,
// translation(centre) therefore scales about the centre.
Matrix4 product(const Matrix4& a, const Matrix4& b, const Matrix4& c) {
    Matrix4 ab, abc;
    Matrix4::multiply(ab, a, b);
    Matrix4::multiply(abc, ab, c);
    return abc;
}

// A fresh placement at a position, pivoting where the element did.
void place(Transform& t, const Vector3& position, const Vector3& rotate) {
    // Read before the reset and set again after it. The translation is the position less the
    // pivot, so pivot plus translation gives the wanted position. Whatever translation the element
    // had before is lost.
    const Vector3 pivot = t.pivot();
    // Reset in place: a fresh transform would initialise a matrix only to drop it.
    t.reset();
    if (std::strcmp(t.transformOrder(), "trs") != 0) t.setTransformOrder("trs");
    if (std::strcmp(t.rotationOrder(), "xyz") != 0) t.setRotationOrder("xyz");
    t.setPivot(pivot);
    t.setTranslate(position - pivot);
    t.setRotate(rotate);
}

// The ring and square shape: the base size widened along x (A) or y (B) by the shape parameter.
struct Shape {
    double a;
    double b;
};

// Both formulas for h come to p1 cubed times 4e-06, apart from rounding. A positive p1 leaves a at
// the full size and shrinks b, a negative one shrinks a: with size 580 and p1 = 100, h is 4 and b
// is 580 / 1.16 = 500. Neither divisor can fall below 1.
Shape shapeOf(double size, double p1, bool legacy) {
    const double h = legacy ? ((p1 * 500.0 / 500.0) * p1 / 500.0) * p1 / 500.0 : p1 * p1 * p1 * 4e-06;
    return {h < 0.0 ? size / (1.0 - 0.04 * h) : size, h > 0.0 ? size / (1.0 + 0.04 * h) : size};
}

// Works for one call of distributeElements() and keeps references to its elements and settings, so
// both must outlive it. totals() has to run before lines(), rings() or square(), which divide
// running sums by total_; pushOut() and cylinder() don't use it. The element count is fixed at
// construction.
class Layout {
public:
    Layout(DynArray<DistributionElement>& elements, const AnimPoseSettings& s, const DistributionContext& context)
        : e_(elements), s_(s), legacy_(context.legacy), n_(elements.count()) {}

    void totals() {
        for (const DistributionElement& each : e_) total_ = total_ + each.size;
    }
    void lines();
    void rings();
    void square();
    void pushOut(const Vector3& unionCentre);
    void cylinder(const Vector3& unionCentre);
    double cylinderRadius() const { return cylinderRadius_; }

private:
    // first and last are the distances the row keeps free at its two ends, index is its first
    // element and count how many it holds.
    struct Row {
        double first = 0.0;
        double last = 0.0;
        int index = 0;
        int count = 0;
    };
    double lineFraction(int i, const Vector3& p, bool byWidth) const;
    int rowOf(double fraction, double unit, int rows) const;
    double rowStart(int i) const;
    double rowEnd(int i) const;

    DynArray<DistributionElement>& e_;
    const AnimPoseSettings& s_;
    bool legacy_;
    int n_;
    Vector3 total_;
    // Stays 0 unless cylinder() runs with a size other than 0; distributeElements() reads it
    // afterwards to put the pose centre on the cylinder's axis.
    double cylinderRadius_ = 0.0;
};

// p is the summed size of the elements before i, so the result says how far along the whole run
// the element lies. The legacy rules measure to the middle of its width, the current ones to the x
// origin of its box; by height both use the middle.
double Layout::lineFraction(int i, const Vector3& p, bool byWidth) const {
    const DistributionElement& el = e_[i];
    if (!byWidth) return share(el.size.y / 2.0 + p.y, total_.y);
    return share(legacy_ ? el.size.x / 2.0 + p.x : p.x - el.box.xmin, total_.x);
}

int Layout::rowOf(double fraction, double unit, int rows) const {
    const double r = fraction / unit;
    // Written as a negation so that a NaN also gives row 0. The upper limit is tested before the
    // cast, so a fraction of 1 or more stays in the last row.
    if (!(r > 0.0)) return 0;
    return r >= rows - 1 ? rows - 1 : static_cast<int>(r);
}

// Where a row's first element starts and its last one ends, measured from their own reference.
double Layout::rowStart(int i) const {
    const DistributionElement& el = e_[i];
    if (s_.distributeType != Type::HorizontalLine) return el.size.y / 2.0;
    return legacy_ ? el.size.x / 2.0 : -el.box.xmin;
}

double Layout::rowEnd(int i) const {
    const DistributionElement& el = e_[i];
    if (s_.distributeType != Type::HorizontalLine) return el.size.y / 2.0;
    return legacy_ ? el.size.x / 2.0 : el.box.xmax;
}

// Fewer than one row (a number of lines below 1) is one row; more than the panel offers are ten.
void Layout::lines() {
    const double wanted = std::trunc(s_.distributeParam1);
    const int rows = wanted < kFewestRows ? kFewestRows : wanted > kMostRows ? kMostRows : static_cast<int>(wanted);
    // With fewer elements than rows, the current rules divide the run by the element count: two
    // equal elements and five rows give rows 0 and 1, while the legacy unit of 0.2 gives rows 1
    // and 3. The list must not be empty here, which distributeElements() ensures.
    const double unit = 1.0 / (legacy_ ? rows : std::min(rows, n_));
    const bool horizontal = s_.distributeType == Type::HorizontalLine;
    Row table[kMostRows];
    Vector3 p;
    int lastRow = 0;
    DynArray<int> rowOfElement;
    rowOfElement.reserve(n_);
    // First pass: each element gets the row its place in the run falls into. Four elements 100
    // wide in two rows have legacy fractions 0.125, 0.375, 0.625 and 0.875, so rows 0, 0, 1, 1. A
    // row's far end is known only when the next row starts, hence the write to the row before.
    for (int i = 0; i < n_; ++i) {
        const int r = rowOf(lineFraction(i, p, horizontal), unit, rows);
        rowOfElement.append(r);
        lastRow = r;
        if (table[r].count == 0) {
            table[r].first = rowStart(i);
            if (r > 0 && i > 0) table[r - 1].last = rowEnd(i - 1);
            table[r].index = i;
        }
        table[r].count += 1;
        p = p + e_[i].size;
    }
    // No further row starts after the last one, so its end is filled in here.
    table[lastRow].last = rowEnd(n_ - 1);

    const double size = s_.distributeSize;
    // One row needs no spacing, and the test also avoids dividing by zero. With three rows and a
    // second parameter of 200, step and half are both 100, which puts the rows at 100, 0 and -100.
    const double step = rows > 1 ? s_.distributeParam2 / (rows - 1) : 0.0;
    const double half = rows > 1 ? s_.distributeParam2 / 2.0 : 0.0;
    const bool depth = s_.distributeType == Type::DepthLine;
    p = Vector3();
    for (int i = 0; i < n_; ++i) {
        const DistributionElement& el = e_[i];
        // The current depth line looks its row up by width, though its rows were formed by height; every other
        // line finds the row it was counted in.
        const int r = depth && !legacy_ ? rowOf(lineFraction(i, p, true), unit, rows) : rowOfElement[i];
        const Row& row = table[r];
        // Position within the row from 0 to 1; an element alone in its row goes to the middle.
        const double f = row.count > 1 ? static_cast<double>(i - row.index) / (row.count - 1) : 0.5;
        // The ends are taken off the size so that the outer edges, not the origins, meet the
        // line's ends: size 1000 with ends of 50 leaves 900, and x runs from -450 to 450. When the
        // elements don't fit, the legacy rules stop at 0, while the current ones let the gap turn
        // negative.
        double gap = size - row.first - row.last;
        if (legacy_ && gap < 0.0) gap = 0.0;
        // Row 0 is the highest, as rows count downwards here; in the vertical layout below, the
        // same numbers run from left to right.
        const double lift = (rows - 1 - r) * step - half;
        Vector3 position;
        if (horizontal) {
            const double y = legacy_ ? el.size.y / 2.0 : el.box.ymin + el.reference.y;
            position = Vector3(row.first - size / 2.0 + f * gap, y + lift, 0.0);
        } else if (depth && !legacy_) {
            // Goes back along negative z over the full size, without taking off the row ends.
            position = Vector3(0.0, el.box.ymin + el.reference.y + lift, -f * size);
        } else {
            position = Vector3(r * step - half, size / 2.0 - row.first - f * gap, 0.0);
        }
        place(*el.transform, position, Vector3());
        p = p + el.size;
    }
}

} // namespace

RingArcTable::RingArcTable(double a, double b) {
    double lastX = 0.0, lastY = 0.0;
    for (int k = 0; k < kPoints; ++k) {
        // Divided by 999, not 1000, so that the last point closes the curve at 360 degrees.
        const double angle = k / 999.0 * 360.0 * kToRadians;
        // b goes with the cosine and a with the sine because rings() places points at (a / 2 *
        // sin, b / 2 * cos). Both curves then grow in length at the same rate for each angle, up
        // to a constant factor, and that factor cancels since positions are asked for as a share
        // of perimeter().
        const double x = 5.0 * b * std::cos(angle);
        const double y = 5.0 * a * std::sin(angle);
        double length = k == 0 ? 0.0 : lengths_[k - 1];
        if (k > 0) {
            const double step = std::sqrt((x - lastX) * (x - lastX) + (y - lastY) * (y - lastY));
            if (step != 0.0) length += step;
        }
        lengths_[k] = length;
        lastX = x, lastY = y;
    }
}

// The result is in degrees, which rings() converts before use. It is rounded up to the next table
// point, in steps of about 0.36 degrees. A position past the end, or a NaN, gives 0.
double RingArcTable::angleAt(double arcPosition) const {
    // The running lengths never fall, so the first one reaching the position is found by bisection.
    const double* found = std::lower_bound(lengths_, lengths_ + kPoints, arcPosition);
    const int k = found == lengths_ + kPoints || !(arcPosition <= *found) ? 0 : static_cast<int>(found - lengths_);
    return k / 999.0 * 360.0;
}

namespace {

void Layout::rings() {
    const double size = s_.distributeSize;
    if (!(size > 0.0)) return;
    const Shape shape = shapeOf(size, s_.distributeParam1, legacy_);
    const RingArcTable table(shape.a, shape.b);
    const int type = s_.distributeType;
    const double p2 = s_.distributeParam2;
    Vector3 p;
    for (int i = 0; i < n_; ++i) {
        const DistributionElement& el = e_[i];
        const Vector3& sz = el.size;
        // The part of the element before its origin is added here and the rest after placing it,
        // so p holds the distance from the first element's origin. The first adds nothing here and
        // sits at fraction 0: four elements of legacy width 100 get 0, 0.25, 0.5 and 0.75.
        if (i > 0) p = p + (legacy_ ? sz / 2.0 : Vector3(-el.box.xmin, sz.y - el.reference.y, sz.z / 2.0));
        const double fraction = type == Type::CircleX ? share(p.y, total_.y) : share(p.x, total_.x);
        // The legacy rules fill the whole ring from the start angle; the current ones fill the arc
        // from the second parameter to its b value. With 0 and 180, fraction 0.5 gives t = 0.25.
        const double t =
            wrapOnce(legacy_ ? p2 / 360.0 + fraction : p2 / 360.0 + (s_.distributeParam2b - p2) / 360.0 * fraction);
        const double angle = table.angleAt(t * table.perimeter()) * kToRadians;
        const double c = std::cos(angle), sa = std::sin(angle);
        // Length of the ring's tangent, up to a factor of 2; it scales the cosine below into the
        // angle between the tangent and the first axis.
        const double l = std::sqrt(c * c * shape.a * shape.a + sa * sa * shape.b * shape.b);
        const double ha = shape.a / 2.0, hb = shape.b / 2.0;
        Vector3 q = type == Type::CircleX   ? Vector3(0.0, hb * c, ha * sa)
                    : type == Type::CircleY ? Vector3(ha * sa, 0.0, hb * c)
                                            : Vector3(ha * sa, hb * c, 0.0);
        // Rounding can push the quotient just past 1, where acos would return NaN, hence the
        // clamp.
        const double e = std::acos(std::clamp(l > 0.0 ? shape.a * c / l : 1.0, -1.0, 1.0)) * kToDegrees;
        const bool below = sa * shape.b < 0.0;
        const double turned = e == 0.0 ? 0.0 : 360.0 - e;
        // acos yields only 0 to 180 degrees, so the sign of the sine picks the half of the ring.
        // CircleZ turns the opposite way from the other two: at its right-hand side e is 90 and
        // phi 270, the same as the -90 in square().
        const double phi = type == Type::CircleZ ? (below ? e : turned) : (below ? turned : e);
        const Vector3 rotate = type == Type::CircleX   ? Vector3(phi, 0.0, 0.0)
                               : type == Type::CircleY ? Vector3(0.0, phi, 0.0)
                                                       : Vector3(0.0, 0.0, phi);
        double push = 0.0;
        // Moves the element outwards so that it stands on the ring rather than being cut by it.
        if (type == Type::CircleZ) push = legacy_ ? sz.y / 2.0 : el.box.ymin + el.reference.y;
        Vector3 position = q;
        if (type == Type::CircleZ && !legacy_) {
            // Scales the whole ring point: size 400 and push 20 give a factor of 1.1, so a radius
            // of 200 becomes 220. On a flattened ring the shift shrinks with the distance from the
            // centre, whereas the branch below adds the same length everywhere.
            position = q * (1.0 + 2.0 * push / size);
        } else {
            const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
            if (length != 0.0) position = q + q * (push / length);
        }
        if (type == Type::CircleY && !legacy_) position.y += el.box.ymin + el.reference.y;
        // The point was built with angle 0 on the y axis; the quarter turn about x brings that
        // start onto the z axis.
        if (type == Type::CircleX) position = rotation(Vector3(90.0, 0.0, 0.0)).transformPoint(position);
        place(*el.transform, position, rotate);
        p = p + (legacy_ ? sz / 2.0 : Vector3(el.box.xmax, el.reference.y, sz.z / 2.0));
    }
}

void Layout::square() {
    const double size = s_.distributeSize;
    if (!(size > 0.0)) return;
    const Shape shape = shapeOf(size, s_.distributeParam1, legacy_);
    const double a = shape.a, b = shape.b;
    const double outline = 2.0 * a + 2.0 * b;
    const double p2 = s_.distributeParam2;
    Vector3 p;
    for (int i = 0; i < n_; ++i) {
        const DistributionElement& el = e_[i];
        const Vector3& sz = el.size;
        if (i > 0)
            p = p + sz;
        else
            p = p + (legacy_ ? sz / 2.0 : Vector3(-el.box.xmin, el.reference.y, sz.z / 2.0));
        // Adding a full width and taking off half gives the distance between middles in the legacy
        // rules: widths 100 and 200 give p.x = 250 and along = 150, which is 50 + 100.
        const double along = p.x - sz.x / 2.0;
        const double t =
            wrapOnce(legacy_ ? share(along, total_.x) + p2 / 360.0
                             : share(along * ((s_.distributeParam2b - p2) / 360.0), total_.x) + p2 / 360.0);
        const double d = t * outline;
        const double z = legacy_ ? sz.y / 2.0 : el.box.ymin + el.reference.y;
        Vector3 position;
        double turn = 0.0;
        // The outline starts at the middle of the top edge and runs right, down, left and up,
        // ending on the left half of the top. With a = b = 400 and t = 0.25, d is 400, which is
        // the middle of the right side, turned by -90. z lifts the element off the edge it stands
        // on.
        if (d < a / 2.0) {
            position = Vector3(d, b / 2.0 + z, 0.0);
        } else if (d < a / 2.0 + b) {
            position = Vector3(a / 2.0 + z, b / 2.0 - (d - a / 2.0), 0.0), turn = -90.0;
        } else if (d < 1.5 * a + b) {
            position = Vector3(a / 2.0 - (d - a / 2.0 - b), -b / 2.0 - z, 0.0), turn = 180.0;
        } else if (d < 1.5 * a + 2.0 * b) {
            position = Vector3(-a / 2.0 - z, (d - 1.5 * a - b) - b / 2.0, 0.0), turn = 90.0;
        } else {
            position = Vector3(d - outline, b / 2.0 + z, 0.0);
        }
        place(*el.transform, position, Vector3(0.0, 0.0, turn));
    }
}

void Layout::pushOut(const Vector3& unionCentre) {
    SeededRandomChain chain;
    const double p2 = s_.distributeParam2;
    // Converting a double outside the int range is undefined, so such a value, or a NaN, becomes
    // seed 0.
    const auto seed = static_cast<int32_t>(p2 > -2147483648.0 && p2 < 2147483648.0 ? p2 : 0.0);
    seededRandom(seed, chain);
    for (DistributionElement& el : e_) {
        // Measured from the boxes the caller supplied, which centring and spread don't update. A
        // size of 50 adds half the element's distance from the common centre. The offset is added
        // to the translation, so earlier moves survive.
        Vector3 o = (el.parentBox.center() - unionCentre) * (s_.distributeSize / 100.0);
        if (s_.distributeParam1 != 0.0) o = o + o * (seededRandom(0, chain) * s_.distributeParam1 / 100.0);
        el.transform->setTranslate(el.transform->translate() + o);
    }
}

void Layout::cylinder(const Vector3& unionCentre) {
    const double size = s_.distributeSize;
    if (size == 0.0) return;
    const double f = size * 0.01156;
    const double g = std::fabs(f) * std::fabs(f) * std::fabs(f);
    const bool aroundX = s_.distributeMenu1 != AnimPoseSettings::YAxis;
    // Falls from 1100, or 850 around y, towards 300 as the absolute value of f nears 1, so a
    // stronger bend also uses a shorter base length.
    const double d = aroundX ? (1.0 - g) * 1100.0 + g * 300.0 : (1.0 - g) * 850.0 + g * 300.0;
    // The circumference is d / f, and the angle below reaches 360 degrees at just that distance,
    // so spacing on the flat layout becomes equal arc length. Around x, a size of 50 gives a
    // radius of about 260. A negative size makes the radius negative and bends the other way.
    const double radius = d / f * 0.5 * kInversePi;
    cylinderRadius_ = radius;
    for (DistributionElement& el : e_) {
        Transform& t = *el.transform;
        const Vector3 p = t.pivot() + t.translate();
        // Tr(a) x Rot x Tr(b) in one step: the turn, and the row a x Rot + b.
        const double angle =
            aroundX ? (p.y - unionCentre.y) * (-360.0 * f) / d : (p.x - unionCentre.x) * (360.0 * f) / d;
        Matrix4 m = aroundX ? rotation(Vector3(angle, 0.0, 0.0)) : rotation(Vector3(0.0, angle, 0.0));
        const Vector3 a = aroundX ? Vector3(0.0, -p.y, radius) : Vector3(-p.x, 0.0, radius);
        const Vector3 b = aroundX ? Vector3(0.0, unionCentre.y, -radius) : Vector3(unionCentre.x, 0.0, -radius);
        // Row 3 holds the translation. The axis ends up at z = -radius through the common centre,
        // so an element level with that centre keeps its depth.
        for (int k = 0; k < 3; ++k) m.m[3][k] = a.x * m.m[0][k] + a.y * m.m[1][k] + a.z * m.m[2][k] + b[k];
        Matrix4 moved;
        Matrix4::multiply(moved, t.matrix(), m);
        t.setMatrix(moved);
    }
}

Vector3 unionCentreOf(const DynArray<DistributionElement>& elements) {
    Bounds3 all;
    for (const DistributionElement& el : elements) all.extendByBounds(el.parentBox);
    return all.center();
}

bool anyDiffers(const Vector3& v, double value) {
    return v.x != value || v.y != value || v.z != value;
}

// Percentages as factors, a zero counting as 0.1 percent.
Vector3 factors(const Vector3& percent) {
    // Keeps a factor from becoming 0, which would flatten the element and leave a matrix without
    // an inverse.
    auto one = [](double v) { return (v == 0.0 ? 0.1 : v) / 100.0; };
    return Vector3(one(percent.x), one(percent.y), one(percent.z));
}

void addToTranslates(DynArray<DistributionElement>& elements, const Vector3& offset) {
    for (DistributionElement& el : elements) el.transform->setTranslate(el.transform->translate() + offset);
}

void centreAndSpread(DynArray<DistributionElement>& elements, const AnimPoseSettings& s,
                     const DistributionContext& context) {
    // Lines, rings and the square write each translation anew, so where they place elements this
    // centring and the spread below are overwritten; they last for the other types.
    if (s.moveToCenter && context.sceneHasCamera) addToTranslates(elements, -context.centreOfElements());
    if (s.spread == 0.0) return;
    // Asked for again because the centring above may have moved the elements. With a spread of 50,
    // an element 200 to the right of this centre ends 300 to the right.
    const Vector3 c = context.centreOfElements();
    for (DistributionElement& el : elements) {
        Transform& t = *el.transform;
        const Vector3 p = t.pivot() + t.translate();
        t.setTranslate(t.translate() + Vector3((p.x - c.x) * s.spread / 100.0, 0.0, 0.0));
    }
}

void randomOffsets(DynArray<DistributionElement>& elements, const AnimPoseSettings& s) {
    const double rd = s.randomizeDistance;
    if (!(rd > 0.0)) return;
    SeededRandomChain chain;
    for (int i = 0; i < elements.count(); ++i) {
        // Each element is seeded from its index, with unsigned sums so that a large seed wraps
        // instead of overflowing. The 1 makes index 0 with seed 0 pass 1, as the draws below pass
        // 0.
        seededRandom(static_cast<int32_t>(static_cast<uint32_t>(i) + static_cast<uint32_t>(s.randomizeSeed) + 1u),
                     chain);
        // Separate declarators fix the order of the draws; as arguments of one call they could run
        // in any order and swap the axes.
        const double rx = seededRandom(0, chain), ry = seededRandom(0, chain), rz = seededRandom(0, chain);
        Transform& t = *elements[i].transform;
        // Maps a draw of 0.5 to no offset and 0.75 to half the distance: with 50 that is 25.
        t.setTranslate(t.translate() + Vector3(2 * rd * rx - rd, 2 * rd * ry - rd, 2 * rd * rz - rd));
    }
}

void globalScaleAndTurn(DynArray<DistributionElement>& elements, const AnimPoseSettings& s, const Vector3& centre) {
    if (anyDiffers(s.globalScale, 100.0)) {
        const Vector3 g = factors(s.globalScale);
        Matrix4 scale;
        scale.makeScale(g.x, g.y, g.z);
        const Matrix4 m = product(translation(-centre), scale, translation(centre));
        for (DistributionElement& el : elements) {
            // Elements held by a group are left out of the global scale and turn, but still take
            // the local scale and rotation.
            if (el.inGroup) continue;
            Transform& t = *el.transform;
            const Vector3 pivot = t.pivot();
            // Scales the pivot's position about the centre: at 50 percent, with the centre at 100,
            // a position of 300 becomes 200. The element's own scale is multiplied separately
            // below.
            t.setTranslate(m.transformPoint(pivot + t.translate()) - pivot);
            const Vector3 k = t.scale();
            t.setScale(Vector3(k.x * g.x, k.y * g.y, k.z * g.z));
        }
    }
    if (anyDiffers(s.localScale, 100.0)) {
        const Vector3 l = factors(s.localScale);
        for (DistributionElement& el : elements) {
            const Vector3 k = el.transform->scale();
            el.transform->setScale(Vector3(k.x * l.x, k.y * l.y, k.z * l.z));
        }
    }
    if (anyDiffers(s.globalCenterRotation, 0.0)) {
        const Matrix4 m = product(translation(-centre), rotation(s.globalCenterRotation), translation(centre));
        for (DistributionElement& el : elements) {
            if (el.inGroup) continue;
            Matrix4 moved;
            Matrix4::multiply(moved, el.transform->matrix(), m);
            el.transform->setMatrix(moved);
        }
    }
    if (anyDiffers(s.localCenterRotation, 0.0))
        for (DistributionElement& el : elements)
            el.transform->setRotate(el.transform->rotate() + s.localCenterRotation);
}

// Under the legacy rules push-out and cylinder arrange nothing; such elements still get the
// centring, spread, random offset, move, scales and turns.
bool layoutRuns(int type, bool legacy) {
    if (AnimPoseSettings::isLineType(type) || isRing(type) || type == Type::Square) return true;
    return !legacy && (type == Type::PushOut || type == Type::Cylinder);
}

} // namespace

Vector3 distributeElements(DynArray<DistributionElement>& elements, const AnimPoseSettings& s,
                           const DistributionContext& context, const Vector3& previousCentre) {
    // Must come first: lines() divides by the element count and reads the last element.
    if (elements.isEmpty()) return previousCentre;
    centreAndSpread(elements, s, context);
    const int type = s.distributeType;
    Layout layout(elements, s, context);
    if (layoutRuns(type, context.legacy)) {
        layout.totals();
        if (AnimPoseSettings::isLineType(type))
            layout.lines();
        else if (isRing(type))
            layout.rings();
        else if (type == Type::Square)
            layout.square();
        else if (type == Type::PushOut)
            layout.pushOut(unionCentreOf(elements));
        else
            layout.cylinder(unionCentreOf(elements));
    }
    // Has to follow the layout, which would otherwise overwrite the offsets.
    randomOffsets(elements, s);
    Vector3 move;
    if (s.moveDistance > 0.0) {
        move = s.moveDirectionVector * s.moveDistance;
        addToTranslates(elements, move);
    }
    Vector3 centre = previousCentre;
    // The centre is worked out only if the action, the global scale or the global turn needs it;
    // otherwise the previous one is passed back unchanged.
    if (context.actionUsesCenter || anyDiffers(s.globalScale, 100.0) || anyDiffers(s.globalCenterRotation, 0.0)) {
        if (context.legacy) {
            centre = context.centreOfElements();
        } else if (type == Type::CircleX || type == Type::CircleZ || type == Type::Square) {
            // These layouts are built around the origin, so the move alone gives their centre and
            // random offsets don't disturb it.
            centre = move;
        } else if (type == Type::CircleY) {
            // This ring is centred on the origin only in x and z; its height depends on the
            // elements.
            centre = Vector3(move.x, context.centreOfElements().y, move.z);
        } else if (type == Type::Cylinder) {
            centre = move;
            // Shifts the centre back onto the cylinder's axis, so that a global turn spins the
            // cylinder about itself.
            if (s.distributeCheck1) centre.z -= layout.cylinderRadius();
        } else {
            centre = context.centreOfElements();
        }
    }
    globalScaleAndTurn(elements, s, centre);
    return centre;
}
