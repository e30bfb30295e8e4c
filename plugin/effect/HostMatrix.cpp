// HostMatrix: host transforms turned into the scene's.
#include "plugin/effect/HostMatrix.h"

#include "shading/Camera.h"

Matrix4 convertHostMatrix(const Matrix4& host, int compWidth, int compHeight, double horizontalScale) {
    const auto& h = host.m;
    // Each row is the rotation conjugated by the axis flip diag(1, -1, -1) (the translation moved to the centre
    // with y up and z towards the viewer, halves in floating point: an odd width keeps its half pixel), then
    // times diag(horizontalScale, 1, 1, 1). Each element is summed term by term as the general product sums it,
    // zero terms included: they decide the sign of a zero and carry a NaN or an infinity, so the result stays
    // bit for bit the product's without building the scale matrix and multiplying it out. The flipped values go
    // straight into the sums: a table of them, stored and read back, costs more than the sums themselves.
    Matrix4 out = host; // storage only: every element is written below
    const auto putRow = [&out, horizontalScale](int r, double a0, double a1, double a2, double a3) {
        const double z0 = a0 * 0.0, z1 = a1 * 0.0, z2 = a2 * 0.0, z3 = a3 * 0.0;
        out.m[r][0] = a0 * horizontalScale + z1 + z2 + z3;
        out.m[r][1] = z0 + a1 + z2 + z3;
        out.m[r][2] = z0 + z1 + a2 + z3;
        out.m[r][3] = z0 + z1 + z2 + a3;
    };
    putRow(0, h[0][0], -h[0][1], -h[0][2], h[0][3]);
    putRow(1, -h[1][0], h[1][1], h[1][2], h[1][3]);
    putRow(2, -h[2][0], h[2][1], h[2][2], h[2][3]);
    putRow(3, h[3][0] - compWidth * 0.5, compHeight * 0.5 - h[3][1], -h[3][2], h[3][3]);
    return out;
}

void applyHostCameraMatrix(Camera& camera, int compWidth, int compHeight, const Matrix4& host, double horizontalScale) {
    camera.setMode(Camera::kTransform);
    camera.transform().setMatrix(convertHostMatrix(host, compWidth, compHeight, horizontalScale));
    camera.setProjection(Camera::kPerspective);
    camera.setUnderScan(0.0);
}
