// Matrix4: a 4x4 double matrix, row-major (m[r][c]), for points as row vectors.
#include "foundation/Matrix4.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/Quaternion.h"

namespace {

// Multiplies the 3x3 rotation r on the right by the rotation about one axis, given the angle's cosine and
// sine, in the row-vector layout; right-handed (about z, +x turns towards +y). Only the two columns that the
// axis rotation mixes change.
void rotateColumns(double r[3][3], char axis, double c, double s) {
    // The pair (a, b) follows the cycle x, y, z: the x axis mixes columns 1 and 2, y mixes 2 and
    // 0, z mixes 0 and 1. Swapping a pair would turn that axis the other way.
    const int a = axis == 'x' ? 1 : (axis == 'y' ? 2 : 0);
    const int b = axis == 'x' ? 2 : (axis == 'y' ? 0 : 1);
    for (int i = 0; i < 3; ++i) {
        // Both values are read before either column is written, since each new value needs both
        // old ones.
        const double ra = r[i][a];
        const double rb = r[i][b];
        r[i][a] = ra * c - rb * s;
        r[i][b] = ra * s + rb * c;
    }
}

// Takes both cases of a letter; -1 marks a foreign letter, which eulerRotation3 takes as its end.
int axisIndex(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'x': return 0;
    case 'y': return 1;
    case 'z': return 2;
    default: return -1;
    }
}

