// The scene manager's relinking of missing pictures, with the two flags that keep the user from being asked again.
#include "document/VellSceneManager.h"

int VellSceneManager::relinkSceneMaps(SceneX* scene, const MissingPictureLocator& locate, bool ask, bool refresh) {
    if (refresh) {
        missingMapsDeclined_ = false;
        refreshMaterialTextures(currentScene_);
    }
    const bool asking = ask && !missingMapsDeclined_;
    const int result = skipMissingMapCheck_ ? 0 : relinkImageFiles(scene, locate, asking);
    missingMapsDeclined_ = !(asking && result >= 0);
    return result;
}
