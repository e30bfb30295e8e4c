#pragma once

#include "scene/SceneUndo.h"

class SceneX;

// A scene's undo history: made on the scene's first request, deleted with the scene.
class UndoHistory : public SceneUndo {
public:
    explicit UndoHistory(SceneX* scene) : scene_(scene) {}
    SceneX* scene() const { return scene_; }

private:
    SceneX* scene_;
};