// The 3x3 Euler rotation for an order text, from the cosines and sines of the x, y and z angles: the letters are
// taken from the last to the first, and a foreign letter ends the walk.
void eulerRotation3(const char* order, size_t length, const double c[3], const double s[3], double r[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = i == j ? 1.0 : 0.0;
    // Each step multiplies on the right, so "xyz" builds Rz * Ry * Rx: a row vector is turned
    // about z first, then y, then x. The formulas in eulerAngles are derived from this product and
    // have to change with it.
    for (size_t i = length; i-- > 0;) {
        const int axis = axisIndex(order[i]);
        if (axis < 0) break;
        rotateColumns(r, static_cast<char>('x' + axis), c[axis], s[axis]);
    }
}

// The search below stops within its tolerance, which leaves angles a few thousandths of a degree off (48.0074
// for 48); Gauss-Newton steps from there reach the exact angles of the same branch, so a matrix taken apart reads
// back the angles it was built from. Near gimbal lock the angles are not determined and the search's stand.
void polishEulerAngles(const double m[4][4], double* angles[3], const char* order, size_t length) {
    // Takes degrees, unlike eulerRotation3, which wants cosines and sines.
    const auto rotationAt = [order, length](const double a[3], double r[3][3]) {
        double c[3], s[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = std::cos(a[k] * kDegreesToRadians);
            s[k] = std::sin(a[k] * kDegreesToRadians);
        }
        eulerRotation3(order, length, c, s, r);
    };
    // Fills e with the nine differences, target minus rotation, and answers the sum of their
    // squares. The sign matters: with the target first, the solved step is added to the angles.
    const auto distanceAt = [&](const double a[3], double e[9]) {
        double r[3][3];
        rotationAt(a, r);
        double sum = 0.0;
        for (int i = 0; i < 9; ++i) {
            e[i] = m[i / 3][i % 3] - r[i / 3][i % 3];
            sum += e[i] * e[i];
        }
        return sum;
    };
    constexpr double kStep = 1e-4; // degrees; central differences err by about kStep^2
    double a[3] = {*angles[0], *angles[1], *angles[2]};
    double e[9];
    double distance = distanceAt(a, e);
    // Each round linearizes the rotation around the current angles, solves for the step that best
    // removes the remaining differences and keeps it only when the distance falls. Eight rounds
    // bound the work; an exact match ends it sooner.
    for (int iteration = 0; iteration < 8 && distance > 0.0; ++iteration) {
        double jacobian[9][3];
        for (int k = 0; k < 3; ++k) {
            double plus[3] = {a[0], a[1], a[2]}, minus[3] = {a[0], a[1], a[2]};
            plus[k] += kStep;
            minus[k] -= kStep;
            double rp[3][3], rm[3][3];
            rotationAt(plus, rp);
            rotationAt(minus, rm);
            for (int i = 0; i < 9; ++i) jacobian[i][k] = (rp[i / 3][i % 3] - rm[i / 3][i % 3]) / (2 * kStep);
        }
        // The normal equations of the least-squares problem: n is the Jacobian's transpose times
        // itself, g its transpose times the differences, and n * delta = g gives the step.
        double n[3][3] = {}, g[3] = {};
        for (int i = 0; i < 9; ++i)
            for (int k = 0; k < 3; ++k) {
                g[k] += jacobian[i][k] * e[i];
                for (int l = 0; l < 3; ++l) n[k][l] += jacobian[i][k] * jacobian[i][l];
            }
        const double det = n[0][0] * (n[1][1] * n[2][2] - n[1][2] * n[2][1]) -
                           n[0][1] * (n[1][0] * n[2][2] - n[1][2] * n[2][0]) +
                           n[0][2] * (n[1][0] * n[2][1] - n[1][1] * n[2][0]);
        // The mean of the diagonal makes the test below independent of the angle unit, since the
        // determinant grows with its cube.
        const double scale = (n[0][0] + n[1][1] + n[2][2]) / 3.0;
        // For three different axes det / scale^3 comes out as the squared cosine of the middle
        // angle, so 1e-6 matches the cosine bound of 0.001 in gimbalLocked. An order that leaves
        // out an axis has a zero column and a zero determinant, and ends here too. Nothing has
        // been written back yet, so the caller's angles stand. The negated comparison also catches
        // NaN.
        if (!(std::fabs(det) > 1e-6 * scale * scale * scale)) return;
        double delta[3];
        for (int k = 0; k < 3; ++k) {
            double replaced[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) replaced[i][j] = j == k ? g[i] : n[i][j];
            // Cramer's rule: the determinant with column k replaced by g, over the determinant of
            // n. The test above has ruled out a zero divisor.
            delta[k] = (replaced[0][0] * (replaced[1][1] * replaced[2][2] - replaced[1][2] * replaced[2][1]) -
                        replaced[0][1] * (replaced[1][0] * replaced[2][2] - replaced[1][2] * replaced[2][0]) +
                        replaced[0][2] * (replaced[1][0] * replaced[2][1] - replaced[1][1] * replaced[2][0])) /
                       det;
        }
        double trial[3] = {a[0] + delta[0], a[1] + delta[1], a[2] + delta[2]};
        double trialError[9];
        const double trialDistance = distanceAt(trial, trialError);
        // Leaves the loop but not the function, so the gains of earlier rounds are still written
        // back; a NaN distance ends up here as well.
        if (!(trialDistance < distance)) break;
        std::copy(trial, trial + 3, a);
        std::copy(trialError, trialError + 9, e);
        distance = trialDistance;
    }
    // Near gimbal lock two angles trade against each other along a valley where the matrix barely changes,
    // and the steps can slide down it by whole turns; taken on every read, that would wind a camera's angles
    // up without end. The search's own angles are kept then.
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(a[k] - *angles[k]) <= 180.0)) return;
    for (int k = 0; k < 3; ++k) *angles[k] = a[k];
}

// The orders whose angles eulerAngles can recover.
enum class EulerOrder { Xyz, Xzy, Yxz, Yzx, Zxy, Zyx, Unsupported };

// Null means "xyz" and case does not matter, so "ZXY" is Zxy. Any other length, a repeated letter
// as in "xyx" or a foreign letter is Unsupported, although makeEulerRotation builds a matrix from
// such texts.
EulerOrder parseEulerOrder(const char* order) {
    if (order == nullptr) return EulerOrder::Xyz;
    if (std::strlen(order) != 3) return EulerOrder::Unsupported;
    char lower[4];
    for (int i = 0; i < 3; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(order[i])));
    lower[3] = '\0';
    static const struct {
        const char* text;
        EulerOrder order;
    } kOrders[] = {{"xyz", EulerOrder::Xyz}, {"xzy", EulerOrder::Xzy}, {"yxz", EulerOrder::Yxz},
                   {"yzx", EulerOrder::Yzx}, {"zxy", EulerOrder::Zxy}, {"zyx", EulerOrder::Zyx}};
    for (const auto& entry : kOrders) {
        if (std::strcmp(lower, entry.text) == 0) return entry.order;
    }
    return EulerOrder::Unsupported;
}

