#pragma once

#include "foundation/Vector3.h"

// A plain snapshot of a camera: where it stands (the placement part) and, when asked, how it projects. Poses and
// saved views keep placements only, so assigning one snapshot to another leaves the destination's projection
// part alone; a copy made by construction is whole.
struct CameraState {
    CameraState() = default;
    CameraState(const CameraState&) = default;

    CameraState& operator=(const CameraState& other) {
        eye = other.eye;
        target = other.target;
        distance = other.distance;
        tumbleLeftRight = other.tumbleLeftRight;
        tumbleUpDown = other.tumbleUpDown;
        roll = other.roll;
        depthOfField = other.depthOfField;
        focusDistance = other.focusDistance;
        focusBlur = other.focusBlur;
        return *this;
    }

    // Projection part: meaningful only once a camera has filled it.
    int mode = 0;
    int projection = 0;
    char lensType[8] = {};
    double aperture = 0.0;
    double orthoWidth = 0.0;
    // Placement part.
    Vector3 eye{0.0, 0.0, 100.0};
    Vector3 target;
    double distance = 100.0;
    double tumbleLeftRight = 0.0;
    double tumbleUpDown = 0.0;
    double roll = 0.0;
    // Carried by both parts.
    bool depthOfField = false;
    double focusDistance = 0.0;
    double focusBlur = 0.0;
};
