// The resource pictures that controls share, loaded once each and freed when the program ends.
#include "toolkit/ovControl.h"
#include "toolkit/ovPicture.h"

#include <map>
#include <memory>

namespace {

std::map<int, std::unique_ptr<ovPicture>>& pictureCache() {
    static std::map<int, std::unique_ptr<ovPicture>> cache;
    return cache;
}

} // namespace

ovPicture* ovControl::pictureFromResource(int resourceId) {
    if (resourceId < 0) return nullptr;
    std::unique_ptr<ovPicture>& picture = pictureCache()[resourceId];
    if (!picture) picture = std::make_unique<ovPicture>(resourceId);
    return picture.get();
}

void ovControl::freePictureCache() {
    pictureCache().clear();
}
