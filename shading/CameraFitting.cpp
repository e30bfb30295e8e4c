// Camera fitting: framing points, members, the scene or the selection.
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/PortVariant.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <algorithm>
#include <cmath>

// Works in two steps: aim at the centre without changing the view direction, then measure the
// points in the aimed camera's space and move along the view axis. The box supplies the centre and
// the points supply the size. A box without extent on any axis, such as a single point, leaves the
// camera untouched.
void Camera::fitToPoints(const Bounds3& box, const DynArray<Vector3>& points, double margin, bool divideByAspect) {
    if (box.xmax <= box.xmin && box.ymax <= box.ymin && box.zmax <= box.zmin) return;
    const Vector3 centre = box.center();
    // Held as a copy, because the setters below change the placement that worldMatrix() is built
    // from.
    const Matrix4 world = worldMatrix();

    switch (mode()) {
    // Moving the target carries the whole orbit along; the tumble angles and so the view direction
    // stay.
    case kOrbit: setTarget(centre); break;
    case kHandheld: {
        // The eye slides in its image plane until it looks through the centre.
        const Vector3 v = centre - world.translation();
        const Vector3 x = Vector3::normalized(world.row(0)), y = Vector3::normalized(world.row(1));
        // The part of v along the view axis is dropped, leaving the depth to the pull-back. For an
        // unrotated camera and v = (3, 4, -10) the eye moves by (3, 4, 0).
        setEye(eye() + x * x.dot(v) + y * y.dot(v));
        break;
    }
    case kLookAt:
        setTarget(centre);
        // Row 2 is the camera's z axis, pointing from the scene towards the viewer. Placing the
        // eye on it keeps the old view direction; how far out it ends up is settled by the
        // pull-back.
        setEye(centre + world.row(2));
        break;
    default: break;
    }

    // Must be read after the aiming above, since the points are measured from the new placement.
    const Matrix4 moved = worldMatrix();
    Matrix4 inverse;
    Matrix4::inverse(inverse, moved);

    Bounds3 inCamera;
    // A start value below any realistic candidate. The list must hold at least one point to
    // replace it.
    double pullBack = -1e20;
    // Depth needed per unit of half width, the inverse tangent of the half angle: 2 * 50 / 35 is
    // about 2.857.
    const double k = 2.0 * lens() / aperture();
    for (int i = 0; i < points.count(); ++i) {
        const Vector3 q = inverse.transformPoint(points[i]);
        inCamera.extendByPoint(q);
        // Brings the vertical and horizontal offsets to one measure, that of the side the aperture
        // spans: the height with scaleVertically, the width otherwise.
        const double extent = scaleVertically() ? std::max(std::fabs(q.x) / aspect(), std::fabs(q.y))
                                                : std::max(std::fabs(q.y) * aspect(), std::fabs(q.x));
        // Points in front have a negative z. One at x = 10, z = -20 needs a depth of 28.57 with k
        // = 2.857 and no margin, so the camera moves back by 8.57. A negative result moves it
        // closer.
        pullBack = std::max(pullBack, extent * (margin + 1.0) * k + q.z);
    }

    // In kTransform mode the camera does not move, and just the orthographic width below is
    // fitted.
    switch (mode()) {
    case kOrbit: distance_ += pullBack; break;
    case kHandheld:
    case kLookAt: setEye(eye() + moved.row(2) * pullBack); break;
    default: break;
    }

    // An orthographic frame does not depend on depth, so offsets measured before the pull-back
    // still hold. With offsets of 10 in x and 8 in y, an aspect of 2 and a margin of 0.1, the
    // width is 2 * 1.1 * 16 = 35.2.
    double width = 2.0 * (margin + 1.0) *
                   std::max({std::fabs(inCamera.xmax), std::fabs(inCamera.xmin), std::fabs(inCamera.ymax) * aspect(),
                             std::fabs(inCamera.ymin) * aspect()});
    if (divideByAspect) width /= aspect();
    setOrthoWidth(width);
}

