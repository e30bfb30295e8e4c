// AnimPoseRecord: a pose's recorded values.
#include "animation/AnimPoseRecord.h"

#include "foundation/Transform.h"

// Resets out before looking at the record, so earlier contents never survive. With first true it
// reads values[0], otherwise values[1].
void poseTransform(Transform& out, const AnimPoseRecord* pose, bool first) {
    out = Transform("trs", "xyz");
    if (!pose || pose->kind != AnimPoseRecord::kTransformKind) return;
    const PoseValueSet& values = pose->values[first ? 0 : 1];
    out.setPivot(values.pivot);
    out.setTranslate(values.translate);
    out.setRotate(values.rotate);
    out.setScale(values.scale);
}
