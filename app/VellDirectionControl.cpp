// VellDirectionControl: the direction control with a rendered, shaded arrow.
#include "app/VellDirectionControl.h"

#include <algorithm>

#include "app/OrvalisApp.h"
#include "app/VellPrefs.h"
#include "foundation/Matrix4.h"
#include "foundation/RGBAColor.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovToolkitResources.h"

namespace {

// Renders an arrow scene into a picture, keeps that picture, and paints the control from it.
// Painting and commands both go through updateShadedPicture, which compares the angles and client
// size with those of the kept picture and calls renderShadedPicture when they differ. The scene
// comes from the application's preferences, while the renderer, the backdrop and the finished
// picture belong to the control. When there is no scene or the render fails, a picture without an
// arrow is kept instead, so painting still has something to draw.
const RGBAColor kBackdropGrey{140.0f / 255.0f, 140.0f / 255.0f, 140.0f / 255.0f, 1.0f};

// Null when there is no application or it has no preferences yet; the caller then makes a picture
// without an arrow.
SceneX* directionScene() {
    OrvalisApp* app = OrvalisApp::instance();
    return app != nullptr && app->prefs() != nullptr ? app->prefs()->directionScene() : nullptr;
}

// Clamps first, since converting a float outside the byte's range is undefined. The fraction is
// dropped: 0.5 gives 127, 1.2 gives 255.
uint8_t toByte(float c) {
    return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f);
}

} // namespace

VellDirectionControl::VellDirectionControl(const char* name, const ovRect& rect, ovWindow* parent, int id,
                                           double angleA, double angleB, bool threeD)
    : VellControlPress(name, rect, parent, id, angleA, angleB, threeD) {
    // Comes before the backdrop is fetched from the resources on the next line.
    ovRegisterToolkitResources();
    background_ = ImageBuffer::fromResource(kBackgroundPicture, false);
}

VellDirectionControl::~VellDirectionControl() = default;

// The flat form ignores b: an a of 30 gives the rotations -90, 30 and 0. In the 3-D form 30 and 45
// give -30, -45 and 0.
Matrix4 VellDirectionControl::arrowMatrix(double a, double b, bool threeD) {
    Matrix4 m;
    if (threeD)
        m.makeEulerRotation(-a, -b, 0.0, "zyx");
    else
        m.makeEulerRotation(-90.0, a, 0.0, "zyx");
    return m;
}

void VellDirectionControl::updateShadedPicture() {
    ovRect client;
    getClientRect(client);
    const int w = client.width(), h = client.height();
    double a = 0.0, b = 0.0;
    getAngles(&a, &b);
    // Exact comparison is right here, because the kept angles are copies of what getAngles
    // answered and not results of a calculation.
    if (shaded_ && shaded_->width() == w && shaded_->height() == h && a == shadedA_ && b == shadedB_) return;
    renderShadedPicture(w, h);
    // The angles are noted even if the render failed, so a failing scene is not tried again at
    // every paint but at the next change of angle or size.
    shadedA_ = a;
    shadedB_ = b;
}

void VellDirectionControl::renderShadedPicture(int width, int height) {
    // At least 1 by 1, so an empty client area still gets a picture; the render itself is skipped
    // for such a size.
    auto picture = std::make_unique<ovPicture>(std::max(width, 1), std::max(height, 1), 24);
    SceneX* scene = directionScene();
    // The arrow is the first object of the scene.
    Object* arrow = scene != nullptr && scene->objectCount() > 0 ? scene->objectAt(0) : nullptr;
    std::unique_ptr<ImageBuffer> image;
    if (arrow != nullptr && width > 0 && height > 0) {
        double a = 0.0, b = 0.0;
        getAngles(&a, &b);
        // The scene is not the control's own, and another control may have turned the arrow since,
        // so the matrix is set before each render.
        arrow->transform().setMatrix(arrowMatrix(a, b, is3D()));
        // Made at the first render and kept for the later ones; a control that is not painted does
        // not pay for it.
        if (!renderer_) renderer_ = std::make_unique<VellSceneRenderer>();
        ViewDisplayState state;
        renderer_->prepareDirectionControlState(state, width, height);
        try {
            // A scene error leaves the image empty and the picture without an arrow. Other
            // exceptions pass through, and the earlier kept picture then stays in place.
            image = renderer_->renderFrame(*scene, state);
        } catch (const SceneRenderError&) {
            image.reset();
        }
        // Counts attempts, including those that ended in a scene error.
        ++renderCount_;
    }
    if (image) {
        // The backdrop is made for the usual size; at another size the arrow sits on its grey.
        if (!background_ || image->compositeOver(*background_, false, false) != 0)
            image->compositeOverColor(kBackdropGrey, false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                RGBAColor c;
                // A pixel that cannot be read or has no address in the picture is left as it was.
                if (image->getPixel(x, y, c) != 0) continue;
                uint8_t* bytes = picture->pixelAddress(x, y);
                if (bytes == nullptr) continue;
                // The picture stores blue first, then green and red.
                bytes[0] = toByte(c.b);
                bytes[1] = toByte(c.g);
                bytes[2] = toByte(c.r);
            }
    }
    // Replaced at the very end, so shaded_ is set whenever this method returns; onPaint relies on
    // that.
    shaded_ = std::move(picture);
}

bool VellDirectionControl::onPaint(ovEvent&) {
    updateShadedPicture();
    ovPaintDevice device(this);
    shaded_->draw(device, 0, 0, 0, 0, 0);
    return false;
}

bool VellDirectionControl::onCommand(ovEvent& event) {
    // The base comes first because the command may change the angles, which the picture is then
    // checked against.
    const bool handled = ovDirection::onCommand(event);
    updateShadedPicture();
    invalidateNow();
    return handled;
}

bool VellDirectionControl::onMouseMove(ovEvent& event) {
    VellControlPress::onMouseMove(event);
    // Redrawn while the button is held, so the arrow follows the drag; plain movement over the
    // control costs no redraw.
    if (isPressed()) redraw();
    return true;
}
