// ViewManipulator: what the camera tools do per pixel and per key step, for orbiting, handheld and look-at
// cameras, and the two zooms of the release (a click and, on orthographic canvases, a rubber band).
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Bounds3.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "views/ViewManipulator.h"

namespace {

// Degrees turned by a drag across the whole pane, for orbit tumbles and for roll; handheld cameras
// turn by the smaller rate below.
constexpr double kTurnDegreesPerSpan = 200.0;
constexpr double kHandheldTurnDegreesPerSpan = 67.0;
// Multiplied with the 200 per span above, this makes a rotation vector of 2 radians for a drag
// across the whole pane.
constexpr double kLookAtTurnRate = 0.01;
// The two factors are reciprocal, so zooming in and out again restores the width: 10 becomes 6,
// then 10.
constexpr double kZoomInFactor = 0.6, kZoomOutFactor = 1.6666666666666667;
// Each shift is the distance of its factor from 1, which keeps the clicked point under the
// pointer. Zooming in moves the centre by 0.4 of the click's offset; the remaining 0.6 is the same
// fraction of a view 0.6 as wide.
constexpr double kZoomInShift = 0.4, kZoomOutShift = 0.6666666666666667;

// The scene's extent the handheld and look-at cameras move by; nothing for an empty scene.
double sceneDiagonal(SceneX* scene) {
    if (!scene) return 0.0;
    const Bounds3 box = scene->bounds();
    // Bounds whose minimum exceeds their maximum hold nothing. The 0 returned makes mouse tracks
    // and dollies measured by it stand still.
    if (box.xmin > box.xmax || box.ymin > box.ymax || box.zmin > box.zmax) return 0.0;
    return Vector3(box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin).length();
}

Vector3 unit(const Vector3& v) {
    return Vector3::normalized(v);
}

} // namespace

// Stores the eye at index 0 and the target at index 1, and two axes whose length is the travel for
// a drag fraction of 1. Their sign is negative because the camera moves against the drag, so the
// scene follows the pointer.
void ViewManipulator::beginCameraTrack() {
    Camera* cam = viewCamera();
    startTranslates_.clear();
    axisA_.clear();
    axisB_.clear();
    if (!cam) return;
    startTranslates_.append(cam->eye());
    startTranslates_.append(cam->target());
    const bool ortho = cam->projection() == Camera::kOrthographic;
    double t = 0.0;
    if (ortho)
        t = cam->orthoWidth() / 2.0;
    else if (cam->mode() == Camera::kOrbit)
        t = cam->distance() * 0.5 * cam->aperture() / cam->lens();
    else
        t = sceneDiagonal(scene());
    const Matrix4& local = cam->transform().matrix();
    axisA_.append(local.row(0) * -t);
    axisB_.append(local.row(1) * -(t / cam->aspect()));
}

void ViewManipulator::trackCamera(double x, double y, bool fromKey) {
    Camera* cam = viewCamera();
    if (!cam || axisA_.isEmpty() || startTranslates_.count() < 2) return;
    const int mode = cam->mode();
    const double k = mode == Camera::kHandheld ? 0.52 : (mode == Camera::kLookAt ? 0.67 : 2.0);
    // Key steps keep only the direction of the axes and move by world units; mouse drags use their
    // length as well.
    const Vector3 d = fromKey ? unit(axisB_[0]) * y + unit(axisA_[0]) * x : axisB_[0] * v(k, y) + axisA_[0] * u(k, x);
    // An orbit camera is moved by its target alone and a handheld one by its eye alone; a look-at
    // camera moves both by the same amount to keep its viewing direction.
    if (mode == Camera::kOrbit) {
        cam->setTarget(startTranslates_[1] + d);
    } else if (mode == Camera::kHandheld) {
        cam->setEye(startTranslates_[0] + d);
    } else if (mode == Camera::kLookAt) {
        cam->setEye(startTranslates_[0] + d);
        cam->setTarget(startTranslates_[1] + d);
    }
}

void ViewManipulator::beginCameraDolly() {
    Camera* cam = viewCamera();
    startTranslates_.clear();
    cameraStart_.clear();
    axisA_.clear();
    if (!cam) return;
    startOrthoWidth_ = cam->orthoWidth();
    // The start distance travels in z, where dollyCamera() reads it back.
    cameraStart_.append(Vector3(0.0, 0.0, cam->distance()));
    startTranslates_.append(cam->eye());
    startTranslates_.append(cam->target());
    // Only the cameras that move their eye measure the scene: an orbit dolly must not evaluate it.
    const bool movesEye = cam->mode() == Camera::kHandheld || cam->mode() == Camera::kLookAt;
    axisA_.append(cam->transform().matrix().row(2) * -(movesEye ? sceneDiagonal(scene()) : 0.0));
}

