// Placing nodes by their pivots.
#include "scene/DAGNode.h"

Vector3 DAGNode::worldPivot() {
    // The pivot is stored in the node's own space, so the world matrix carries it into the scene.
    return worldMatrix().transformPoint(transform().pivot());
}

void DAGNode::moveWorldPivotTo(double x, double y, double z) {
    const Vector3 delta = Vector3(x, y, z) - worldPivot();
    transform().setTranslate(transform().translate() + delta);
}
