// VellGradientEditor: the preview of the edited gradient over the preview background, turned with Ctrl-drags,
// sized with Alt-drags and reset with a double click; its angle and size become the unit's placement.
#include "panels/materials/VellGradientEditor.h"

#include <algorithm>
#include <cmath>

#include "panels/materials/GradientEditorResources.h"
#include "render/image/ImageBuffer.h"
#include "shading/Gradient.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr int kPreviewWidth = 176, kPreviewHeight = 142;
// The preview's centre in window coordinates, to compare with the mouse position.
// applyPreviewGeometry counts from the picture's own corner instead, where the centre is (88, 71).
constexpr int kCentreX = 126, kCentreY = 111;
constexpr double kDegreesToRadians = 0.01745329278;
constexpr double kRadiansToDegrees = 57.2957786667;
// Limits of the scale in percent; they match the factors 0.05 and 4.0 in applyPreviewGeometry.
constexpr double kLeastScale = 5, kMostScale = 400;

bool turnsHalfway(int type) {
    return type == Gradient::kLinear || type == Gradient::kRadial || type == Gradient::kMirrorWrap ||
           type == Gradient::kTriangle;
}

} // namespace

// Turns the angle and scale of the preview into the unit's placement, measured in pixels of the
// 176 by 142 picture. Types without a case keep the size and start position they had.
void VellGradientEditor::applyPreviewGeometry() {
    GradientUnit& unit = unit_;
    const GradientPreviewState& state = *preview_;
    unit.TargetType = GradientUnit::kTargetAlpha;
    unit.Rotation = state.angle;
    const double a = std::clamp(state.scale / 100.0, 0.05, 4.0);
    constexpr double kHalfWidth = kPreviewWidth / 2.0, kHalfHeight = kPreviewHeight / 2.0;
    switch (unit.gradient.type) {
    case Gradient::kLinear: {
        const double theta = state.angle * kDegreesToRadians;
        // At 180 degrees and 100 percent the size is 142 and the start is (88, 142); at 50 percent
        // they are 71 and (88, 106.5).
        unit.Size = kPreviewHeight * a;
        // The point (0, 71 a) turned by the angle, taken from the preview's centre: the band starts at the edge.
        unit.setStartPosition(kHalfWidth + kHalfHeight * a * std::sin(theta),
                              kHalfHeight - kHalfHeight * a * std::cos(theta));
        break;
    }
    case Gradient::kRadial:
    case Gradient::kMirrorWrap:
        // These two types ignore the scale: an Alt-drag changes the state but not their size.
        unit.Size = kPreviewHeight;
        unit.setStartPosition(kHalfWidth, kHalfHeight);
        break;
    case Gradient::kCircle:
    case Gradient::kSquare:
        // Slightly less than half the width: 86.24 pixels at 100 percent.
        unit.Size = 0.98 * kPreviewWidth * 0.5 * a;
        unit.setStartPosition(kHalfWidth, kHalfHeight);
        break;
    case Gradient::kTriangle:
        // Here the percentage itself is the size, so 100 percent means 100.
        unit.Size = state.scale;
        unit.setStartPosition(kHalfWidth, kHalfHeight);
        break;
    default: break;
    }
    unit.Boost = 1.0;
    unit.Oversampling = 1;
}