// Rounding can leave a rotation's element slightly outside -1..1, for example 1.0000000000000002,
// for which asin would answer NaN.
double clampedAsin(double v) {
    return std::asin(std::clamp(v, -1.0, 1.0));
}

// Gimbal lock: the middle angle leaves the outer two turning about the same axis.
bool gimbalLocked(double middleRadians) {
    // True within about 0.057 degrees of +-90; there the elements that carry the outer angles have
    // shrunk by the same cosine and say little.
    return std::fabs(std::cos(middleRadians)) < 0.001;
}

} // namespace

Vector3 Matrix4::row(int i) const {
    // Row 3, the translation, is not answered here, while setRow does accept it.
    if (i < 0 || i > 2) return {};
    return {m[i][0], m[i][1], m[i][2]};
}

// Leaves the fourth column as it is; an index outside 0..3 changes nothing.
void Matrix4::setRow(int i, const Vector3& v) {
    if (i < 0 || i > 3) return;
    m[i][0] = v.x;
    m[i][1] = v.y;
    m[i][2] = v.z;
}

bool Matrix4::isIdentity() const {
    // The bound is taken in single precision so that an element off by exactly 0.00001 is still accepted.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const double expected = r == c ? 1.0 : 0.0;
            if (static_cast<float>(std::fabs(m[r][c] - expected)) > 0.00001f) return false;
        }
    }
    return true;
}

// Exact comparison without a tolerance: 0.0 and -0.0 are equal, and a matrix holding a NaN differs
// even from itself.
bool Matrix4::equals(const Matrix4& other) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (m[r][c] != other.m[r][c]) return false;
        }
    }
    return true;
}

// The sum of the squared differences of the 3x3 parts, not an angle; translation is ignored. The
// identity against a half turn about z gives 2 * 2 + 2 * 2 = 8, the largest value for two
// rotations.
double Matrix4::rotationDistance(const Matrix4& a, const Matrix4& b) {
    double sum = 0.0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double d = a.m[r][c] - b.m[r][c];
            sum += d * d;
        }
    }
    return sum;
}

// With row vectors the product applies a first and then b. It is built in a local array, so out
// may be a or b.
void Matrix4::multiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    double result[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            result[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
        }
    }
    std::memcpy(out.m, result, sizeof result);
}

// Scales all sixteen elements, the translation and m[3][3] included, so this is matrix arithmetic
// and not a scaling transform; makeScale builds that.
void Matrix4::scaled(Matrix4& out, const Matrix4& a, double s) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = a.m[r][c] * s;
}

void Matrix4::add(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = a.m[r][c] + b.m[r][c];
}

void Matrix4::subtract(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = a.m[r][c] - b.m[r][c];
}

void Matrix4::negated(Matrix4& out, const Matrix4& a) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = -a.m[r][c];
}

// Goes through a local array because transposing in place would read elements already overwritten.
void Matrix4::transposed(Matrix4& out, const Matrix4& a) {
    double result[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) result[r][c] = a.m[c][r];
    std::memcpy(out.m, result, sizeof result);
}

void Matrix4::setZero() {
    std::memset(m, 0, sizeof m);
}

void Matrix4::setIdentity() {
    setZero();
    m[0][0] = m[1][1] = m[2][2] = m[3][3] = 1.0;
}

void Matrix4::makeScale(double sx, double sy, double sz) {
    setIdentity();
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
}

// The translation sits in row 3, where transformPoint adds it; transformPointColumn reads column 3
// and would not see it.
void Matrix4::makeTranslation(double tx, double ty, double tz) {
    setIdentity();
    m[3][0] = tx;
    m[3][1] = ty;
    m[3][2] = tz;
}

// The direction of v is the axis and its length the angle in radians, right-handed for row
// vectors: (0, 0, pi/2) gives m[0][1] = 1 and m[1][0] = -1, which takes +x to +y.
void Matrix4::makeRotationVector(const Vector3& v) {
    setIdentity();
    const double angle = v.length();
    // Below this length the axis cannot be divided out reliably, so the matrix stays the identity.
    if (angle < 0.00001) return;
    const double x = v.x / angle, y = v.y / angle, z = v.z / angle;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    m[0][0] = c + t * x * x;
    m[1][1] = c + t * y * y;
    m[2][2] = c + t * z * z;
    m[0][1] = t * x * y + s * z;
    m[1][0] = t * x * y - s * z;
    m[0][2] = t * x * z - s * y;
    m[2][0] = t * x * z + s * y;
    m[1][2] = t * y * z + s * x;
    m[2][1] = t * y * z - s * x;
}

