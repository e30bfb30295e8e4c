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