void Camera::fitToMembers(DynArray<DAGNode*>& nodes, double margin, bool useLocal, bool parentBoundsKind,
                          const DynArray<Vector3>* extraPoints) {
    if (nodes.count() == 0) return;
    Bounds3 box;
    DynArray<Vector3> points;
    if (extraPoints) {
        // Extra points shift the centre that is aimed at, but do not enter the list that decides
        // the distance.
        for (int i = 0; i < extraPoints->count(); ++i) box.extendByPoint((*extraPoints)[i]);
    }
    for (int i = nodes.count() - 1; i >= 0; --i) {
        DAGNode* node = nodes[i];
        const Bounds3 nodeBox =
            parentBoundsKind ? node->parentBounds(kVariantPreview2D) : node->localBounds(kVariantPreview);
        Vector3 corners[8];
        nodeBox.corners(corners);
        const Matrix4& world = node->worldMatrix();
        for (Vector3& corner : corners) {
            // The corners are transformed one by one, since a turned box is not described by its
            // two extreme corners. With useLocal they stay in the space the box came in.
            if (!useLocal) corner = world.transformPoint(corner);
            box.extendByPoint(corner);
            points.append(corner);
        }
    }
    fitToPoints(box, points, margin, false);
}

void Camera::fitToScene(const FitOptions& fit, bool force) {
    SceneX* owner = scene();
    if (owner == nullptr) return;
    DynArray<DAGNode*> collected;
    bool anyCounts = false;
    for (int i = 0; i < owner->objectCount(); ++i) {
        Object* object = owner->objectAt(i);
        if (object == nullptr) continue;
        const bool topLevel = object->parent() == static_cast<DAGNode*>(owner->root());
        bool counts;
        if (auto* primitive = dynamic_cast<ObjectP*>(object)) {
            if (primitive->isNull()) {
                // Nulls group and carry text; a top-level one, or a text block's null, frames nothing by itself.
                if (topLevel || primitive->isTextBlockNull()) continue;
            }
            counts = true;
        } else {
            counts = !topLevel;
        }
        // Counting comes before the visibility test, so a hidden object can allow the framing
        // although it is not framed itself. Conversely, a top-level object that is no ObjectP is
        // collected without counting.
        anyCounts = anyCounts || counts;
        if (object->isVisibleInherited()) collected.append(object);
    }
    if (force || anyCounts) fitToMembers(collected, fit.margin, fit.useLocal, fit.parentBoundsKind, nullptr);
}

void Camera::fitToFirstSelected(const FitOptions& fit) {
    const double margin = fit.margin;
    const bool useLocal = fit.useLocal, parentBoundsKind = fit.parentBoundsKind;
    SceneX* owner = scene();
    if (owner == nullptr) return;
    DynArray<DAGNode*> nodes;
    if (owner->selectionCount() > 0) {
        SceneMember* first = owner->selectionAt(0);
        // isTransformable() is what justifies the cast to DAGNode. If it fails, the list stays
        // empty and fitToMembers returns without touching the camera.
        if (first && first->isTransformable()) nodes.append(static_cast<DAGNode*>(first));
    }
    fitToMembers(nodes, margin, useLocal, parentBoundsKind, nullptr);
}

void Camera::fitToSelection(double margin, bool useLocal, bool parentBoundsKind) {
    SceneX* owner = scene();
    if (owner == nullptr) return;
    DynArray<DAGNode*> nodes;
    for (int i = 0; i < owner->selectionCount(); ++i) {
        SceneMember* member = owner->selectionAt(i);
        if (member == nullptr || !member->isTransformable()) continue;
        auto* node = static_cast<DAGNode*>(member);
        const int children = node->childCount(false);
        if (children == 0) {
            nodes.append(node);
            continue;
        }
        // A parent is replaced by its direct children, one level deep. A child that is also
        // selected itself appears twice, which does no harm because repeated corners change
        // neither the box nor the maximum.
        for (int c = 0; c < children; ++c) {
            DAGNode* child = node->childAt(c);
            if (child && child->isTransformable()) nodes.append(child);
        }
    }
    fitToMembers(nodes, margin, useLocal, parentBoundsKind, nullptr);
}
