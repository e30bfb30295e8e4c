// LayerParamImages: the pictures of the layers chosen in the effect's layer parameters.
#include "plugin/effect/layer_utilities/LayerParamImages.h"

#include "plugin/effect/WorldToImage.h"
#include "render/image/ImageBuffer.h"
#include "scene/SceneX.h"
#include "shading/SceneImages.h"

#include <cstdlib>
#include <cstring>

using namespace hostsdk;

namespace {

// Turns the layers picked in the effect's layer parameters into a list of names or of owned image
// copies. Both listing functions test the host's callbacks first, then check out one parameter at
// a time through a scoped object, so each is given back before the next is taken. A layer counts
// only when it has data and a nonzero width and height.
bool hasPixels(const HostWorld& world) {
    return world.data != nullptr && world.width != 0 && world.height != 0;
}

// The parameter checked out at the call's time and checked back in when this ends.
class CheckedOutParam {
public:
    CheckedOutParam(const HostCallData* inData, int32_t index) : inData_(inData) {
        ok_ = inData->utils->checkoutParam(inData->effectRef, index, inData->currentTime, inData->timeStep,
                                           inData->timeScale, &def_) == 0;
    }
    ~CheckedOutParam() {
        // Only a successful checkout is given back, with the definition the host filled in, so
        // inData must outlive this object.
        if (ok_ && inData_->utils->checkinParam != nullptr) inData_->utils->checkinParam(inData_->effectRef, &def_);
    }
    // A copy would check the same parameter in twice.
    CheckedOutParam(const CheckedOutParam&) = delete;
    CheckedOutParam& operator=(const CheckedOutParam&) = delete;
    bool ok() const { return ok_; }
    const HostParamDef& def() const { return def_; }

private:
    const HostCallData* inData_;
    HostParamDef def_;
    bool ok_ = false;
};

bool canCheckOut(const HostCallData* inData) {
    return inData != nullptr && inData->utils != nullptr && inData->utils->checkoutParam != nullptr;
}

// The map's id behind "|ExtMap" ("3" of "|ExtMap3"); empty for another name.
std::string externalMapId(const std::string& name) {
    const size_t prefix = std::strlen(kExternalMapPrefix);
    // A name shorter than the prefix compares unequal, so substr is reached only after a full
    // match.
    return name.compare(0, prefix, kExternalMapPrefix) == 0 ? name.substr(prefix) : std::string();
}

} // namespace

void listFilledLayerParams(const HostCallData* inData, const std::vector<LayerMapEntry>& entries,
                           std::vector<std::string>& names) {
    names.clear();
    if (!canCheckOut(inData)) return;
    for (const LayerMapEntry& entry : entries) {
        if (entry.paramIndex < 0) continue;
        CheckedOutParam param(inData, entry.paramIndex);
        if (param.ok() && hasPixels(param.def().layer)) names.push_back(entry.imageName);
    }
}

void fetchLayerParamImages(const HostCallData* inData, SceneX* scene, const std::vector<LayerMapEntry>& entries,
                           std::vector<std::unique_ptr<ImageBuffer>>& images, std::vector<std::string>& names,
                           const LayerImageFetch& fetch) {
    images.clear();
    if (!canCheckOut(inData)) return;
    for (const LayerMapEntry& entry : entries) {
        const std::string id = externalMapId(entry.imageName);
        // Runs before the index test, so an entry without a parameter still gets its external map.
        if (scene != nullptr && !id.empty()) sceneimages::ensureExternalMap(scene, id.c_str(), nullptr);
        if (entry.paramIndex < 0) continue;
        std::unique_ptr<ImageBuffer> picture;
        {
            // The inner block checks the parameter in as soon as the picture is copied.
            CheckedOutParam param(inData, entry.paramIndex);
            const HostWorld& world = param.def().layer;
            if (param.ok() && hasPixels(world)) {
                names.push_back(entry.imageName);
                // Without a scene or a map id nothing counts as used, so onlyUsed then keeps no
                // picture, though the name is still listed.
                const bool used = scene != nullptr && !id.empty() && scene->anyMaterialUsesLayer(std::atoi(id.c_str()));
                if (!fetch.onlyUsed || used)
                    picture = copyWorldToImage(world, world.format, entry.imageName.c_str(), entry.offsetX,
                                               entry.offsetY, false);
            }
        }
        // If the second of three layers is empty, recordBlanks yields picture, null, picture;
        // without it the list has two elements and positions no longer match the entries.
        if (picture || fetch.recordBlanks) images.push_back(std::move(picture));
    }
}
