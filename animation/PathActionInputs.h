#pragma once

#include "foundation/Transform.h"
#include "foundation/Vector3.h"

class SceneX;

// What a transition keeps per element for its path action: the rotation held when the end blend began, the end
// rotation it blends to, the follow rotation at the end of the blend-in, and whether the end blend began.
struct PathActionBlendState {
    Vector3 heldRotation;
    Vector3 endRotation;
    Vector3 followStartRotation;
    bool blendStarted = false;
};

// One element at one moment, as a pose or a transition hands it to a path action. Without blend state the action
// runs in pose mode. The transforms are the caller's; `out` receives the result.
struct PathActionInputs {
    Transform* out = nullptr;
    SceneX* scene = nullptr;
    // The element's eased progress between the two poses (the current evaluator only) and the action's progress
    // in its window (for the title rolls and crawls of a pose: the elapsed seconds).
    double motionProgress = 0.0;
    double actionProgress = 0.0;
    int elementIndex = 0;
    bool applyCenter = true;
    bool centerRelative = true;
    const Transform* ref = nullptr;
    const Transform* base = nullptr;
    const Transform* fromPose = nullptr;
    const Transform* toPose = nullptr;
    // The element's path frame and the path's tangent and up vectors (transitions only).
    const Transform* pathFrame = nullptr;
    Vector3 pathDirection;
    Vector3 pathUp;
    PathActionBlendState* state = nullptr;
    // Set to 1 when a pose should combine the result by matrix (the current evaluator only).
    int* combineByMatrix = nullptr;
    // Set when the action faces the camera but the scene has none; the element then keeps its rotation.
    bool missingCamera = false;
};

// Adds or takes whole turns until the angle lies in [0, 360).
double wrapDegrees(double angle);
