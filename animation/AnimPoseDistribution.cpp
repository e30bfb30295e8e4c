// The pose's distribution run on its scene: each element's layout box measured from its object, the pose centre
// kept with the action.
#include "animation/AnimPose.h"

#include "animation/AnimGroup.h"
#include "animation/PoseDistribution.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

namespace {

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

bool isEmptyBox(const Bounds3& box) {
    return !(box.xmin <= box.xmax && box.ymin <= box.ymax && box.zmin <= box.zmax);
}

Vector3 extents(const Bounds3& box) {
    if (isEmptyBox(box)) return Vector3();
    return Vector3(box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin);
}

// The box an element is laid out by: its hierarchy's extents standing on the origin (x and z centred, y from 0),
// referenced at half its height. A childless null is the single point where it stands, referenced at its foot.
void layoutBox(Object& object, DistributionElement& out) {
    if (isNullObject(&object) && object.childCount(false) == 0) {
        const Transform& t = object.transform();
        const Vector3 at = t.pivot() + t.translate();
        out.box = Bounds3();
        out.box.extendByPoint(at);
        out.reference = Vector3();
        return;
    }
    const Vector3 e = extents(object.hierarchyBounds(0, false, nullptr));
    out.box = Bounds3();
    out.box.xmin = -e.x / 2.0, out.box.xmax = e.x / 2.0;
    out.box.ymin = 0.0, out.box.ymax = e.y;
    out.box.zmin = -e.z / 2.0, out.box.zmax = e.z / 2.0;
    out.reference = Vector3(0.0, e.y / 2.0, 0.0);
}

} // namespace

void AnimPose::distribute(const DynArray<SceneMember*>& members) {
    DynArray<DistributionElement> elements;
    DynArray<DAGNode*> nodes;
    elements.reserve(members.count());
    const bool legacy = versionMajor() <= 3;
    const bool measured = settings_.distributeType != AnimPoseSettings::None;
    for (SceneMember* member : members) {
        Object* object = asObject(member);
        if (!object) continue;
        DistributionElement el;
        el.transform = &object->transform();
        el.inGroup = findGroupContaining(groups(), object, nullptr) != nullptr;
        if (measured) {
            layoutBox(*object, el);
            el.size = legacy ? extents(object->framingBounds()) : extents(el.box);
            if (!legacy) el.parentBox = object->boundsInParent(0);
        }
        elements.append(el);
        nodes.append(object);
    }
    DistributionContext context;
    context.legacy = legacy;
    context.sceneHasCamera = scene()->cameraCount() > 0;
    context.actionUsesCenter = action_.actionType != AnimPathAction::PoseNone && action_.useCommonCenter;
    context.centreOfElements = [this, &nodes]() { return centreOfElements(nodes, nullptr, nullptr); };
    setPoseCenter(distributeElements(elements, settings_, context, poseCenter_));
}
