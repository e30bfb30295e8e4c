// Questions about an object's place in the node tree and its extent in different frames.
#include "geometry/ViewFrustum.h"
#include "geometry/PackedObjDB.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

namespace {

// Answers where an object sits in the node tree and how large it is in a chosen frame. Boxes
// change frame by transforming their eight corners and boxing the result, so a rotated box can
// come out larger than the geometry inside it. The hierarchy queries join the boxes of visible
// objects, and groundedBounds and centerPivot build on the bounds queries.
Bounds3 boxOfCorners(const Bounds3& box, const Matrix4& matrix) {
    Vector3 corners[8];
    box.corners(corners);
    Bounds3 out;
    for (const Vector3& corner : corners) out.extendByPoint(matrix.transformPoint(corner));
    return out;
}

// Returns null for a null node as well as for one of another kind, so callers can pass parent()
// unchecked.
Object* asObject(DAGNode* node) {
    return node && node->kindCode() == kMemberObject ? static_cast<Object*>(node) : nullptr;
}

} // namespace

// Either an object moves as a whole or its fragments do. A fragment is a unit only if its parent
// animates fragments, and an object that has fragments and animates them is not one itself.
bool Object::isAnimationUnit() {
    if (hasObjectFlag(kObjectIsFragment)) {
        Object* parentObj = asObject(parent());
        return parentObj && parentObj->hasObjectFlag(kObjectAnimateFragments);
    }
    if (!hasObjectFlag(kObjectAnimateFragments)) return true;
    return !hasObjectFlag(kObjectHasFragments);
}

bool Object::isTopAnimationUnit() {
    if (isTextBlockNullObject(this)) return false;
    if (!isAnimationUnit()) return false;
    // levels is the number of steps up to the node that must lie directly under the root. A plain
    // object takes 1, so object, group, root passes.
    int levels = 1;
    Object* base = hasObjectFlag(kObjectIsFragment) ? asObject(parent()) : this;
    // Only fragments get past this test, since isAnimationUnit has already turned away an object
    // with both flags. A fragment takes 2 steps, or 3 when its parent object sits in a text block.
    if (base && base->hasObjectFlag(kObjectHasFragments) && base->hasObjectFlag(kObjectAnimateFragments)) {
        DAGNode* grand = parent() ? parent()->parent() : nullptr;
        levels = isTextBlockNullObject(asObject(grand)) ? 3 : 2;
    }
    // A plain object inside a text block takes 2 steps, one of them for the block.
    if (isTextBlockNullObject(asObject(parent()))) ++levels;
    DAGNode* node = this;
    for (int i = 0; i < levels; ++i) {
        node = node->parent();
        if (node == nullptr) return false;
    }
    return node->parent() == static_cast<DAGNode*>(scene()->root());
}

// Moves the eight frustum corners into object space, which spares transforming every vertex of the
// mesh. The planes must be computed again from the moved corners before the test.
bool Object::intersectsFrustum(const ViewFrustum& frustum, bool local) {
    Matrix4 m;
    if (!local) Matrix4::inverse(m, worldMatrix());
    ViewFrustum moved;
    for (int i = 0; i < 8; ++i) moved.corner(i) = m.transformPoint(frustum.corner(i));
    moved.computePlanes();
    return moved.intersectsMesh(evaluateGeometry(kVariantPreview, nullptr));
}

Bounds3 Object::boundsInParent(int variant) {
    return boxOfCorners(localBounds(effectiveVariant(variant)), transform().matrix());
}

Bounds3 Object::worldLocalBounds(int variant) {
    Bounds3 local = localBounds(effectiveVariant(variant));
    Matrix4 world = worldMatrix();
    if (isNullObject(this)) {
        Vector3 pivot = transform().pivot();
        // Row 3 of the matrix holds the translation, so this shifts a null object's box by its
        // pivot.
        world.m[3][0] += pivot.x, world.m[3][1] += pivot.y, world.m[3][2] += pivot.z;
    }
    return boxOfCorners(local, world);
}

Bounds3 Object::worldGeometryBounds(int variant) {
    return boxOfCorners(geometryBounds(effectiveVariant(variant)), worldMatrix());
}