// The sine terms have the opposite signs to those of makeRotationVector, so the result is the
// transpose of that form: 90 degrees about z takes +x to +y in transformPointColumn and +x to -y
// in transformPoint. The axis is not normalized here and must have length 1.
void Matrix4::makeAxisAngleDegrees(double degrees, const Vector3& unitAxis) {
    setIdentity();
    const double radians = degrees * kRadiansPerDegree;
    const double x = unitAxis.x, y = unitAxis.y, z = unitAxis.z;
    const double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    m[0][0] = c + t * x * x;
    m[1][1] = c + t * y * y;
    m[2][2] = c + t * z * z;
    m[1][0] = t * x * y + s * z;
    m[0][1] = t * x * y - s * z;
    m[2][0] = t * x * z - s * y;
    m[0][2] = t * x * z + s * y;
    m[2][1] = t * y * z + s * x;
    m[1][2] = t * y * z - s * x;
}

// Angles are in degrees and belong to the axes x, y and z whatever the order says. The order may
// have any length; an axis it does not name is not turned, so "xy" turns by y, then x, and ignores
// the z angle.
void Matrix4::makeEulerRotation(double x, double y, double z, const char* order) {
    if (order == nullptr) order = "xyz";
    const double angles[3] = {x * kDegreesToRadians, y * kDegreesToRadians, z * kDegreesToRadians};
    double c[3], s[3];
    for (int i = 0; i < 3; ++i) {
        c[i] = std::cos(angles[i]);
        s[i] = std::sin(angles[i]);
    }
    double r[3][3];
    eulerRotation3(order, std::strlen(order), c, s, r);
    setIdentity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = r[i][j];
}

// Both vectors must have length 1, since their dot product is used as the cosine and their cross
// product as axis times sine. From +x to +y: e = 0, v = (0, 0, 1) and h = 1, so row 0 becomes (0,
// 1, 0), the wanted image of +x.
void Matrix4::makeRotationBetween(const Vector3& from, const Vector3& to) {
    setIdentity();
    const double e = from.dot(to);
    // Opposite vectors have e = -1, which would make 1 + e zero below; nearly equal ones take the
    // other way as well.
    if (std::fabs(e) <= 0.999999) {
        const Vector3 v = from.cross(to);
        const double h = 1.0 / (1.0 + e);
        m[0][0] = e + h * v.x * v.x;
        m[1][1] = e + h * v.y * v.y;
        m[2][2] = e + h * v.z * v.z;
        m[0][1] = h * v.x * v.y + v.z;
        m[1][0] = h * v.x * v.y - v.z;
        m[0][2] = h * v.x * v.z - v.y;
        m[2][0] = h * v.x * v.z + v.y;
        m[1][2] = h * v.y * v.z + v.x;
        m[2][1] = h * v.y * v.z - v.x;
        return;
    }
    // Nearly parallel or opposite: compose two reflections through an auxiliary axis far from both.
    Vector3 axis;
    const double ax = std::fabs(to.x), ay = std::fabs(to.y), az = std::fabs(to.z);
    // Picks the coordinate axis along which `to` has its smallest component. The differences u and
    // v then stay well away from zero length, and the divisions below are sound.
    if (ax < ay && ax < az) {
        axis = {1.0, 0.0, 0.0};
    } else if (ay < az) {
        axis = {0.0, 1.0, 0.0};
    } else {
        axis = {0.0, 0.0, 1.0};
    }
    const Vector3 u = axis - from;
    const Vector3 v = axis - to;
    const double c1 = 2.0 / u.dot(u);
    const double c2 = 2.0 / v.dot(v);
    // The factor of the mixed term that arises when the two reflections are multiplied out. For
    // equal vectors u = v and c3 = 2 * c1, so all terms cancel and the identity remains.
    const double c3 = c1 * c2 * u.dot(v);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The transpose of the column-vector form, so that from * M = to.
            m[j][i] = -c1 * u[i] * u[j] - c2 * v[i] * v[j] + c3 * v[i] * u[j];
        }
        // The loop above assigns the diagonal element instead of adding to it, so the identity's 1
        // has to be put back afterwards.
        m[i][i] += 1.0;
    }
}

