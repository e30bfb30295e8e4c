// EditorMaterialKeeper: the Material Editor's material kept aside while the swatch libraries are reloaded.
#include "app/EditorMaterialKeeper.h"

#include "scene/SceneX.h"
#include "shading/MaterialX.h"

// Copies the named material into a scratch scene, from which restoreInto can make it again;
// without a scene, a name or such a material no copy is kept.
EditorMaterialKeeper::EditorMaterialKeeper(SceneX* scene, const std::string& name) : name_(name) {
    if (scene == nullptr || name_.empty()) return;
    auto* shown = dynamic_cast<MaterialX*>(scene->findMaterial(name_.c_str()));
    if (shown == nullptr) return;
    scratch_ = std::make_unique<SceneX>(kScratchSceneName);
    kept_ = new MaterialX(scratch_.get(), kKeptName, shown);
}

EditorMaterialKeeper::~EditorMaterialKeeper() = default;

bool EditorMaterialKeeper::restoreInto(SceneX* scene) {
    // A material already under that name is never replaced.
    if (kept_ == nullptr || scene == nullptr || scene->findMaterial(name_.c_str()) != nullptr) return false;
    new MaterialX(scene, name_.c_str(), kept_);
    return true;
}
