// ViewManipulator: what the object tools do per pixel and per key step. Every drag starts again from the
// placements recorded at the press, so its result depends only on the press point and the current point.
#include <cmath>

#include "foundation/Bounds3.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "shading/Camera.h"
#include "views/ViewManipulator.h"

namespace {

// Radians per normalised unit of a turn, and the exponent per normalised unit of a scale.
constexpr double kTurnRate = 0.015;
// The rate goes through exp, so a drag value of 100 gives a factor of about 2.72 and -100 its
// reciprocal, about 0.37; the factor stays positive.
constexpr double kScaleRate = 0.01;
// Objects nearer than this move in depth as if they stood this far in front of the camera.
constexpr double kLeastDollyDepth = 50.0;

Matrix4 parentWorldOf(DAGNode* node) {
    DAGNode* parent = node ? node->parent() : nullptr;
    return parent ? parent->worldMatrix() : Matrix4();
}

Matrix4 translation(const Vector3& t) {
    Matrix4 m;
    m.makeTranslation(t);
    return m;
}

Matrix4 rotationBy(const Vector3& rotationVector) {
    Matrix4 m;
    m.makeRotationVector(rotationVector);
    return m;
}

// The turn about the pivot, the second rotation vector's turn first.
Matrix4 turnAbout(const Vector3& pivot, const Vector3& first, const Vector3& second) {
    // With row vectors the leftmost factor acts first: the pivot goes to the origin, both turns
    // happen there, and the pivot goes back.
    return translation(-pivot) * rotationBy(second) * rotationBy(first) * translation(pivot);
}

} // namespace

// The local matrix is world times the inverse of the parent's world, with the parent read at the
// call. A parent moved later in the same pass would carry the node away from the place set here.
void ViewManipulator::setWorldMatrix(DAGNode* node, const Matrix4& world) {
    Matrix4 parentInverse;
    Matrix4::inverse(parentInverse, parentWorldOf(node));
    node->transform().setMatrix(world * parentInverse);
}

// Besides returning the mean of the world pivots, this records each node's world matrix in list
// order as the start of the gesture. Pivots (0, 0, 0) and (4, 2, 0) give (2, 1, 0). A call during
// a drag would move that start.
Vector3 ViewManipulator::selectionPivot() {
    startWorld_.clear();
    Vector3 sum(0.0, 0.0, 0.0);
    for (DAGNode* node : workingList_) {
        startWorld_.append(node->worldMatrix());
        sum += node->worldPivot();
    }
    return workingList_.isEmpty() ? Vector3(0.0, 0.0, 0.0) : sum / workingList_.count();
}

// Works out how far a value of 1 in x and in y moves the nodes. The arrays are emptied before the
// early return, so without a camera or nodes moveObjects finds no start and moves nothing.
void ViewManipulator::beginObjectMove(bool depth) {
    Camera* cam = viewCamera();
    axisA_.clear();
    axisB_.clear();
    startTranslates_.clear();
    if (!cam || workingList_.isEmpty()) return;
    const Matrix4 c = cam->worldMatrix();
    Matrix4 cInverse;
    Matrix4::inverse(cInverse, c);
    const Vector3 eye = c.translation();
    const Vector3 viewDirection = -Vector3::normalized(c.row(2));
    Bounds3 box;
    for (DAGNode* node : workingList_) {
        const int children = node->childCount(false);
        if (children == 0) box.extendByBounds(node->worldBounds());
        for (int i = 0; i < children; ++i) box.extendByBounds(node->childAt(i)->worldBounds());
        startTranslates_.append(node->transform().translate());
    }
    DAGNode* first = workingList_[0];
    Matrix4 axes;
    // The rows of axes are the directions of movement. A rotation's transpose is its inverse, so
    // for a parent that only turns and moves, parent-to-camera transposed holds the camera's axes
    // in the parent's space, where translations are written.
    if (localNow())
        axes = first->transform().matrix();
    else
        Matrix4::transposed(axes, depth ? cInverse : parentWorldOf(first) * cInverse);
    const double along = (box.center() - eye).dot(viewDirection);
    Vector3 a, b;
    if (depth) {
        // A centre 10 units ahead gives a reach of 50, and one 200 units behind gives 200.
        const double reach = std::fmax(std::fabs(along), kLeastDollyDepth);
        a = Vector3(0.0, 0.0, 0.0);
        b = Vector3::normalized(-axes.row(2)) * (cam->aperture() * reach * 0.5 / cam->lens());
    } else {
        // Half the view's width at the depth of the box: aperture 36, lens 50 and depth 100 give
        // 36, and an aspect of 1.5 then makes the vertical half 24.
        const double span = cam->projection() == Camera::kOrthographic ? cam->orthoWidth() * 0.5
                                                                       : cam->aperture() * (along * 0.5) / cam->lens();
        a = Vector3::normalized(axes.row(0)) * span;
        b = Vector3::normalized(axes.row(1)) * (span / cam->aspect());
    }
    for (int i = 0; i < workingList_.count(); ++i) {
        axisA_.append(a);
        axisB_.append(b);
    }
}