void ViewManipulator::dollyCamera(double x, double y, bool fromKey) {
    Camera* cam = viewCamera();
    if (!cam || cameraStart_.isEmpty() || axisA_.isEmpty() || startTranslates_.count() < 2) return;
    const int mode = cam->mode();
    const double k = v(mode == Camera::kHandheld ? 0.67 : (mode == Camera::kLookAt ? 1.0 : 2.0), y);
    // The exponential keeps the width positive and makes equal drags scale by equal ratios. For an
    // orbit camera, dragging up half the pane gives k = 1 and about 0.37 of the start; dragging
    // down as far gives about 2.72 times it.
    const double width = fromKey ? startOrthoWidth_ - y : startOrthoWidth_ * std::exp(-k);
    // The orthographic width is set in every camera mode and whatever the projection, and never
    // falls below the minimum.
    cam->setOrthoWidth(std::fmax(width, minOrthoWidth_));
    if (mode == Camera::kOrbit) {
        const double start = cameraStart_[0].z;
        cam->setDistance(std::fmax(fromKey ? start - y : start * std::exp(-k), minDistance_));
        return;
    }
    const Vector3 shift = fromKey ? unit(axisA_[0]) * x : axisA_[0] * k;
    if (mode == Camera::kHandheld) {
        cam->setEye(startTranslates_[0] + shift);
    } else if (mode == Camera::kLookAt) {
        cam->setEye(startTranslates_[0] + shift);
        cam->setTarget(startTranslates_[1] + shift);
    }
}

// Look-at cameras keep the eye's offset from the target and the local axes to turn it about; the
// others keep their two tumble angles, in degrees.
void ViewManipulator::beginCameraTumble() {
    Camera* cam = viewCamera();
    cameraStart_.clear();
    axisA_.clear();
    axisB_.clear();
    if (!cam) return;
    if (cam->mode() == Camera::kLookAt) {
        cameraStart_.append(cam->eye() - cam->target());
        const Matrix4& local = cam->transform().matrix();
        axisA_.append(local.row(0));
        axisB_.append(local.row(1));
    } else {
        cameraStart_.append(Vector3(cam->tumbleLeftRight(), cam->tumbleUpDown(), 0.0));
    }
}

void ViewManipulator::tumbleCamera(double x, double y, bool fromKey) {
    Camera* cam = viewCamera();
    if (!cam || cameraStart_.isEmpty()) return;
    const Vector3 start = cameraStart_[0];
    if (cam->mode() == Camera::kOrbit || cam->mode() == Camera::kHandheld) {
        const double rate = cam->mode() == Camera::kHandheld ? kHandheldTurnDegreesPerSpan : kTurnDegreesPerSpan;
        // Both angles are computed from the start angles: from 30 degrees, a quarter of the pane
        // to the right on an orbit camera gives 30 - 50 = -20.
        cam->setTumbleLeftRight(fromKey ? start.x - x : start.x - u(rate, x));
        cam->setTumbleUpDown(fromKey ? start.y + y : start.y + v(rate, y));
        return;
    }
    if (cam->mode() != Camera::kLookAt || axisA_.isEmpty() || axisB_.isEmpty()) return;
    // The key's step is in degrees here too, as for the cameras that keep tumble angles.
    const Vector3 r = fromKey ? (unit(axisA_[0]) * x - unit(axisB_[0]) * y) * kDegreesToRadians
                              : axisB_[0] * (-kLookAtTurnRate * u(kTurnDegreesPerSpan, x)) +
                                    axisA_[0] * (kLookAtTurnRate * v(kTurnDegreesPerSpan, y));
    Matrix4 turn;
    turn.makeRotationVector(r);
    // Turning the stored offset and adding it to the target leaves the target in place and the eye
    // at its old distance from it.
    cam->setEye(turn.transformPoint(start) + cam->target());
}

void ViewManipulator::beginCameraRoll() {
    Camera* cam = viewCamera();
    cameraStart_.clear();
    if (cam) cameraStart_.append(Vector3(0.0, 0.0, cam->roll()));
}

// Only the horizontal movement counts; half the pane adds 100 degrees to the roll at the press.
void ViewManipulator::rollCamera(double x, double, bool fromKey) {
    Camera* cam = viewCamera();
    if (!cam || cameraStart_.isEmpty()) return;
    const double start = cameraStart_[0].z;
    cam->setRoll(fromKey ? start + x : start + u(kTurnDegreesPerSpan, x));
}

