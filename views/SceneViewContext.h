// What a scene view works with around it: the document's scene manager (the current scene), the renderer that
// draws it, the Object List panel's layer list while that panel is open, the track manager's set mode, and where
// its messages for the user go.
#pragma once

#include <functional>

#include "views/SceneViewInput.h"

class VellLayerList;
class VellSceneManager;
class VellSceneRenderer;
class SceneX;

struct SceneViewContext {
    VellSceneManager* scenes = nullptr;
    VellSceneRenderer* renderer = nullptr;
    // Null while the Object List panel is closed.
    VellLayerList* layerList = nullptr;
    bool trackSetMode = false;
    // The animation time the background picture is looked up at.
    double currentSeconds = 0.0;
    // Messages for the user; the toolkit's message box when empty.
    std::function<void(const char* message)> showMessage;
    // What the mouse and keys reach beyond the view.
    SceneViewInputHooks input;

    SceneX* currentScene() const;
    void tellUser(const char* message) const;
};
