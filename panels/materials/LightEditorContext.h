#pragma once

#include <functional>

class Camera;
class SwatchLibraries;
class VellSceneRenderer;

// What the Light Editor reaches beyond the light it edits. The application fills it; each call may be empty
// (tests, a program without a 3D Preview), and an empty call does nothing.
struct LightEditorContext {
    // The document's swatch libraries and scene manager; none: the editor shows nothing.
    SwatchLibraries* libraries = nullptr;
    // Draws the lighting viewer; none: the viewer stays blank.
    VellSceneRenderer* renderer = nullptr;
    // The open panel of a kind hears that its selection changed, with the panel's own level.
    std::function<void(int panelKind, int level)> tellPanel;
    // The main camera the viewer's sphere is seen like.
    std::function<Camera*()> sceneCamera;
    // The 3D Preview's light manipulators follow the chosen light.
    std::function<void(int lightIndex)> retargetLightManipulators;
    // The 3D Preview's views draw again at once.
    std::function<void()> redrawViews;

    void tell(int panelKind, int level) const {
        if (tellPanel) tellPanel(panelKind, level);
    }
};
