#pragma once

class Camera;

// The standard camera placements of the views menu and the lens presets of the scene view's lens menu.

// The views: 0 front, 1 right, 2 left, 3 top, 4 high right, 5 low right, 6 high left, 7 low left, 8 back,
// 9 bottom, 10 the lighting viewer's close-up front view.
enum StandardView : int {
    kViewFront = 0,
    kViewRight = 1,
    kViewLeft = 2,
    kViewTop = 3,
    kViewHighRight = 4,
    kViewLowRight = 5,
    kViewHighLeft = 6,
    kViewLowLeft = 7,
    kViewBack = 8,
    kViewBottom = 9,
    kViewLightingCloseUp = 10,
};
constexpr int kStandardViewCount = 11;

// The lens presets: 0 orthographic, then 12, 28, 50, 85, 200 and 1000 mm lenses on a 35 mm film width.
constexpr int kLensPresetCount = 7;
constexpr int kLensOrthographic = 0;
constexpr int kLensNormal = 3;
constexpr int kLensPortrait = 4;

// How a standard view frames the scene once placed.
struct ViewFit {
    bool fit = false;
    // Frames every visible object (with the two box options of the camera's fit), else the selection.
    bool fitAll = true;
    bool useLocalBoxes = false;
    bool parentBoxes = false;
};

// Places the camera at the view: target at the origin, no roll, the view's eye, distance and tumble angles; then
// fits it when asked (never the close-up). A null camera or an unknown view changes nothing.
void applyStandardCameraView(Camera* camera, int view, const ViewFit& fit = {});
// Sets the lens-type text to the preset's number and applies the preset. A null camera or an unknown preset
// changes nothing; the orthographic preset keeps the lens.
void applyLensPreset(Camera* camera, int preset);
// "#<mm>" is a custom perspective lens of that focal length on a 35 mm film width (the text is kept as the lens
// type); any other text is a preset number.
void applyLensText(Camera* camera, const char* text);
