// HostMatrix: host transforms turned into the scene's.
#include "plugin/effect/HostMatrix.h"

#include "shading/Camera.h"

Matrix4 convertHostMatrix(const Matrix4& host, int compWidth, int compHeight, double horizontalScale) {
    Matrix4 m = host;
    // Halves in floating point: an odd width keeps its half pixel.
    m.m[3][0] = m.m[3][0] - compWidth * 0.5;
    m.m[3][1] = compHeight * 0.5 - m.m[3][1];
    m.m[3][2] = -m.m[3][2];
    // The rotation conjugated by the axis flip diag(1, -1, -1).
    m.m[0][1] = -m.m[0][1];
    m.m[0][2] = -m.m[0][2];
    m.m[1][0] = -m.m[1][0];
    m.m[2][0] = -m.m[2][0];
    Matrix4 scale;
    scale.makeScale(horizontalScale, 1.0, 1.0);
    Matrix4 out;
    Matrix4::multiply(out, m, scale);
    return out;
}

void applyHostCameraMatrix(Camera& camera, int compWidth, int compHeight, const Matrix4& host, double horizontalScale) {
    camera.setMode(Camera::kTransform);
    camera.transform().setMatrix(convertHostMatrix(host, compWidth, compHeight, horizontalScale));
    camera.setProjection(Camera::kPerspective);
    camera.setUnderScan(0.0);
}
