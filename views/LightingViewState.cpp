// LightingViewState: the light turned by a drag, and the preview camera kept on another camera's direction.
#include "views/LightingViewState.h"

#include <algorithm>

#include "document/UndoSteps.h"
#include "shading/Light.h"

namespace {

constexpr double kPreviewDistance = 9.0;
constexpr double kMostTilt = 90.0;

} // namespace

bool LightingViewState::lightTurns() const {
    return light_ != nullptr && light_->isVisibleInherited() && light_->lightType() != Light::kAmbient;
}

void LightingViewState::beginDrag(double x, double y) {
    if (!lightTurns()) return;
    pressX_ = x;
    pressY_ = y;
    undoTaken_ = false;
    savedRotation_ = light_->transform().rotate();
}

void LightingViewState::drag(double x, double y) {
    if (!lightTurns()) return;
    // A collapsed pane turns nothing, so it must not leave an undo step behind either.
    if (!viewport_.hasSpans()) return;
    // Pointer reports that leave the light where it is (a move back to the press, or one the window reports
    // without the pointer moving) are no step: an empty one would cost the user a Ctrl+Z that does nothing.
    if (!undoTaken_) {
        const Vector3 to = rotationFor(x, y), now = light_->transform().rotate();
        if (to.x == now.x && to.y == now.y && to.z == now.z) return;
        recordMemberUndo(light_, false);
    }
    dragTo(x, y);
    undoTaken_ = true;
}

Vector3 LightingViewState::rotationFor(double x, double y) const {
    const double tilt = savedRotation_.x - (y - pressY_) * 180.0 / viewport_.verticalSpan();
    const double turn = savedRotation_.y + (x - pressX_) * 360.0 / viewport_.horizontalSpan();
    return Vector3(std::clamp(tilt, -kMostTilt, kMostTilt), turn, 0.0);
}

void LightingViewState::dragTo(double x, double y) {
    if (light_ == nullptr || !viewport_.hasSpans()) return;
    light_->transform().setRotate(rotationFor(x, y));
}

void LightingViewState::matchLight(SceneMember* member) {
    auto* source = dynamic_cast<Camera*>(member);
    if (camera_ == nullptr || source == nullptr) return;
    const bool fromTransform = source->mode() == Camera::kTransform;
    Vector3 direction;
    if (fromTransform)
        direction = Vector3::normalized(source->transform().matrix().transformPoint(Vector3(0.0, 0.0, 1.0)));
    else
        direction = Vector3::normalized(source->eye() - source->target());
    camera_->setMode(fromTransform ? Camera::kLookAt : source->mode());
    camera_->setProjection(Camera::kPerspective);
    camera_->setEye(direction * kPreviewDistance);
    camera_->setTarget(Vector3(0.0, 0.0, 0.0));
    camera_->setDistance(kPreviewDistance);
    if (fromTransform) {
        camera_->setRoll(0.0);
        return;
    }
    camera_->setRoll(source->roll());
    camera_->setTumbleLeftRight(source->tumbleLeftRight());
    camera_->setTumbleUpDown(source->tumbleUpDown());
}
