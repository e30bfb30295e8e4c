#pragma once

class Camera;

// The lens presets 0 .. 6 (orthographic, 12, 28, 50, 85, 200 and 1000 mm) and the standard views 0 .. 10 (front,
// right, left, top, high right, low right, high left, low left, back, bottom, and the lighting viewer's close-up)
// that the view commands, the camera views and new scenes put cameras in.
constexpr int kLensPresetCount = 7;
constexpr int kStandardViewCount = 11;
constexpr int kCloseUpView = 10;

// How a standard view frames the scene afterwards.
struct CameraFit {
    // Fit at all (never for the close-up view).
    bool fit = false;
    // To every visible object rather than to the selection.
    bool all = true;
    bool useLocal = false;
    bool parentBoundsKind = false;
};

// Nothing for a null camera or a number out of range.
void applyLensPreset(Camera* camera, int preset);
void applyStandardCameraView(Camera* camera, int view, const CameraFit& fit);
// "#<mm>" is a custom lens (perspective, 35 mm film); any other text is read as a preset number.
void applyLensText(Camera* camera, const char* text);
