// Transform: the placement of a thing in its parent's space.
#include "foundation/Transform.h"

#include <cmath>
#include <cstring>

namespace {

Matrix4 translation(const Vector3& v) {
    Matrix4 t;
    t.makeTranslation(v);
    return t;
}

// One letter of the transform order as a matrix acting about the current pivot c.
Matrix4 orderStep(char letter, const Vector3& c, const Vector3& translate, const Vector3& rotate, const Vector3& scale,
                  const char* rotationOrder) {
    Matrix4 inner;
    switch (letter) {
    case 'r':
    case 'R':
        inner.makeEulerRotation(rotate.x, rotate.y, rotate.z, rotationOrder);
        // Row vectors are used, so the leftmost factor acts first. The pivot goes to the origin
        // and back: with c = (2, 0, 0) and scale 3, an x of 3 becomes 1, then 3, then 5.
        return translation(-c) * inner * translation(c);
    case 's':
    case 'S': inner.makeScale(scale.x, scale.y, scale.z); return translation(-c) * inner * translation(c);
    case 't':
    case 'T': return translation(translate);
    default: return inner; // a letter outside the order alphabet contributes nothing
    }
}

// fmod keeps the sign of its argument, so -370 gives -10, which is lifted to 350.
double wrapInto360(double angle) {
    double wrapped = std::fmod(angle, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    return wrapped;
}

} // namespace

Transform::Transform(const char* transformOrder, const char* rotationOrder) {
    copyOrder(transformOrder_, transformOrder);
    copyOrder(rotationOrder_, rotationOrder);
}

// The field is cleared before order is read, so order must not point into it, as this object's own
// transformOrder() would.
void Transform::copyOrder(char (&field)[4], const char* order) {
    // Up to three letters, the rest zero; written out by hand, since every transform made passes here twice.
    field[0] = field[1] = field[2] = field[3] = '\0';
    if (order == nullptr) return;
    for (int i = 0; i < 3 && order[i] != '\0'; ++i) field[i] = order[i];
}

Transform Transform::fromMatrix(const Matrix4& matrix, const Vector3& pivot, const char* transformOrder,
                                const char* rotationOrder) {
    Transform t(transformOrder, rotationOrder);
    t.pivot_ = pivot;
    t.translate_ = matrix.translation() - pivot;
    rotationAndScaleOf(matrix, t.rotationOrder_, t.rotate_, t.scale_);
    t.matrixDirty_ = true;
    return t;
}

// Each row is taken as a scaled axis: (0, 2, 0) gives factor 2 and axis (0, 1, 0). Lengths are
// never negative, so a mirroring does not show in the factors.
void Transform::rotationAndScaleOf(const Matrix4& matrix, const char* rotationOrder, Vector3& rotate, Vector3& scale) {
    Matrix4 axes;
    for (int i = 0; i < 3; ++i) {
        Vector3 axis;
        double length = 0.0;
        Vector3::normalize(axis, matrix.row(i), &length);
        if (length == 0.0) {
            // A collapsed row has no direction; its unit axis with factor 1 takes its place.
            axis = {i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
            length = 1.0;
        }
        scale[i] = length;
        axes.setRow(i, axis);
    }
    axes.eulerAngles(rotate.x, rotate.y, rotate.z, rotationOrder);
}

// Both flags go along, as they say whether the values or the matrix are current.
void Transform::copyFrom(const Transform& source) {
    pivot_ = source.pivot_;
    translate_ = source.translate_;
    rotate_ = source.rotate_;
    scale_ = source.scale_;
    decompositionPending_ = source.decompositionPending_;
    matrix_ = source.matrix_;
    matrixDirty_ = source.matrixDirty_;
    std::memcpy(transformOrder_, source.transformOrder_, sizeof transformOrder_);
    std::memcpy(rotationOrder_, source.rotationOrder_, sizeof rotationOrder_);
}

void Transform::reset() {
    pivot_ = translate_ = rotate_ = Vector3();
    scale_ = {1.0, 1.0, 1.0};
    // Drops a matrix not yet taken apart, which the next read would otherwise decompose over these
    // values.
    decompositionPending_ = false;
    matrixDirty_ = true;
    notePlacementChange();
}

const Vector3& Transform::pivot() const {
    leaveMatrixSet();
    return pivot_;
}

const Vector3& Transform::translate() const {
    leaveMatrixSet();
    return translate_;
}

const Vector3& Transform::rotate() const {
    leaveMatrixSet();
    return rotate_;
}

const Vector3& Transform::scale() const {
    leaveMatrixSet();
    return scale_;
}

void Transform::setPivot(const Vector3& v) {
    // The other values are taken from a pending matrix under the old pivot, before matrixDirty_
    // gives that matrix up.
    leaveMatrixSet();
    pivot_ = v;
    matrixDirty_ = true;
    notePlacementChange();
}

void Transform::setTranslate(const Vector3& v) {
    leaveMatrixSet();
    translate_ = v;
    matrixDirty_ = true;
    notePlacementChange();
}

void Transform::setRotate(const Vector3& v) {
    leaveMatrixSet();
    rotate_ = v;
    matrixDirty_ = true;
    notePlacementChange();
}

void Transform::setScale(const Vector3& v) {
    leaveMatrixSet();
    scale_ = v;
    matrixDirty_ = true;
    notePlacementChange();
}

void Transform::setPlacement(const Vector3& translate, const Vector3& rotate, const Vector3& scale) {
    // Needed although all three values are replaced: a flag left pending would make the next read
    // decompose the old matrix over them.
    leaveMatrixSet();
    translate_ = translate;
    rotate_ = rotate;
    scale_ = scale;
    matrixDirty_ = true;
    notePlacementChange();
}

void Transform::setTransformOrder(const char* order) {
    // The values are taken from the matrix under the old order before the new one changes its meaning.
    leaveMatrixSet();
    copyOrder(transformOrder_, order);
    matrixDirty_ = true;
    notePlacementChange();
}

void Transform::setRotationOrder(const char* order) {
    leaveMatrixSet();
    copyOrder(rotationOrder_, order);
    matrixDirty_ = true;
    notePlacementChange();
}

// matrixDirty_ and decompositionPending_ are never both set: a matrix is either rebuilt from
// current values or is itself their source.
const Matrix4& Transform::matrix() const {
    if (matrixDirty_) buildMatrix();
    return matrix_;
}

// While matrixDirty_ is set, matrix_ is out of date and comparing with it proves nothing, so that
// case counts as a change.
void Transform::setMatrix(const Matrix4& m) {
    // Nodes that place themselves from their own parameters set the same matrix at every read: that is no move.
    if (matrixDirty_ || !(matrix_ == m)) notePlacementChange();
    matrix_ = m;
    matrixDirty_ = false;
    decompositionPending_ = true;
}

void Transform::buildMatrix() const {
    Matrix4 product;
    // The order is read from its last letter, so "trs" gives S * R * T. The pivot is carried
    // through the steps so far: in "rst" the translation comes first, and scaling then acts about
    // the moved pivot.
    Vector3 center = pivot_;
    for (int i = 0; i < 3; ++i) {
        const Matrix4 step = orderStep(transformOrder_[2 - i], center, translate_, rotate_, scale_, rotationOrder_);
        product = i == 0 ? step : product * step;
        center = product.transformPoint(pivot_);
    }
    matrix_ = product;
    matrixDirty_ = false;
}

// Reads matrix_ as it stands, so the matrix must be current, as it is whenever leaveMatrixSet
// calls. The given matrix is kept, and matrix() returns it unchanged until a setter or reset marks
// it dirty.
void Transform::decompose() const {
    Vector3 axes[3];
    for (int i = 0; i < 3; ++i) Vector3::normalize(axes[i], matrix_.row(i), &scale_[i]);

    // Rebuild the two axes with the smallest factors from the others, so the result is orthonormal and
    // right-handed while the dominant axis keeps its direction.
    const auto rebuild = [&axes](int q) { axes[q] = Vector3::normalized(axes[(q + 1) % 3].cross(axes[(q + 2) % 3])); };
    // With factors (3, 1, 2), axis 1 is rebuilt from axes 2 and 0, then axis 2 from axes 0 and 1,
    // and axis 0 is untouched. Among equal factors the lowest index counts as smallest.
    int smallest = 0;
    for (int i = 1; i < 3; ++i) {
        if (scale_[i] < scale_[smallest]) smallest = i;
    }
    rebuild(smallest);
    const int first = (smallest + 1) % 3;
    const int second = (smallest + 2) % 3;
    rebuild(scale_[second] < scale_[first] ? second : first);

    Matrix4 rotation;
    rotation.makeFromAxes({}, axes[0], axes[1], axes[2]);
    rotation.matchEulerAngles(rotate_.x, rotate_.y, rotate_.z, rotationOrder_, 0.000001);
    // Comes last, because it rebuilds the other steps from the rotate_ and scale_ just found.
    translate_ = recoverTranslation();
    decompositionPending_ = false;
}

Vector3 Transform::recoverTranslation() const {
    // M = P * T(translate) * A, where P holds the steps applied before the translation and A those after.
    Matrix4 before, after;
    Matrix4* building = &before;
    bool first = true;
    Vector3 center = pivot_;
    for (int i = 0; i < 3; ++i) {
        const char letter = transformOrder_[2 - i];
        if (letter == 't' || letter == 'T') {
            building = &after;
            first = true;
            center = pivot_;
            continue;
        }
        const Matrix4 step = orderStep(letter, center, Vector3(), rotate_, scale_, rotationOrder_);
        *building = first ? step : *building * step;
        first = false;
        center = building->transformPoint(pivot_);
    }
    // For "trs" both other steps lie in before. With pivot (1, 0, 0), scale 2 and no rotation,
    // before maps x to 2x - 1, and a matrix mapping x to 2x + 4 then yields a translation of 5.
    Matrix4 beforeInverse, afterInverse;
    Matrix4::inverse(beforeInverse, before);
    Matrix4::inverse(afterInverse, after);
    return (beforeInverse * matrix_ * afterInverse).translation();
}

void Transform::rotationMatrix(Matrix4& out) const {
    leaveMatrixSet();
    out.makeEulerRotation(rotate_.x, rotate_.y, rotate_.z, rotationOrder_);
}

bool Transform::nearlyEquals(const Transform& other, bool comparePivot, double tolerance) const {
    leaveMatrixSet();
    other.leaveMatrixSet();
    const auto close = [tolerance](const Vector3& a, const Vector3& b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
               std::fabs(a.z - b.z) <= tolerance;
    };
    if (comparePivot && !close(pivot_, other.pivot_)) return false;
    return close(translate_, other.translate_) && close(rotate_, other.rotate_) && close(scale_, other.scale_);
}

// out must be neither this transform nor other, since it is overwritten before their values are
// read. t is not clamped: outside 0 to 1 the values extrapolate.
void Transform::interpolate(Transform& out, const Transform& other, double t, bool wrapAngles) const {
    leaveMatrixSet();
    other.leaveMatrixSet();
    out = Transform("trs", "xyz");
    out.pivot_ = pivot_ + (other.pivot_ - pivot_) * t;
    out.translate_ = translate_ + (other.translate_ - translate_) * t;
    out.scale_ = scale_ + (other.scale_ - scale_) * t;

    Vector3 a = rotate_;
    Vector3 b = other.rotate_;
    if (wrapAngles) {
        for (int i = 0; i < 3; ++i) {
            a[i] = wrapInto360(a[i]);
            b[i] = wrapInto360(b[i]);
            // 350 and 10 lie 340 apart, so 10 becomes 370 and halfway is 360 instead of 180. With
            // such a gap, the angle below 180 is the smaller.
            if (std::fabs(a[i] - b[i]) > 180.0) {
                if (a[i] < 180.0) {
                    a[i] += 360.0;
                } else {
                    b[i] += 360.0;
                }
            }
        }
        // Flipped x and z with a near-equal y describe the same orientation the other way round: turning
        // x and z by 180 each avoids a swing through the far side.
        if (std::fabs(a.x - b.x) > 175.0 && std::fabs(a.y - b.y) < 175.0 && std::fabs(a.z - b.z) > 175.0) {
            a = rotate_;
            b.y = other.rotate_.y;
            b.x = other.rotate_.x + (rotate_.x < other.rotate_.x ? -180.0 : 180.0);
            b.z = other.rotate_.z + (rotate_.z < other.rotate_.z ? -180.0 : 180.0);
        }
    }
    out.rotate_ = a + (b - a) * t;
    out.matrixDirty_ = true;
    notePlacementChange();
}

// out receives a rotation and, on request, a scale, while its pivot and translation stay zero. It
// must not be this transform or the target, which are read after it is overwritten.
void Transform::aimAt(Transform& out, const Transform& target, bool usePivot, bool setScale) const {
    out = Transform("trs", "xyz");
    const Vector3 from = usePivot ? pivot() + translate() : translate();
    const Vector3 to = usePivot ? target.pivot() + target.translate() : target.translate();
    const Vector3 d = to - from;
    const double distance = d.length();
    const Vector3 r = -Vector3::normalized(d);
    // Straight up or down, r is parallel to the up vector and their cross product would vanish, so
    // the angle is set directly: a target above gives r.y = -1 and 90 about x.
    const bool vertical = std::fabs(d.x) < 0.0001 && std::fabs(d.z) < 0.0001 && std::fabs(d.y) >= 0.0001;

    Vector3 angles;
    if (vertical) {
        angles = {r.y > 0.0 ? -90.0 : 90.0, 0.0, 0.0};
    } else {
        const Vector3 up(0.0, 1.0, 0.0);
        // For a target at (0, 0, -5) seen from the origin, r is (0, 0, 1), x is (-1, 0, 0) and y
        // is (0, -1, 0): a half turn about z, which the 180 added below undoes.
        const Vector3 x = Vector3::normalized(r.cross(up));
        const Vector3 y = Vector3::normalized(r.cross(x));
        Matrix4 look;
        look.makeFromAxes({}, x, y, r);
        look.eulerAngles(angles.x, angles.y, angles.z, "xyz");
        angles.z += 180.0;
    }
    out.rotate_ = angles;
    if (setScale) out.scale_ = {distance, distance, distance};
    out.matrixDirty_ = true;
}
