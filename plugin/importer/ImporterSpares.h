// Pieces the importer build carries that nothing in it calls: its own host-matrix conversion (half sizes by
// integer division, no horizontal scaling) and an exact matrix comparison.
#pragma once

#include "foundation/Matrix4.h"

class Camera;

// The host transform in the scene's conventions, the half width and height taken as width / 2 and height / 2
// (truncated), with no final horizontal scaling.
Matrix4 importerConvertHostMatrix(const Matrix4& host, int compWidth, int compHeight);
// The camera placed by that matrix: TRANSFORM mode, perspective, no under-scan.
void importerApplyHostCameraMatrix(Camera& camera, int compWidth, int compHeight, const Matrix4& host);
// True when all sixteen elements are exactly equal.
bool matricesEqual(const Matrix4& a, const Matrix4& b);
