// VellObjectManager: transforms typed for the current object, applied to it or to the whole selection.
#include "animation/VellTrackManager.h"
#include "app/ObjectSceneEdits.h"
#include "app/VellObjectManager.h"
#include "document/UndoSteps.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <cmath>

namespace {

constexpr double kTransformTolerance = 0.001;

double axis(const Vector3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

void setAxis(Vector3& v, int i, double value) {
    (i == 0 ? v.x : i == 1 ? v.y : v.z) = value;
}

// Per axis, whether the wanted value differs from the present one by more than the tolerance.
bool differingAxes(const Vector3& wanted, const Vector3& present, bool out[3]) {
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        out[i] = std::fabs(axis(wanted, i) - axis(present, i)) > kTransformTolerance;
        any = any || out[i];
    }
    return any;
}

// The flagged axes from the source, the others kept.
Vector3 mixedAxes(const Vector3& source, const Vector3& present, const bool flags[3]) {
    Vector3 out = present;
    for (int i = 0; i < 3; ++i)
        if (flags[i]) setAxis(out, i, axis(source, i));
    return out;
}

bool anyFlag(const bool flags[3]) {
    return flags[0] || flags[1] || flags[2];
}

bool isReset(Object* object) {
    const Transform& t = object->transform();
    const Vector3 zero(0, 0, 0), one(1, 1, 1);
    bool differ[3];
    return !differingAxes(t.translate(), zero, differ) && !differingAxes(t.rotate(), zero, differ) &&
           !differingAxes(t.scale(), one, differ);
}

} // namespace

void copyTransformComponents(Object* object, const Transform& source, const bool translateAxes[3],
                             const bool rotateAxes[3], const bool scaleAxes[3]) {
    if (object == nullptr) return;
    if (anyFlag(translateAxes))
        moveWorldPivotTo(object, mixedAxes(source.translate(), worldPivot(object), translateAxes));
    Transform& placement = object->transform();
    if (anyFlag(rotateAxes)) placement.setRotate(mixedAxes(source.rotate(), placement.rotate(), rotateAxes));
    if (anyFlag(scaleAxes)) placement.setScale(mixedAxes(source.scale(), placement.scale(), scaleAxes));
    object->pushSettings();
}

void VellObjectManager::applyTransformToObjects(const Transform& transform, Object* object) {
    Object* target = object != nullptr ? object : currentObject_;
    SceneX* current = scene();
    if (target == nullptr || current == nullptr) return;
    bool translate[3], rotate[3], scale[3];
    const bool moved = differingAxes(transform.translate(), worldPivot(target), translate);
    const bool turned = differingAxes(transform.rotate(), target->transform().rotate(), rotate);
    const bool scaled = differingAxes(transform.scale(), target->transform().scale(), scale);
    if (!moved && !turned && !scaled) return;
    DynArray<SceneMember*> recorded;
    if (object != nullptr) {
        if (VellTrackManager* tracks = trackManager()) tracks->collectTracks(recorded, false);
        recorded.append(object);
    } else {
        collectTracksAndSelection(current, recorded);
    }
    recordMembersUndo(recorded, false);
    if (object != nullptr) {
        copyTransformComponents(object, transform, translate, rotate, scale);
        return;
    }
    SelectionCursor walk;
    while (Object* selected = nextSelectedObject(walk))
        copyTransformComponents(selected, transform, translate, rotate, scale);
}

void VellObjectManager::resetSelectedTransforms() {
    SceneX* current = scene();
    if (currentObject_ == nullptr || current == nullptr) return;
    DynArray<Object*> changing;
    SelectionCursor walk;
    while (Object* object = nextSelectedObject(walk))
        if (!isReset(object)) changing.append(object);
    if (changing.isEmpty()) return;
    DynArray<SceneMember*> recorded;
    collectTracksAndSelection(current, recorded);
    recordMembersUndo(recorded, false);
    for (Object* object : changing) {
        Transform& placement = object->transform();
        placement.setTranslate(Vector3(0, 0, 0));
        placement.setRotate(Vector3(0, 0, 0));
        placement.setScale(Vector3(1, 1, 1));
        object->pushSettings();
    }
}
