// AnimTrack: the one placement the timeline shows for a whole track, averaged over its top-level objects.
#include "animation/AnimTrack.h"

#include "scene/Object.h"
#include "scene/ObjectP.h"

namespace {

bool isEmptyBox(const Bounds3& box) {
    return box.xmin > box.xmax || box.ymin > box.ymax || box.zmin > box.zmax;
}

// The box carried through the matrix: the box of its moved corners. An empty box stays empty, as its corners
// at 1e20 would otherwise make a box of the whole world.
void addMovedBox(Bounds3& into, const Bounds3& box, const Matrix4& matrix) {
    if (isEmptyBox(box)) return;
    Vector3 corners[8];
    box.corners(corners);
    for (const Vector3& corner : corners) into.extendByPoint(matrix.transformPoint(corner));
}

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

} // namespace

Matrix4 AnimTrack::averagePlacement(double time) {
    evaluateAt(time, false, false);
    DynArray<SceneMember*> objects;
    collectObjects(objects, time, false);

    Bounds3 box;
    Vector3 rotationSum;
    Vector3 scaleSum(1.0, 1.0, 1.0);
    int counted = 0;
    for (SceneMember* member : objects) {
        Object* object = asObject(member);
        if (!object) continue;
        object->applyWarpChange();
        if (!object->isTopAnimationUnit()) continue;
        // The children stand in the object's frame: its own matrix brings their boxes into its parent's.
        const Matrix4& own = object->transform().matrix();
        for (int i = 0; i < object->childCount(false); ++i)
            if (Object* child = asObject(static_cast<SceneMember*>(object->childAt(i))))
                addMovedBox(box, child->boundsInParent(0), own);
        const Transform placed = Transform::fromMatrix(object->worldMatrix(), Vector3(), "trs", "xyz");
        if (!isNullObject(object)) {
            const Bounds3 ownBox = object->boundsInParent(0);
            if (!isEmptyBox(ownBox)) box.extendByBounds(ownBox);
        }
        rotationSum = rotationSum + placed.rotate();
        scaleSum = scaleSum + placed.scale();
        ++counted;
    }

    Transform average("trs", "xyz");
    if (counted == 0) return average.matrix();
    average.setRotate(rotationSum * (1.0 / counted));
    // The sum began at one, so the mean scale is what lies above that start.
    average.setScale((scaleSum - Vector3(1.0, 1.0, 1.0)) * (1.0 / counted));
    average.setTranslate(box.center());
    return average.matrix();
}
