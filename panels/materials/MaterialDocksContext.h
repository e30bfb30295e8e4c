#pragma once

#include <functional>

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"

class Camera;
class Object;
class SceneX;
class SwatchLibraries;

// What the Material Docks panel reaches beyond itself: the selection through the object manager, the undo
// history, the neighbouring panels and the render settings the Camera View spread uses. The application fills
// it; each call may be empty (tests, a program without the neighbouring panels), and an empty call does nothing.
struct MaterialDocksContext {
    // The document's swatch libraries; none: the docks show nothing.
    SwatchLibraries* libraries = nullptr;
    std::function<SceneX*()> scene;
    // The object whose parts the docks show (the primary selection), and the first selected object, or none.
    std::function<Object*()> primaryObject;
    std::function<Object*()> firstSelectedObject;
    // Every selected object as the object manager walks the selection.
    std::function<void(DynArray<Object*>& out)> selectedObjects;
    // Gives that part of every selected object the material; false when declined or nothing took it.
    std::function<bool(int part, const NameRef& material, bool recordUndo, bool confirm)> applyMaterial;
    // One undo step for the selected objects (with their styles), followed by the material when it is set.
    std::function<void(const NameRef& material)> recordSelectionUndo;
    // The open panel of a kind hears that its selection changed, with the panel's own level.
    std::function<void(int panelKind, int level)> tellPanel;
    std::function<bool(int panelKind)> isPanelOpen;
    // The Object Style Swatches panel re-renders the swatch holding the style the Material Splits panel edits.
    std::function<void()> refreshSplitsStyleSwatch;
    // The Material Editor redraws its swatch.
    std::function<void()> redrawEditorSwatch;
    // The camera the Camera View mapping projects through, and the render size and pixel aspect.
    std::function<Camera*()> sceneCamera;
    std::function<void(int& width, int& height, double& pixelAspect)> renderSize;
    std::function<void()> beep;
    // A question with two buttons (1 the first); the toolkit's alert when empty.
    std::function<int(const char* message, const char* first, const char* second)> ask;
    // The plain message of the OK alert; the toolkit's alert when empty.
    std::function<void(const char* message)> tellUser;

    void tell(int panelKind, int level) const {
        if (tellPanel) tellPanel(panelKind, level);
    }
    bool isOpen(int panelKind) const { return isPanelOpen && isPanelOpen(panelKind); }
};
