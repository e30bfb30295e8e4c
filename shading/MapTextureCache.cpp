// The decoded pictures of image maps and host layers as the shading asks for them.
#include "shading/MapTextureCache.h"

#include <atomic>

namespace {

std::atomic<MapTextureCache*> installedCache{nullptr};

} // namespace

MapTextureCache* MapTextureCache::installed() {
    return installedCache.load(std::memory_order_acquire);
}

void MapTextureCache::install(MapTextureCache* cache) {
    installedCache.store(cache, std::memory_order_release);
}
