#pragma once

#include "foundation/Matrix4.h"

class Camera;

// A host layer or camera transform in the scene's conventions. The host measures from the composition's
// top-left corner with y down and z away from the viewer; the scene from its centre with y up and z towards
// the viewer. The final x is multiplied by horizontalScale (the host's pixel aspect ratio).
Matrix4 convertHostMatrix(const Matrix4& host, int compWidth, int compHeight, double horizontalScale);
// The camera placed by the converted matrix: TRANSFORM mode, perspective, no under-scan.
void applyHostCameraMatrix(Camera& camera, int compWidth, int compHeight, const Matrix4& host, double horizontalScale);
