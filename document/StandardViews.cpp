// The standard camera placements and the lens presets.
#include "document/StandardViews.h"

#include "shading/Camera.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Turns view numbers and lens choices into settings on a camera. A view number picks a row of
// kViews, whose placement is written to the camera before an optional fit to the scene or the
// selection. Lens text is either a custom focal length, set directly, or a preset number passed on
// to applyLensPreset. The functions share only constant tables.
struct ViewPlacement {
    Vector3 eye;
    double distance;
    double tumbleLeftRight;
    double tumbleUpDown;
};

// Rows follow the values of the StandardView enum: kViewTop is 3, so the fourth row has its eye at
// y = 500 and an up-down tumble of -90. A new view needs its row at the same position as its enum
// value.
constexpr ViewPlacement kViews[kStandardViewCount] = {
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

// Focal lengths in millimetres of the perspective presets; the film width is 35 mm.
constexpr double kPresetLens[kLensPresetCount] = {0, 12, 28, 50, 85, 200, 1000};
constexpr double kFilmWidth = 35.0;
constexpr double kOrthographicAperture = 200.0;
constexpr double kFitMargin = 0.1;

} // namespace

void applyStandardCameraView(Camera* camera, int view, const ViewFit& fit) {
    if (camera == nullptr || view < 0 || view >= kStandardViewCount) return;
    const ViewPlacement& placement = kViews[view];
    camera->setTarget(Vector3());
    camera->setRoll(0.0);
    camera->setEye(placement.eye);
    camera->setDistance(placement.distance);
    camera->setTumbleLeftRight(placement.tumbleLeftRight);
    camera->setTumbleUpDown(placement.tumbleUpDown);
    // The close-up stays at its own distance of 9 even when a fit is asked for.
    if (!fit.fit || view == kViewLightingCloseUp) return;
    if (fit.fitAll) {
        Camera::FitOptions options;
        options.margin = kFitMargin;
        options.useLocal = fit.useLocalBoxes;
        options.parentBoundsKind = fit.parentBoxes;
        camera->fitToScene(options, false);
    } else {
        camera->fitToSelection(kFitMargin, fit.useLocalBoxes, fit.parentBoxes);
    }
}

void applyLensPreset(Camera* camera, int preset) {
    if (camera == nullptr || preset < 0 || preset >= kLensPresetCount) return;
    char text[Camera::kLensTypeSize];
    std::snprintf(text, sizeof text, "%d", preset);
    camera->setLensType(text);
    // The orthographic preset has no focal length, so this branch ends before the table is read.
    if (preset == kLensOrthographic) {
        camera->setProjection(Camera::kOrthographic);
        camera->setAperture(kOrthographicAperture);
        return;
    }
    camera->setProjection(Camera::kPerspective);
    camera->setAperture(kFilmWidth);
    camera->setLens(kPresetLens[preset]);
}

void applyLensText(Camera* camera, const char* text) {
    if (camera == nullptr || text == nullptr) return;
    if (text[0] != '#') {
        applyLensPreset(camera, std::atoi(text));
        return;
    }
    camera->setProjection(Camera::kPerspective);
    camera->setAperture(kFilmWidth);
    // Reads past the '#', so "#35" gives 35; atoi stops at the first character that is not a
    // digit.
    camera->setLens(std::atoi(text + 1));
    camera->setLensType(text);
}
