#pragma once

class SceneX;

// Keeps the scenes the application has open and which of them is current. The scene is owned elsewhere; the
// manager only points at it.
class VellSceneManager {
public:
    SceneX* currentScene() const { return currentScene_; }
    void setCurrentScene(SceneX* scene) { currentScene_ = scene; }
    // Set while the scene manager works offline; the scene views then show their red offline border.
    bool offlineMode() const { return offlineMode_; }
    void setOfflineMode(bool on) { offlineMode_ = on; }

private:
    SceneX* currentScene_ = nullptr;
    bool offlineMode_ = false;
};