// The axes become the rows, so the point (1, 0, 0) maps to origin + xAxis. They are taken as
// given, neither normalized nor made perpendicular.
void Matrix4::makeFromAxes(const Vector3& origin, const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    setIdentity();
    setRow(0, xAxis);
    setRow(1, yAxis);
    setRow(2, zAxis);
    setRow(3, origin);
}

// Keeps the direction of row 0, takes row 2 only as a hint for the plane and rebuilds the rest.
// Rows (1, 0, 0) and (1, 0, 1) give y = (0, 1, 0) and then z = (0, 0, 1). The old row 1 is not
// read, so a mirrored matrix comes out right-handed. Rows 0 and 2 must not be parallel; the
// translation stays.
void Matrix4::orthonormalize() {
    const Vector3 x = Vector3::normalized(row(0));
    const Vector3 z = Vector3::normalized(row(2));
    const Vector3 y = Vector3::normalized(z.cross(x));
    setRow(0, x);
    setRow(1, y);
    setRow(2, Vector3::normalized(x.cross(y)));
    m[3][3] = 1.0;
}

// Mirrors in the plane through `point` whose normal n must have length 1. For the plane z = 3, row
// 3 becomes (0, 0, 6), so z = 1 goes to -1 + 6 = 5.
void Matrix4::makeReflection(const Vector3& point, const Vector3& n) {
    setIdentity();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] -= 2.0 * n[r] * n[c];
    setRow(3, n * (2.0 * point.dot(n)));
}

// Gauss-Jordan elimination: a copy of the matrix is reduced to the identity while m, started as
// the identity, goes through the same row steps and ends as the inverse. Answers 0, or -1 for a
// singular matrix; m then holds a half-finished result and the former matrix is gone.
int Matrix4::invertInPlace() {
    double a[4][4];
    std::memcpy(a, m, sizeof a);
    setIdentity();
    for (int col = 0; col < 4; ++col) {
        // Taking the largest element of the column as pivot keeps the factors at most 1 below it,
        // which limits the rounding error.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        }
        if (a[pivot][col] == 0.0) return -1;
        if (pivot != col) {
            for (int c = 0; c < 4; ++c) {
                std::swap(a[pivot][c], a[col][c]);
                std::swap(m[pivot][c], m[col][c]);
            }
        }
        const double scale = 1.0 / a[col][col];
        for (int c = 0; c < 4; ++c) {
            a[col][c] *= scale;
            m[col][c] *= scale;
        }
        // Clears the column above the pivot as well as below it, so no back substitution is
        // needed.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double factor = a[r][col];
            if (factor == 0.0) continue;
            for (int c = 0; c < 4; ++c) {
                a[r][c] -= factor * a[col][c];
                m[r][c] -= factor * m[col][c];
            }
        }
    }
    return 0;
}

// The source survives a failure because the work is done in out, unless both are the same matrix.
int Matrix4::inverse(Matrix4& out, const Matrix4& a) {
    out = a;
    return out.invertInPlace();
}

// Treats p as (x, y, z, 1) and does not divide by a fourth coordinate, so column 3 has no effect.
// The results are collected first, so out may be p.
void Matrix4::transformPoint(Vector3& out, const Matrix4& M, const Vector3& p) {
    const double x = p.x * M.m[0][0] + p.y * M.m[1][0] + p.z * M.m[2][0] + M.m[3][0];
    const double y = p.x * M.m[0][1] + p.y * M.m[1][1] + p.z * M.m[2][1] + M.m[3][1];
    const double z = p.x * M.m[0][2] + p.y * M.m[1][2] + p.z * M.m[2][2] + M.m[3][2];
    out = {x, y, z};
}

void Matrix4::transformPoint(double out[3], const Matrix4& M, const double p[3]) {
    Vector3 result;
    transformPoint(result, M, Vector3(p[0], p[1], p[2]));
    out[0] = result.x;
    out[1] = result.y;
    out[2] = result.z;
}