// Measures the visible hierarchy with this object's own transform swapped for a neutral one or for
// the given matrix. An invisible object returns the box as constructed, before the swap.
Bounds3 Object::hierarchyBounds(int variant, bool topOnly, const Matrix4* matrix) {
    Bounds3 box;
    if (!isVisible(true)) return box;
    Transform saved = transform();
    transform() = Transform("trs", "xyz");
    if (matrix) transform().setMatrix(*matrix);
    for (int i = 0; i < childCount(false); ++i) {
        Object* child = asObject(childAt(i));
        if (child == nullptr || !child->isVisible(true)) continue;
        // A null object adds no box of its own, but its children are still visited below.
        if (!isNullObject(child)) box.extendByBounds(child->worldGeometryBounds(variant));
        if (!topOnly && child->childCount(false) > 0)
            box.extendByBounds(child->hierarchyBounds(variant, false, nullptr));
    }
    if (!isNullObject(this)) box.extendByBounds(worldGeometryBounds(variant));
    // The saved transform must be put back on every path after the swap, or the object would stay
    // where the measurement placed it.
    transform() = saved;
    return box;
}

// Makes the same walk as hierarchyBounds but leaves the transforms alone. With topOnly it stops at
// the direct children.
Bounds3 Object::worldHierarchyBounds(int variant, bool topOnly) {
    Bounds3 box;
    if (!isVisible(true)) return box;
    DynArray<Object*> visible;
    for (int i = 0; i < childCount(false); ++i) {
        Object* child = asObject(childAt(i));
        if (child && child->isVisible(true)) visible.append(child);
    }
    for (int i = 0; i < visible.count(); ++i) {
        Object* child = visible[i];
        if (!isNullObject(child)) box.extendByBounds(child->worldGeometryBounds(variant));
        if (!topOnly && child->childCount(false) > 0) box.extendByBounds(child->worldHierarchyBounds(variant, false));
    }
    if (!isNullObject(this)) box.extendByBounds(worldGeometryBounds(variant));
    return box;
}

Bounds3 Object::groundedBounds(Vector3* centre, bool) {
    // A null object without children gets a box of zero size at its pivot plus translation, and
    // centre is not written.
    if (childCount(false) == 0 && isNullObject(this)) {
        Vector3 p = transform().pivot() + transform().translate();
        return Bounds3{p.x, p.x, p.y, p.y, p.z, p.z};
    }
    Bounds3 b = hierarchyBounds(0, false, nullptr);
    double w = b.xmax - b.xmin, h = b.ymax - b.ymin, d = b.zmax - b.zmin;
    if (centre) *centre = Vector3(0, h / 2, 0);
    // Keeps the size but centres the box on x and z and rests it on y = 0. Extents x 10 to 14 and
    // y 3 to 9 become -2 to 2 and 0 to 6, with the centre at (0, 3, 0).
    return Bounds3{-w / 2, w / 2, 0, h, -d / 2, d / 2};
}

void Object::collectDescendantRefs(DynArray<NameRef>& out, bool childrenFirst) {
    DynArray<DAGNode*> nodes;
    collectDescendants(nodes, !childrenFirst);
    for (int i = 0; i < nodes.count(); ++i) out.append(nodes[i]->nameRef());
}

// Moves the pivot to the middle of the given members, or of the object's own descendants when
// members is null. Only given members are also parented to this object, after everything has been
// measured.
Vector3 Object::centerPivot(DynArray<DAGNode*>* members) {
    DynArray<DAGNode*> descendants;
    DynArray<DAGNode*>* list = members;
    if (list == nullptr) {
        collectDescendants(descendants, true);
        list = &descendants;
    }
    Bounds3 box;
    // With nothing in the list the object's own box decides.
    if (list->count() == 0) {
        box = worldLocalBounds(0);
    } else {
        for (int i = 0; i < list->count(); ++i) {
            DAGNode* node = (*list)[i];
            if (Object* object = asObject(node))
                box.extendByBounds(object->worldLocalBounds(0));
            else
                box.extendByBounds(node->worldBounds());
        }
    }
    // The box is in world space while the pivot is set in object space, hence the inverse.
    Matrix4 inverse;
    Matrix4::inverse(inverse, worldMatrix());
    Vector3 out = inverse.transformPoint(box.center());
    transform().setPivot(out);
    if (members) {
        for (int i = 0; i < members->count(); ++i) (*members)[i]->setParentByName(name());
    }
    return out;
}
