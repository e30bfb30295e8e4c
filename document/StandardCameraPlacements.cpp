// The lens presets and standard views of the cameras.
#include "document/StandardCameraPlacements.h"

#include "foundation/Vector3.h"
#include "shading/Camera.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Puts a camera into a numbered standard view, or gives it a numbered or custom lens. A number is
// checked against its count and then used as the index into a constant table, so the order of the
// rows is the numbering. Lens text goes through applyLensText, which either passes a preset number
// on to applyLensPreset or sets a custom focal length itself. Nothing is kept here between calls;
// the results go straight into the camera.
constexpr double kFilmWidth = 35.0;
constexpr double kOrthographicAperture = 200.0;
constexpr double kFitMargin = 0.1;
// Focal lengths of presets 1 .. 6; preset 0 keeps the lens and goes orthographic.
constexpr double kPresetLens[kLensPresetCount] = {0.0, 12.0, 28.0, 50.0, 85.0, 200.0, 1000.0};

struct StandardView {
    Vector3 eye;
    double distance;
    double tumbleLeftRight;
    double tumbleUpDown;
};

// The distance matches the length from the origin to the eye: for {300, 500, 500} that is the root
// of 590000, about 768. Change the two together.
constexpr StandardView kViews[kStandardViewCount] = {
    {{0, 0, 500}, 500, 0, 0},
    {{500, 0, 0}, 500, 90, 0},
    {{-500, 0, 0}, 500, -90, 0},
    {{0, 500, 0}, 500, 0, -90},
    {{300, 500, 500}, 768, 30, -20},
    {{300, -500, 500}, 768, 30, 20},
    {{-300, 500, 500}, 768, -30, -20},
    {{-300, -500, 500}, 768, -30, 20},
    {{0, 0, -500}, 500, 180, 0},
    {{0, -500, 0}, 500, 0, 90},
    {{0, 0, 9}, 9, 0, 0},
};

} // namespace

void applyLensPreset(Camera* camera, int preset) {
    if (camera == nullptr || preset < 0 || preset >= kLensPresetCount) return;
    char text[8];
    std::snprintf(text, sizeof text, "%d", preset);
    camera->setLensType(text);
    // Returns before setLens, so the 0.0 in the table's first slot never reaches the camera.
    if (preset == 0) {
        camera->setProjection(Camera::kOrthographic);
        camera->setAperture(kOrthographicAperture);
        return;
    }
    camera->setProjection(Camera::kPerspective);
    camera->setAperture(kFilmWidth);
    camera->setLens(kPresetLens[preset]);
}

void applyStandardCameraView(Camera* camera, int view, const CameraFit& fit) {
    if (camera == nullptr || view < 0 || view >= kStandardViewCount) return;
    const StandardView& v = kViews[view];
    camera->setTarget(Vector3{0, 0, 0});
    camera->setRoll(0.0);
    camera->setEye(v.eye);
    camera->setDistance(v.distance);
    camera->setTumbleLeftRight(v.tumbleLeftRight);
    camera->setTumbleUpDown(v.tumbleUpDown);
    if (!fit.fit || view == kCloseUpView) return;
    if (fit.all)
        camera->fitToScene(Camera::FitOptions{kFitMargin, fit.useLocal, fit.parentBoundsKind}, false);
    else
        camera->fitToSelection(kFitMargin, fit.useLocal, fit.parentBoundsKind);
}

void applyLensText(Camera* camera, const char* text) {
    if (camera == nullptr || text == nullptr) return;
    // "3" selects preset 3, the 50 mm lens, while "#35" sets 35 mm directly. Text without a
    // leading number reads as 0 and so gives the orthographic preset.
    if (text[0] != '#') {
        applyLensPreset(camera, std::atoi(text));
        return;
    }
    camera->setProjection(Camera::kPerspective);
    camera->setAperture(kFilmWidth);
    camera->setLens(std::atoi(text + 1));
    camera->setLensType(text);
}
