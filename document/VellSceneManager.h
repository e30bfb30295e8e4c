#pragma once

class SceneX;

// Keeps the scenes the application has open and which of them is current. The scene is owned elsewhere; the
// manager only points at it.
class VellSceneManager {
public:
    SceneX* currentScene() const { return currentScene_; }
    void setCurrentScene(SceneX* scene) { currentScene_ = scene; }

private:
    SceneX* currentScene_ = nullptr;
};
