// ProfileLibrary: the scene of ready-made profiles that the application keeps.
#include "extrude/ProfileLibrary.h"

#include "extrude/Profile.h"
#include "scene/SceneX.h"

#include <atomic>

namespace {
// Keeps one program-wide scene pointer in an atomic, so that it can be set and read from different
// threads, and looks up profiles by index through it.
std::atomic<SceneX*> libraryScene{nullptr};
}

void setProfileLibraryScene(SceneX* scene) {
    libraryScene.store(scene);
}
SceneX* profileLibraryScene() {
    return libraryScene.load();
}

Profile* profileLibraryAt(int index) {
    // Loaded once, so the checks and the lookup use the same scene.
    SceneX* scene = libraryScene.load();
    if (scene == nullptr || index < 0 || index >= scene->profileCount()) return nullptr;
    return static_cast<Profile*>(scene->profileAt(index));
}
