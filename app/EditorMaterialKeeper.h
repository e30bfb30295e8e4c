#pragma once

#include <memory>
#include <string>

class MaterialX;
class SceneX;

// Keeps the Material Editor's material across the set-up window's start: a copy of the scene's material of the
// remembered name is held in a scratch scene, and put back under that name when the start (a reload of the swatch
// libraries) took it out of the scene. The scratch scene goes with the keeper.
class EditorMaterialKeeper {
public:
    static constexpr const char* kScratchSceneName = "__ovSaveMatScene";
    static constexpr const char* kKeptName = "__ovSaveMat";

    EditorMaterialKeeper(SceneX* scene, const std::string& name);
    ~EditorMaterialKeeper();
    EditorMaterialKeeper(const EditorMaterialKeeper&) = delete;
    EditorMaterialKeeper& operator=(const EditorMaterialKeeper&) = delete;

    bool holdsCopy() const { return kept_ != nullptr; }
    // Makes the material again in the scene from the copy when the scene no longer has one of the name; true
    // when it did.
    bool restoreInto(SceneX* scene);

private:
    std::string name_;
    std::unique_ptr<SceneX> scratch_;
    MaterialX* kept_ = nullptr;
};