void VellGradientEditor::chooseInputPicture() {
    input_ = std::make_unique<ImageBuffer>(kPreviewWidth, kPreviewHeight, ImageBuffer::kFloat);
    input_->fill(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    unit_.CompositeOnOriginal = false;
    // Centres the crop. The picture is as large as the preview, so both offsets come out as 0.
    preview_->offsetX = (input_->width() - kPreviewWidth) / 2;
    preview_->offsetY = (input_->height() - kPreviewHeight) / 2;
}

void VellGradientEditor::chooseBackground() {
    registerGradientEditorResources();
    background_ = ImageBuffer::fromResource(kPreviewBackgroundPicture, false);
}

// Needs working_ and both crops and does nothing without them. The crop of the input is rendered
// into working_, which is then laid over the background crop; premultiplying has to come between
// the two. The picture is created once and reused.
void VellGradientEditor::renderPreviewPicture() {
    if (!working_ || !inputCrop_ || !backgroundCrop_) return;
    if (!previewPicture_) previewPicture_ = std::make_unique<ovPicture>(kPreviewWidth, kPreviewHeight, 24);
    manager_.renderWipe(static_cast<const RGBAColor*>(inputCrop_->pixelData()), 0,
                        static_cast<RGBAColor*>(working_->pixelData()), 0, kPreviewWidth, kPreviewHeight, 1.0, false);
    working_->premultiplyAlpha();
    working_->toPicture(backgroundCrop_.get(), previewPicture_.get(), false, 0, 0);
}

// Recropping is needed when the offsets have changed; otherwise the crops from before are used
// again. The geometry is set even while the window is not shown, because the unit takes its
// placement from it.
void VellGradientEditor::refreshPreview(bool recrop) {
    if (recrop && input_ && background_) {
        inputCrop_ = input_->crop(preview_->offsetX, preview_->offsetY, kPreviewWidth, kPreviewHeight, false);
        backgroundCrop_ = background_->crop(preview_->offsetX, preview_->offsetY, kPreviewWidth, kPreviewHeight, false);
    }
    applyPreviewGeometry();
    // Before the window is up (its construction refreshes several times) the first paint draws the preview once.
    if (!running_ || !isCreated() || isHidden()) {
        invalidate();
        return;
    }
    // Drawn at once: a drag shows every step, not only the last one the next paint would catch.
    renderPreviewPicture();
    if (previewPicture_) {
        ovDevice device(this, true);
        previewPicture_->draw(device, kPreviewLeft, kPreviewTop, 0, 0, 0);
    }
}

// The right and bottom edges are excluded.
bool VellGradientEditor::insidePreview(const ovPoint& point) const {
    return point.x() >= kPreviewLeft && point.x() < kPreviewRight && point.y() >= kPreviewTop &&
           point.y() < kPreviewBottom;
}

bool VellGradientEditor::onMouseDown(ovEvent& event) {
    if (!insidePreview(event.position)) return ovWindow::onMouseDown(event);
    captureMouse();
    // The state at the press is kept, so that previewDrag works from the total distance and small
    // moves add up to no error. The drag is run once at the press, so a Ctrl-click turns the
    // gradient without a move.
    pressPoint_ = event.position;
    pressOffsetX_ = preview_->offsetX;
    pressOffsetY_ = preview_->offsetY;
    pressScale_ = preview_->scale;
    dragging_ = true;
    previewDrag(event);
    ovSetFocus(this);
    return false;
}

bool VellGradientEditor::onMouseMove(ovEvent& event) {
    if (!dragging_) return ovWindow::onMouseMove(event);
    previewDrag(event);
    return false;
}

void VellGradientEditor::previewDrag(const ovEvent& event) {
    GradientPreviewState& state = *preview_;
    const int x = event.position.x(), y = event.position.y();
    if (event.alt) {
        // One pixel sideways is one percent: 30 pixels to the right of a press at 100 gives 130.
        // Alt wins if Ctrl is held too.
        state.scale = std::clamp(pressScale_ + (x - pressPoint_.x()), kLeastScale, kMostScale);
        refreshPreview(false);
    } else if (!event.control) {
        // The offset runs against the mouse, so the picture follows it: 10 pixels to the right
        // lower offsetX by 10.
        state.offsetX = pressOffsetX_ + (pressPoint_.x() - x);
        state.offsetY = pressOffsetY_ + (pressPoint_.y() - y);
        refreshPreview(true);
    } else {
        double vx = kCentreX - x, vy = kCentreY - y;
        const double length = std::hypot(vx, vy);
        // The centre itself gives no direction; it is left as it is and reads as a quarter turn.
        if (length > 0) vx /= length, vy /= length;
        // The angle runs clockwise from straight up: a pointer to the right gives 90, below 180,
        // to the left 270. Straight up gives 360, not 0. The half turn is added without wrapping,
        // so the angle can reach 540.
        const double e = std::acos(vy) * kRadiansToDegrees;
        state.angle = vx >= 0 ? 360.0 - e : e;
        if (turnsHalfway(unit_.gradient.type)) state.angle += 180.0;
        refreshPreview(false);
    }
}

// May be called without a drag; the mouse is released just if one is under way.
void VellGradientEditor::endPreviewDrag() {
    if (dragging_) releaseMouse();
    dragging_ = false;
}

bool VellGradientEditor::onMouseUp(ovEvent& event) {
    if (!dragging_) return ovWindow::onMouseUp(event);
    endPreviewDrag();
    return false;
}

bool VellGradientEditor::onDoubleClick(ovEvent& event) {
    if (insidePreview(event.position)) {
        GradientPreviewState& state = *preview_;
        // For a linear gradient 180 is the same direction as a Ctrl-drag straight up, whose 540 is
        // one full turn more.
        state.angle = unit_.gradient.type == Gradient::kLinear ? 180.0 : 0.0;
        state.scale = 100.0;
        state.offsetX = input_ ? (input_->width() - kPreviewWidth) / 2 : 0;
        state.offsetY = input_ ? (input_->height() - kPreviewHeight) / 2 : 0;
        refreshPreview(true);
    }
    // Ends a drag that a press of the double click may have begun, also when the click lies
    // outside the preview.
    endPreviewDrag();
    return false;
}