// The point is taken at z = 0 and the resulting z is dropped.
void Matrix4::transformPoint2(Point2D& out, const Matrix4& M, const Point2D& p) {
    const double x = p.x * M.m[0][0] + p.y * M.m[1][0] + M.m[3][0];
    const double y = p.x * M.m[0][1] + p.y * M.m[1][1] + M.m[3][1];
    out = {x, y};
}

// The column-vector counterpart of transformPoint: it gives what transformPoint gives for the
// transposed matrix, with the translation read from column 3.
void Matrix4::transformPointColumn(Vector3& out, const Vector3& p, const Matrix4& M) {
    const double x = M.m[0][0] * p.x + M.m[0][1] * p.y + M.m[0][2] * p.z + M.m[0][3];
    const double y = M.m[1][0] * p.x + M.m[1][1] * p.y + M.m[1][2] * p.z + M.m[1][3];
    const double z = M.m[2][0] * p.x + M.m[2][1] * p.y + M.m[2][2] * p.z + M.m[2][3];
    out = {x, y, z};
}

// Expects a rotation without scale. In each order one element is plus or minus the sine of the
// middle angle, which gives that angle within -90..90. The outer angles come from pairs of
// elements that share its cosine as a factor, which atan2 cancels. At gimbal lock only the sum or
// difference of the outer angles is known: one stays 0 and the other carries it all. An
// unsupported order answers three zeros.
void Matrix4::eulerAngles(double& x, double& y, double& z, const char* order) const {
    double rx = 0.0, ry = 0.0, rz = 0.0;
    switch (parseEulerOrder(order)) {
    case EulerOrder::Xyz:
        ry = clampedAsin(m[2][0]);
        if (gimbalLocked(ry)) {
            // At ry = 90 these two elements are the sine and cosine of x + z, so a matrix built
            // from (10, 90, 20) is answered as (0, 90, 30).
            rz = std::atan2(m[0][1], m[1][1]);
        } else {
            rx = std::atan2(-m[2][1], m[2][2]);
            rz = std::atan2(-m[1][0], m[0][0]);
        }
        break;
    case EulerOrder::Xzy:
        rz = clampedAsin(-m[1][0]);
        if (gimbalLocked(rz)) {
            // s is close to 1 or -1 here; dividing both arguments by it removes its sign, which
            // would otherwise turn the result by 180 degrees.
            const double s = std::sin(rz);
            rx = std::atan2(m[0][2] / s, m[0][1] / s);
        } else {
            rx = std::atan2(m[1][2], m[1][1]);
            ry = std::atan2(m[2][0], m[0][0]);
        }
        break;
    case EulerOrder::Yxz:
        rx = clampedAsin(-m[2][1]);
        if (gimbalLocked(rx)) {
            ry = std::atan2(-m[0][2], m[0][0]);
        } else {
            ry = std::atan2(m[2][0], m[2][2]);
            rz = std::atan2(m[0][1], m[1][1]);
        }
        break;
    case EulerOrder::Yzx:
        rz = clampedAsin(m[0][1]);
        if (gimbalLocked(rz)) {
            rx = std::atan2(m[1][2], m[2][2]);
        } else {
            rx = std::atan2(-m[2][1], m[1][1]);
            ry = std::atan2(-m[0][2], m[0][0]);
        }
        break;
    case EulerOrder::Zxy:
        rx = clampedAsin(m[1][2]);
        if (gimbalLocked(rx)) {
            ry = std::atan2(m[2][0], m[0][0]);
        } else {
            ry = std::atan2(-m[0][2], m[2][2]);
            rz = std::atan2(-m[1][0], m[1][1]);
        }
        break;
    case EulerOrder::Zyx:
        ry = clampedAsin(-m[0][2]);
        if (gimbalLocked(ry)) {
            // As for Xzy, both elements carry the sine of the middle angle as a factor, and its
            // sign has to be taken out before atan2.
            const double s = std::sin(ry);
            rx = std::atan2(m[1][0] / s, m[2][0] / s);
        } else {
            rx = std::atan2(m[1][2], m[2][2]);
            rz = std::atan2(m[0][1], m[0][0]);
        }
        break;
    case EulerOrder::Unsupported: break;
    }
    x = rx * kRadiansToDegrees;
    y = ry * kRadiansToDegrees;
    z = rz * kRadiansToDegrees;
}

