// What a scene view works with around it: the document's scene manager (the current scene), the renderer that
// draws it, the members of the Object List panel's rows while that panel is open, the track manager's set mode,
// and where its messages for the user go.
#pragma once

#include <functional>

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "views/SceneViewInput.h"

class VellSceneManager;
class VellSceneRenderer;
class SceneX;

struct SceneViewContext {
    VellSceneManager* scenes = nullptr;
    VellSceneRenderer* renderer = nullptr;
    // The members of the Object List's rows in list order (parents before their children); false, and nothing
    // collected, while the Object List panel is closed. Empty: no Object List.
    std::function<bool(DynArray<NameRef>& members)> collectRowMembers;
    bool trackSetMode = false;
    // The animation time the background picture is looked up at.
    double currentSeconds = 0.0;
    // Messages for the user; the toolkit's message box when empty.
    std::function<void(const char* message)> showMessage;
    // What the mouse and keys reach beyond the view.
    SceneViewInputHooks input;

    SceneX* currentScene() const;
    // Whether an Object List lends its rows, and their members.
    bool rowMembers(DynArray<NameRef>& members) const;
    void tellUser(const char* message) const;
};