// Maps a pane pixel to the canvas plane, with the camera's position at the centre and y turned
// upwards. Only the translation is used, so the camera is taken to be unrotated. With width 10, a
// 500 by 250 pane and the camera at the origin, pixel (0, 0) gives (-5, 2.5).
Vector3 ViewManipulator::viewportCanvasPoint(double px, double py) const {
    Camera* cam = viewCamera();
    if (!cam || cam->projection() != Camera::kOrthographic) return Vector3(0.0, 0.0, 0.0);
    const double w = cam->orthoWidth();
    const double spanX = viewport_.horizontalSpan(), spanY = -viewport_.verticalSpan();
    const double a = spanX / spanY;
    const Vector3 p = cam->worldMatrix().translation();
    return Vector3(p.x - w / 2.0 + px * w / spanX, p.y - (w / a) / 2.0 + (spanY - py) * w / spanX, 0.0);
}

void ViewManipulator::zoomRubberBand() {
    Camera* cam = viewCamera();
    if (!cam || !viewport_.hasSpans()) return;
    const Vector3 a = viewportCanvasPoint(pressX_, pressY_), b = viewportCanvasPoint(currentX_, currentY_);
    const double aspect = static_cast<double>(viewport_.horizontalSpan()) / -viewport_.verticalSpan();
    // Takes whichever side needs the wider view, so the whole band fits. At aspect 2, a band of 4
    // by 3 needs width 6, which shows a height of 3.
    const double width = std::fmax(std::fabs(b.x - a.x), std::fabs(b.y - a.y) * aspect);
    const Vector3 centre((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
    cam->setEye(centre);
    cam->setTarget(centre);
    cam->setOrthoWidth(width);
}

void ViewManipulator::zoomClick(double x, double y) {
    Camera* cam = viewCamera();
    if (!cam || !viewport_.hasSpans()) return;
    const bool out = zoomOutDown_;
    // The click's offset from the pane's centre, from -0.5 to 0.5 on each axis and positive to the
    // right and up.
    const double fx = (x - viewport_.left) / viewport_.horizontalSpan() - 0.5;
    const double fy = (y - viewport_.bottom) / viewport_.verticalSpan() - 0.5;
    const Matrix4& world = cam->worldMatrix();
    if (cam->projection() == Camera::kOrthographic) {
        const double w = cam->orthoWidth(), s = out ? kZoomOutShift : kZoomInShift;
        const Vector3 q(w * fx * s, w * fy * s / cam->aspect(), 0.0);
        // Both points are worked out before the camera is changed, since world is a reference to
        // its matrix.
        const Vector3 qw = world.transformPoint(q);
        const Vector3 rw = world.transformPoint(Vector3(q.x, q.y, -cam->distance()));
        if (out) {
            // Mirrors the shifted point through the eye, so zooming out moves away from the click
            // by the same rule that zooming in moves towards it.
            cam->setEye(cam->eye() * 2.0 - qw);
            cam->setTarget(cam->target() * 2.0 - rw);
        } else {
            cam->setEye(qw);
            cam->setTarget(rw);
        }
        cam->setOrthoWidth(w * (out ? kZoomOutFactor : kZoomInFactor));
        return;
    }
    // Closer than the focal length a zoom in would pass the point looked at.
    if (!(cam->lens() < cam->distance() || out)) return;
    double f = cam->mode() == Camera::kHandheld ? (cam->eye() - cam->target()).length() : cam->distance();
    if (!out) f /= 2.0;
    // Aperture times i is the width visible at depth f. Zooming in puts the eye halfway along the
    // ray through the click, zooming out backs off by f on the opposite side; either way the
    // clicked point at the target's depth keeps its place in the pane.
    const double i = f / cam->lens(), ap = cam->aperture();
    const Vector3 q = out ? Vector3(-ap * i * fx, -ap * i * fy / cam->aspect(), f)
                          : Vector3(ap * i * fx, ap * i * fy / cam->aspect(), -f);
    const Vector3 eye = world.transformPoint(q);
    // Shares the sideways offset of the new eye, so the viewing direction does not change.
    const Vector3 target = world.transformPoint(Vector3(q.x, q.y, -cam->distance()));
    cam->setEye(eye);
    cam->setTarget(target);
    // Brings the stored distance in line with the moved eye: for an orbit camera at 100, zooming
    // in gives 50 and zooming out 200.
    cam->setDistance((eye - target).length());
}
