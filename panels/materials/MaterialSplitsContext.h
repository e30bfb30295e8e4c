#pragma once

#include <functional>

class ObjectX;
class SceneX;
class SwatchLibraries;
class VellSceneRenderer;
class VellStyle;

// What the Material Splits panel, its tool strip and its canvas reach beyond themselves. The application fills
// it; each call may be empty (tests, a program without the neighbouring panels), and an empty call does nothing.
struct MaterialSplitsContext {
    // The document's swatch libraries: the docks the drops look in and the material list copies join.
    SwatchLibraries* libraries = nullptr;
    std::function<SceneX*()> scene;
    // The extruded object the canvas draws: the object manager's current one (a selected text's first glyph).
    std::function<ObjectX*()> currentExtruded;
    VellSceneRenderer* renderer = nullptr;
    // The pending edit of the canvas copied to every selected extruded object's style, without an undo step:
    // the element (shape row) and kind of the setting (1 front, 2 back material, 4 perimeter, 8 hole intervals),
    // and for the interval kinds the material one interval of the element takes.
    struct PendingEdit {
        int element = 0;
        int kind = 0;
        int interval = 0;
        int material = 0;
    };
    std::function<void(const PendingEdit& edit)> applyStyleSetting;
    // The open Material Docks panel puts the swatch (none: empty) into the dock and gives it to the selection.
    std::function<void(int dock, VellStyle* swatch)> setDockMaterial;
    // The open panel of a kind hears that its selection changed, with the panel's own level.
    std::function<void(int panelKind, int level)> tellPanel;
    // The Object Style Swatches panel re-renders the swatch whose style holds the edited style.
    std::function<void()> refreshStyleSwatch;
    // The camera manager keeps the view the canvas now shows, and fits "profile_cam" to the canvas.
    std::function<void()> storeCurrentView;
    std::function<void(int width, int height, bool zoom)> fitProfileCamera;

    void tell(int panelKind, int level) const {
        if (tellPanel) tellPanel(panelKind, level);
    }
};
