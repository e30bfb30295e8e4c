// The resource pictures that controls share, loaded once each.
#include "foundation/DynArray.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovPicture.h"

namespace {

DynArray<ovPicture*>& pictureCache() {
    static DynArray<ovPicture*> cache{0, 10};
    return cache;
}

} // namespace

ovPicture* ovControl::pictureFromResource(int resourceId) {
    if (resourceId < 0) return nullptr;
    DynArray<ovPicture*>& cache = pictureCache();
    while (cache.count() <= resourceId) cache.append(nullptr);
    if (cache[resourceId] == nullptr) cache[resourceId] = new ovPicture(resourceId);
    return cache[resourceId];
}

void ovControl::freePictureCache() {
    DynArray<ovPicture*>& cache = pictureCache();
    for (int i = 0; i < cache.count(); ++i) delete cache[i];
    cache.clear();
}
