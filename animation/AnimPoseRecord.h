#pragma once

#include "foundation/Vector3.h"

class Transform;

// One placement of a pose record's value block.
struct PoseValueSet {
    Vector3 pivot;
    Vector3 translate;
    Vector3 rotate; // degrees
    Vector3 scale{1.0, 1.0, 1.0};
};

// A pose's recorded values. Only records of the transform kind carry a placement: a value block of two sets,
// the first and the second placement of the element.
struct AnimPoseRecord {
    static constexpr int kTransformKind = 4;

    int kind = 0;
    PoseValueSet values[2];
};

// out becomes a fresh "trs"/"xyz" transform; a record of the transform kind places it with its first or second
// value set, any other record (or none) leaves it the identity.
void poseTransform(Transform& out, const AnimPoseRecord* pose, bool first);
