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
    // Then times diag(horizontalScale, 1, 1, 1). Each element is summed term by term as the general product
    // sums it, zero terms included: they decide the sign of a zero and carry a NaN or an infinity, so the
    // result stays bit for bit the product's without building the scale matrix and multiplying it out.
    for (auto& row : m.m) {
        const double a0 = row[0], a1 = row[1], a2 = row[2], a3 = row[3];
        const double z0 = a0 * 0.0, z1 = a1 * 0.0, z2 = a2 * 0.0, z3 = a3 * 0.0;
        row[0] = a0 * horizontalScale + z1 + z2 + z3;
        row[1] = z0 + a1 + z2 + z3;
        row[2] = z0 + z1 + a2 + z3;
        row[3] = z0 + z1 + z2 + a3;
    }
    return m;
}

void applyHostCameraMatrix(Camera& camera, int compWidth, int compHeight, const Matrix4& host, double horizontalScale) {
    camera.setMode(Camera::kTransform);
    camera.transform().setMatrix(convertHostMatrix(host, compWidth, compHeight, horizontalScale));
    camera.setProjection(Camera::kPerspective);
    camera.setUnderScan(0.0);
}
