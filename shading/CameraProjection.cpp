// The camera's projection matrices, orthographic extents and frustum planes.
#include "shading/Camera.h"

#include <cstdlib>

double Camera::baseExtent(double underScan) const {
    if (projection() == kOrthographic) return orthoWidth() / 2.0 * (1.0 + underScan);
    return nearClip() * aperture() / (2.0 * lens()) * (1.0 + underScan);
}

Matrix4 Camera::frameMatrix(double halfWidth, double halfHeight, double shiftX, double shiftY, double* left,
                            double* right, double* top, double* bottom) const {
    // A shift is a fraction of the full frame size: 0 gives -halfWidth to halfWidth, and 0.5 gives
    // 0 to 2 * halfWidth.
    const double l = (2.0 * shiftX - 1.0) * halfWidth, r = (2.0 * shiftX + 1.0) * halfWidth;
    const double b = (2.0 * shiftY - 1.0) * halfHeight, t = (2.0 * shiftY + 1.0) * halfHeight;
    const double n = nearClip(), f = farClip();
    Matrix4 m;
    // The branches below fill in just the elements that are not zero, so the matrix has to be
    // cleared first.
    m.setZero();
    if (projection() == kOrthographic) {
        m.m[0][0] = 2.0 / (r - l);
        m.m[1][1] = 2.0 / (t - b);
        // Together with m[3][2] this maps z = -n to -1 and z = -f to 1, the depth range OpenGL
        // clips to.
        m.m[2][2] = -2.0 / (f - n);
        m.m[3][0] = -(r + l) / (r - l);
        m.m[3][1] = -(t + b) / (t - b);
        m.m[3][2] = -(f + n) / (f - n);
        m.m[3][3] = 1.0;
    } else {
        m.m[0][0] = 2.0 * n / (r - l);
        m.m[1][1] = 2.0 * n / (t - b);
        m.m[2][0] = (r + l) / (r - l);
        m.m[2][1] = (t + b) / (t - b);
        m.m[2][2] = -(f + n) / (f - n);
        // Makes w equal to -z, so the later division by w shrinks things with their distance.
        // m[3][3] has to stay 0 here, whereas the orthographic branch sets it to 1 to keep w
        // constant.
        m.m[2][3] = -1.0;
        m.m[3][2] = -2.0 * f * n / (f - n);
    }
    if (left) *left = l;
    if (right) *right = r;
    if (top) *top = t;
    if (bottom) *bottom = b;
    return m;
}

namespace {

// How much a view narrower than the camera's frame widens the frame so that the whole width still shows.
double narrowViewFactor(double cameraAspect, double viewAspect) {
    // A camera aspect of 2 in a view of aspect 1 gives 2. A wider view, or a view aspect that is
    // not positive, gives 1 and leaves the frame alone.
    return viewAspect > 0.0 && viewAspect < cameraAspect ? cameraAspect / viewAspect : 1.0;
}

} // namespace

Matrix4 Camera::projectionMatrix(double pixelAspect, double shiftX, double shiftY, double viewAspect, double* left,
                                 double* right, double* top, double* bottom) const {
    // The width is fixed first and the height follows from it. With an orthographic width of 400,
    // an aspect of 2, a view aspect of 1 and square pixels, the half width is 200 * 2 = 400 and
    // the half height 200.
    const double halfWidth = baseExtent(underScan()) * narrowViewFactor(aspect(), viewAspect);
    const double halfHeight = halfWidth / (pixelAspect * aspect());
    return frameMatrix(halfWidth, halfHeight, shiftX, shiftY, left, right, top, bottom);
}

Matrix4 Camera::projectionMatrixVertical(double pixelAspect, double shiftX, double shiftY, double viewAspect,
                                         double* left, double* right, double* top, double* bottom) const {
    // Here the aperture or orthographic width measures the height, and the width follows from the
    // aspect.
    const double halfHeight = baseExtent(underScan()) * narrowViewFactor(aspect(), viewAspect);
    const double halfWidth = halfHeight * pixelAspect * aspect();
    return frameMatrix(halfWidth, halfHeight, shiftX, shiftY, left, right, top, bottom);
}

// The view's aspect replaces the camera's own, so no widening for narrow views is needed. The view
// aspect stands before the shifts here but after them in projectionMatrix; as they are doubles
// alike, swapped arguments still compile.
Matrix4 Camera::projectionMatrixForAspect(double pixelAspect, double viewAspect, double shiftX, double shiftY,
                                          double* left, double* right, double* top, double* bottom) const {
    const double halfWidth = baseExtent(underScan());
    const double halfHeight = halfWidth / (pixelAspect * viewAspect);
    return frameMatrix(halfWidth, halfHeight, shiftX, shiftY, left, right, top, bottom);
}

// The orthographic cases keep the scale and cut the frame to the view. With a half width of 200,
// aspect 2 and square pixels, a view aspect of 1 gives 100 by 100 as half extents, and a view
// aspect of 4 gives 200 by 50. Perspective takes the height from the view and the width from the
// camera's aspect.
Matrix4 Camera::projectionMatrixFitted(double pixelAspect, double viewAspect, double shiftX, double shiftY) const {
    const double base = baseExtent(underScan());
    double halfWidth, halfHeight;
    if (projection() != kOrthographic) {
        halfHeight = base / (pixelAspect * viewAspect);
        halfWidth = aspect() * halfHeight;
    } else if (viewAspect < aspect()) {
        halfHeight = base / (pixelAspect * aspect());
        halfWidth = halfHeight * pixelAspect * viewAspect;
    } else {
        halfWidth = base;
        halfHeight = base / (pixelAspect * viewAspect);
    }
    return frameMatrix(halfWidth, halfHeight, shiftX, shiftY, nullptr, nullptr, nullptr, nullptr);
}

