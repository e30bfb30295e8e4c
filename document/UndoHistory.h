#pragma once

class SceneX;

// The least of a scene's undo history that the scene graph needs: created on the first request, deleted with
// the scene. Recording and stepping belong to the scene documents subsystem.
class UndoHistory {
public:
  explicit UndoHistory(SceneX* scene) : scene_(scene) {}
  SceneX* scene() const { return scene_; }

private:
  SceneX* scene_;
};
