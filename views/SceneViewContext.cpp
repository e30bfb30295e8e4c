// SceneViewContext: the current scene and the user's messages of a scene view.
#include "views/SceneViewContext.h"

#include "document/VellSceneManager.h"
#include "toolkit/ovAlert.h"

SceneX* SceneViewContext::currentScene() const {
    return scenes ? scenes->currentScene() : nullptr;
}

void SceneViewContext::tellUser(const char* message) const {
    if (showMessage)
        showMessage(message);
    else
        ovMessageBox(message, nullptr);
}

bool SceneViewContext::rowMembers(DynArray<NameRef>& members) const {
    members.clear();
    return collectRowMembers && collectRowMembers(members);
}
