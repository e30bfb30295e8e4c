// VellSceneView: view pixels and canvas points of orthographic cameras, and compass directions.
#include "views/VellSceneView.h"

#include "shading/Camera.h"
#include "toolkit/ovPoint.h"
#include "views/ViewManipulator.h"

#include <algorithm>
#include <cmath>

namespace {

// The orthographic frame of the manipulator's camera in the client area; false for a perspective camera or
// none.
struct CanvasFrame {
    double cx, cy, width, aspect;
    int clientWidth, clientHeight;
};

// Leaves frame untouched when it returns false. The empty client area is refused because its
// height divides the aspect here and its width divides the scale in both callers.
bool canvasFrame(ViewManipulator* manipulator, const ovWindow& window, CanvasFrame& frame) {
    auto* camera = manipulator ? static_cast<Camera*>(manipulator->camera()) : nullptr;
    if (!camera || camera->projection() != Camera::kOrthographic) return false;
    ovRect client;
    window.getClientRect(client);
    if (client.width() <= 0 || client.height() <= 0) return false;
    const Vector3 position = camera->worldMatrix().translation();
    frame = CanvasFrame{position.x,     position.y,     camera->orthoWidth(), double(client.width()) / client.height(),
                        client.width(), client.height()};
    return true;
}

} // namespace

Vector3 VellSceneView::screenToCanvas(int px, int py, double* unitsPerPixel) {
    CanvasFrame f;
    if (!canvasFrame(manipulator_.get(), *this, f)) return Vector3(0, 0, 0);
    const double s = f.width / f.clientWidth;
    // Written only once a frame was found, so a caller's variable keeps its old value when there
    // is no orthographic camera.
    if (unitsPerPixel) *unitsPerPixel = s;
    displayState_.unitsPerPixel = s;
    // Pixels count down from the top and canvas y counts up, hence clientHeight - py. With a width
    // of 200 in a 400 x 200 client, s is 0.5, and py = 0 gives cy - 50 + 100 = cy + 50, the top
    // edge.
    return Vector3(f.cx - f.width / 2 + px * s, f.cy - (f.width / f.aspect) / 2 + (f.clientHeight - py) * s, 0.0);
}

void VellSceneView::canvasToScreen(const Vector3& point, int& px, int& py, double* unitsPerPixel) {
    CanvasFrame f;
    if (!canvasFrame(manipulator_.get(), *this, f)) {
        px = py = 0;
        return;
    }
    const double s = f.width / f.clientWidth;
    if (unitsPerPixel) *unitsPerPixel = s;
    px = static_cast<int>((point.x + f.width / 2 - f.cx) / s);
    py = f.clientHeight - static_cast<int>((point.y + (f.width / f.aspect) / 2 - f.cy) / s);
}

double VellSceneView::directionAngle(const ovPoint& point, const ovRect& rect) {
    const double cx = rect.left() + rect.width() / 2.0, cy = rect.top() + rect.height() / 2.0;
    const double vx = point.x() - cx, vy = cy - point.y();
    const double length = std::hypot(vx, vy);
    // A point exactly on the centre has no direction; vy is 0 there, so the answer is 90.
    const double unitY = length > 0.0 ? vy / length : vy;
    const double c = std::clamp(unitY, -1.0, 1.0);
    const double angle = std::acos(c) * 57.2957786667;
    // acos covers the right half clockwise from up: up 0, right 90, down 180. The left half is
    // mirrored, so left gives 360 - 90 = 270.
    return vx < 0.0 ? 360.0 - angle : angle;
}