// The angles are input and output: the search starts from the values passed in and moves by small
// steps, so the answer tends to stay on the same turn as before, where eulerAngles would jump back
// into its fixed range. The caller must therefore set all three first.
void Matrix4::matchEulerAngles(double& x, double& y, double& z, const char* order, double tolerance) const {
    if (order == nullptr) order = "xyz";
    const size_t length = std::strlen(order);
    double* angles[3] = {&x, &y, &z};
    // The cosines and sines of the current angles; a candidate turns one angle by +-step, whose cosine and sine
    // follow from the angle-sum formulas without further trigonometry.
    double c[3], s[3];
    const auto refresh = [&](int axis) {
        c[axis] = std::cos(*angles[axis] * kDegreesToRadians);
        s[axis] = std::sin(*angles[axis] * kDegreesToRadians);
    };
    for (int axis = 0; axis < 3; ++axis) refresh(axis);
    const auto distanceTo = [this, order, length](const double cs[3], const double ss[3]) {
        double r[3][3];
        eulerRotation3(order, length, cs, ss, r);
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const double d = m[i][j] - r[i][j];
                sum += d * d;
            }
        }
        return sum;
    };

    double d = distanceTo(c, s);
    // The step is in degrees, so the first one is about 3.14 degrees. With no improving move, 19
    // halvings bring it below 0.00001 and end the search.
    double step = kPi;
    for (int iteration = 0; iteration < 1000; ++iteration) {
        if (d < tolerance || step < 0.00001) break;
        const double stepCos = std::cos(step * kDegreesToRadians);
        const double stepSin = std::sin(step * kDegreesToRadians);
        int bestAxis = -1;
        double bestSign = 0.0;
        double best = d;
        for (int axis = 0; axis < 3; ++axis) {
            for (const double sign : {1.0, -1.0}) {
                double tc[3] = {c[0], c[1], c[2]};
                double ts[3] = {s[0], s[1], s[2]};
                // cos(a + t) = cos a cos t - sin a sin t and sin(a + t) = sin a cos t + cos a sin
                // t, with the sign of the step put on sin t.
                tc[axis] = c[axis] * stepCos - sign * s[axis] * stepSin;
                ts[axis] = s[axis] * stepCos + sign * c[axis] * stepSin;
                const double trial = distanceTo(tc, ts);
                // Only a strict improvement counts. An axis that the order does not name leaves
                // the distance unchanged and so is not moved.
                if (trial < best) {
                    best = trial;
                    bestAxis = axis;
                    bestSign = sign;
                }
            }
        }
        // A move that helped keeps the step size, so a distant target is approached at full
        // stride; the step shrinks only when none of the six candidates is better.
        if (bestAxis < 0) {
            step *= 0.5;
        } else {
            *angles[bestAxis] += bestSign * step;
            // Recomputed from the angle itself rather than taken from the candidate, so rounding
            // errors do not pile up over many steps.
            refresh(bestAxis);
        }
        d = best;
    }
    // Reached from every way out of the loop, also when the starting angles were within the
    // tolerance at once.
    polishEulerAngles(m, angles, order, length);
}

Matrix4 Matrix4::fromQuaternion(const Quaternion& q) {
    Matrix4 out;
    const double norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Dividing by the squared length makes normalizing needless: (0, 0, 1, 1) has norm 2 and s =
    // 1, which gives m[0][1] = 1 and m[1][0] = -1, a quarter turn from +x to +y. A zero quaternion
    // gets s = 0, and the 3x3 part becomes the identity.
    const double s = norm > 0.0 ? 2.0 / norm : 0.0;
    const double xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const double xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const double wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    out.m[0][0] = 1.0 - (yy + zz);
    out.m[0][1] = xy + wz;
    out.m[0][2] = xz - wy;
    out.m[1][0] = xy - wz;
    out.m[1][1] = 1.0 - (xx + zz);
    out.m[1][2] = yz + wx;
    out.m[2][0] = xz + wy;
    out.m[2][1] = yz - wx;
    out.m[2][2] = 1.0 - (xx + yy);
    return out;
}
