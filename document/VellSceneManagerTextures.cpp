// The scene manager's texture warm-up: the pictures of the current scene's image maps, decoded ahead of a draw.
#include "document/VellSceneManager.h"
#include "scene/SceneX.h"
#include "shading/ImageMap.h"
#include "shading/MapTextureCache.h"

void VellSceneManager::cacheSceneTextures() {
    MapTextureCache* cache = MapTextureCache::installed();
    if (cache == nullptr || currentScene_ == nullptr) return;
    const double time = cache->currentTime();
    for (int i = 0; i < currentScene_->imageMapCount(); ++i)
        cache->textureFor(static_cast<ImageMap*>(currentScene_->imageMapAt(i)), time, true, false);
}
