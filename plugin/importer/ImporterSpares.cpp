/*
 * Converts a host matrix by recentring and flipping its translation row and changing rotation
 * signs, then places a camera with it.
 */
#include "plugin/importer/ImporterSpares.h"

#include "shading/Camera.h"

Matrix4 importerConvertHostMatrix(const Matrix4& host, int compWidth, int compHeight) {
    Matrix4 m = host;
    // Integer halves: a height of 1081 gives 540, so a host y of 540 becomes 0.
    m.m[3][0] = m.m[3][0] - compWidth / 2;
    m.m[3][1] = compHeight / 2 - m.m[3][1];
    m.m[3][2] = -m.m[3][2];
    // The rotation conjugated by the axis flip diag(1, -1, -1).
    m.m[0][1] = -m.m[0][1];
    m.m[0][2] = -m.m[0][2];
    m.m[1][0] = -m.m[1][0];
    m.m[2][0] = -m.m[2][0];
    return m;
}

void importerApplyHostCameraMatrix(Camera& camera, int compWidth, int compHeight, const Matrix4& host) {
    camera.setMode(Camera::kTransform);
    camera.transform().setMatrix(importerConvertHostMatrix(host, compWidth, compHeight));
    camera.setProjection(Camera::kPerspective);
    camera.setUnderScan(0.0);
}

// Plain float comparison without tolerance: 0.0 equals -0.0, and a NaN makes even a matrix
// compared with itself unequal.
bool matricesEqual(const Matrix4& a, const Matrix4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (a.m[r][c] != b.m[r][c]) return false;
    return true;
}