// The offset is added to the translation recorded at the press, not to the present one. Key steps
// are distances along unit axes, while drags also use the lengths stored in the axes.
void ViewManipulator::moveObjects(double x, double y, bool fromKey) {
    for (int i = 0; i < workingList_.count() && i < startTranslates_.count(); ++i) {
        const Vector3 d = fromKey ? Vector3::normalized(axisA_[i]) * x + Vector3::normalized(axisB_[i]) * y
                                  : axisA_[i] * u(2.0, x) + axisB_[i] * v(2.0, y);
        workingList_[i]->transform().setTranslate(startTranslates_[i] + d);
    }
}

void ViewManipulator::beginObjectScale() {
    scaleAxes_ = shiftDown_ && swapDown_ ? kScaleUniform : (swapDown_ ? kScaleZ : kScaleXY);
    // Without tracks a group is scaled in depth only.
    if (!workingList_.isEmpty() && dynamic_cast<Group*>(workingList_[0]) && !trackManager()) scaleAxes_ = kScaleZ;
    pivot_ = selectionPivot();
}

void ViewManipulator::scaleObjects(double x, double y, bool fromKey) {
    double sx = 1.0, sy = 1.0, sz = 1.0;
    if (fromKey) {
        if (scaleAxes_ == kScaleZ) {
            sz = 1.0 + y;
        } else {
            sx = 1.0 + x;
            sy = 1.0 + y;
        }
    } else if (scaleAxes_ == kScaleXY) {
        sx = std::exp(kScaleRate * u(200.0, x));
        sy = std::exp(kScaleRate * v(200.0, y));
    } else if (scaleAxes_ == kScaleZ) {
        sz = std::exp(kScaleRate * v(200.0, y));
    } else {
        sx = sy = sz = std::exp(kScaleRate * u(200.0, x));
    }
    Matrix4 scale;
    scale.makeScale(sx, sy, sz);
    for (int i = 0; i < workingList_.count() && i < startWorld_.count(); ++i) {
        // The object's turn is undone, the scale applied and the turn put back, so the stretch
        // follows the object's own axes. Negated angles in the opposite order invert the xyz turn.
        // An object turned 90 degrees about z and scaled in x grows along the world's y.
        const Vector3 r = Transform::fromMatrix(startWorld_[i], pivot_, "trs", "xyz").rotate();
        Matrix4 unturn, turn;
        unturn.makeEulerRotation(-r.x, -r.y, -r.z, "zyx");
        turn.makeEulerRotation(r.x, r.y, r.z, "xyz");
        const Matrix4 d = translation(-pivot_) * unturn * scale * turn * translation(pivot_);
        setWorldMatrix(workingList_[i], startWorld_[i] * d);
    }
}

void ViewManipulator::beginObjectTumble() {
    axisA_.clear();
    axisB_.clear();
    pivot_ = selectionPivot();
    // Outside local mode the axes stay empty, and tumbleObjects falls back on the camera's first
    // axis and the world's y.
    if (!localNow()) return;
    const bool single = workingList_.count() == 1;
    for (DAGNode* node : workingList_) {
        const Matrix4& local = node->transform().matrix();
        axisA_.append(single ? local.row(0) : Vector3::normalized(local.row(0)));
        axisB_.append(single ? local.row(1) : Vector3::normalized(local.row(1)));
    }
}

void ViewManipulator::turnObjectsBy(const Matrix4& turn) {
    for (int i = 0; i < workingList_.count() && i < startWorld_.count(); ++i)
        setWorldMatrix(workingList_[i], startWorld_[i] * turn);
}

void ViewManipulator::tumbleObjects(double x, double y, bool fromKey) {
    const bool local = localNow() && !axisA_.isEmpty();
    const Vector3 first = local ? axisA_[0] : cameraAxes_[0];
    const Vector3 second = local ? axisB_[0] : Vector3(0.0, 1.0, 0.0);
    Vector3 r1, r2;
    if (fromKey) {
        r1 = Vector3::normalized(first) * -y;
        r2 = Vector3::normalized(second) * x;
    } else {
        // Along a unit axis a value of 100 turns by 1.5 radians; a key step is taken as radians
        // directly.
        r1 = first * (-v(200.0, y) * kTurnRate);
        r2 = second * (u(200.0, x) * kTurnRate);
    }
    // The turn by r2 acts before the tilt by r1, so outside local mode the tilt axis stays level
    // with the camera however far the objects have turned sideways.
    turnObjectsBy(turnAbout(pivot_, r1, r2));
}

void ViewManipulator::beginObjectRoll() {
    axisA_.clear();
    pivot_ = selectionPivot();
    if (localNow() && !workingList_.isEmpty()) axisA_.append(workingList_[0]->worldMatrix().row(2));
}

void ViewManipulator::rollObjects(double x, double, bool fromKey) {
    const Vector3 axis = localNow() && !axisA_.isEmpty() ? axisA_[0] : cameraAxes_[2];
    const Vector3 r = fromKey ? Vector3::normalized(axis) * -x : axis * (-u(200.0, x) * kTurnRate);
    turnObjectsBy(turnAbout(pivot_, r, Vector3(0.0, 0.0, 0.0)));
}