Matrix4 Camera::simpleProjectionMatrix(double aspectRatio) const {
    // Passing 0 leaves the under-scan margin out, whatever the camera's setting.
    const double halfWidth = baseExtent(0.0);
    return frameMatrix(halfWidth, halfWidth / aspectRatio, 0.0, 0.0, nullptr, nullptr, nullptr, nullptr);
}

// Under-scan and shifts are left out, so screenPointRay measures its positions against the bare
// frame. A width of 400 at aspect 2 gives -200, 200, -100 and 100.
void Camera::orthoExtents(double& left, double& right, double& bottom, double& top) const {
    left = -orthoWidth() / 2.0;
    right = orthoWidth() / 2.0;
    bottom = left / aspect();
    top = -bottom;
}

bool Camera::frustumPlanes(const float modelView[16], const float projection[16]) {
    // Column-major inputs: element (row r, column c) sits at [c * 4 + r].
    float c[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            // Projection times model-view, so the planes come out in the space the model-view
            // matrix starts from. Boxes given to boxInFrustum must be in that space.
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + r] * modelView[col * 4 + k];
            c[r][col] = sum;
        }
    }
    // right, left, bottom, top, near, far
    const int rowOf[6] = {0, 0, 1, 1, 2, 2};
    const float signOf[6] = {-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, -1.0f};
    for (int p = 0; p < 6; ++p) {
        // A point is inside when -w <= x <= w, and likewise for y and z, so w - x >= 0 is the
        // right plane and w + x >= 0 the left. The planes are not normalised: the sign of the
        // result is meaningful, its size is no distance.
        for (int k = 0; k < 4; ++k) frustumPlanes_[p][k] = c[3][k] + signOf[p] * c[rowOf[p]][k];
    }
    return true;
}

// The test errs towards true: a box beyond a corner of the frustum, but not wholly behind a single
// plane, still passes. Until frustumPlanes has run, the planes are zero and ordinary boxes pass,
// since 0 >= 0 holds.
bool Camera::boxInFrustum(const Bounds3& box) const {
    Vector3 corners[8];
    box.corners(corners);
    for (const auto& plane : frustumPlanes_) {
        bool allOutside = true;
        for (const Vector3& p : corners) {
            if (plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3] >= 0.0) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) return false;
    }
    return true;
}

void Camera::screenPointRay(double sx, double sy, Vector3& nearPoint, Vector3& farPoint) const {
    if (projection() == kOrthographic) {
        double l, r, b, t;
        orthoExtents(l, r, b, t);
        // Blends between the edges, so 0 gives the left or bottom edge, 1 the right or top.
        const double x = (1.0 - sx) * l + sx * r, y = (1.0 - sy) * b + sy * t;
        nearPoint = Vector3(x, y, -nearClip());
        farPoint = Vector3(x, y, -farClip());
        return;
    }
    auto at = [&](double depth) {
        // Half the frame's width at that depth: 35 * 100 / (2 * 50) = 35. At depth 100, sx = 1
        // lies at x = 35 and sx = 0.5 on the axis.
        const double h = aperture() * depth / (2.0 * lens());
        return Vector3(h * (2.0 * sx - 1.0), (h / aspect()) * (2.0 * sy - 1.0), -depth);
    };
    nearPoint = at(nearClip());
    farPoint = at(farClip());
}

void Camera::worldPointRay(double sx, double sy, Vector3& nearPoint, Vector3& farPoint) {
    Vector3 a, b;
    // The virtual call means an override of screenPointRay also decides the ray in world space.
    screenPointRay(sx, sy, a, b);
    const Matrix4& world = worldMatrix();
    nearPoint = world.transformPoint(a);
    farPoint = world.transformPoint(b);
}

void Camera::fitRectToAspect(const int view[4], double frameAspect, int result[4]) const {
    const int w = std::abs(view[1] - view[0]), h = std::abs(view[3] - view[2]);
    const double viewAspect = static_cast<double>(w) / h;
    result[0] = result[1] = result[2] = result[3] = 0;
    if (frameAspect < viewAspect) {
        // Bars go left and right. A view of 800 by 400 with a frame aspect of 1 leaves (800 - 400)
        // / 2 = 200 on each side, so x runs from 200 to 599, the last pixel included.
        const int o = (w - static_cast<int>(h * frameAspect)) / 2;
        result[0] = o;
        result[1] = w - o - 1;
        result[2] = view[2];
        result[3] = view[3];
    } else if (frameAspect > viewAspect) {
        result[0] = view[0];
        result[1] = view[1];
        // Bars go above and below: the same view with a frame aspect of 4 needs a height of 200,
        // so y runs from 100 to 299.
        const int o = (h - static_cast<int>(w / frameAspect)) / 2;
        result[2] = o;
        result[3] = h - o - 1;
    } else {
        for (int i = 0; i < 4; ++i) result[i] = view[i];
    }
    const double u = underScan();
    if (u > 0.0) {
        // The inset is taken from the view's size, not the fitted frame's, and halved per side: an
        // under-scan of 0.25 in 800 by 400 moves the edges in by 100 and 50.
        const int insetX = static_cast<int>(w * u) / 2, insetY = static_cast<int>(h * u) / 2;
        result[0] += insetX;
        result[1] -= insetX;
        result[2] += insetY;
        result[3] -= insetY;
    }
}
