// OrvalisPlug: the host layers chosen in the effect's layer maps handed to the renderer as pictures.
#include "plugin/effect/OrvalisPlug.h"

#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/LayerMaps.h"
#include "plugin/effect/WorldToImage.h"
#include "render/gl/TextureCacheGL.h"
#include "render/image/ImageBuffer.h"
#include "shading/SceneImages.h"

#include <string>

using namespace hostsdk;

namespace {

// The part of the map's name behind "|ExtMap": "BGMedia" for the background, else the map's number.
std::string externalMapId(const LayerMapEntry& map, bool background) {
    if (background) return "BGMedia";
    const std::string prefix = kExternalMapPrefix;
    // "|ExtMap3" gives "3"; a name that is no longer than the prefix gives an empty id.
    return map.imageName.size() > prefix.size() ? map.imageName.substr(prefix.size()) : std::string();
}

} // namespace

// Takes each map from host layer to cached picture in one pass. A map with no parameter, a failed
// ordinary checkout or an empty layer is passed over and its loaded entry stays false, while a
// failed smart checkout ends the whole call with its error.
int OrvalisPlug::fetchLayerMapImages(const std::vector<LayerMapEntry>& maps, std::vector<bool>& loaded,
                                     int backgroundIndex, bool skipSizeCheck) {
    // Sized before any return, so the entries match the maps' indexes even when nothing can be
    // fetched.
    loaded.assign(maps.size(), false);
    HostCallData* inData = context_.inData;
    if (!app_ || inData == nullptr || inData->utils == nullptr || inData->utils->checkoutParam == nullptr) return 0;
    SceneX* scene = app_->sceneManager().currentScene();
    auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
    const auto* smartExtra = static_cast<const HostSmartRenderExtra*>(context_.extra);
    int lastError = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        const LayerMapEntry& map = maps[i];
        if (map.paramIndex < 0) continue;
        int width = 0, height = 0;
        // Only the yes or no counts here; width and height are not used further. The check does
        // its own checkout and checkin, so nothing is left open when a map is skipped.
        if (!skipSizeCheck && !layerParamFrameSize(map.paramIndex, width, height)) continue;
        HostWorld world;
        HostParamDef def;
        bool checkedOut = false;
        if (isSmartRender()) {
            // A smart render needs the call's extra data, since its pixels come from that
            // structure's callback and not from checkoutParam.
            if (smartExtra == nullptr || smartExtra->checkoutLayerPixels == nullptr) return kErrBadCallbackParam;
            HostWorld* pixels = nullptr;
            if (const int error = smartExtra->checkoutLayerPixels(inData->effectRef, map.paramIndex, &pixels))
                return error;
            // With the size check skipped, an empty layer may get this far; the input layer's
            // pixels then stand in for it.
            if (skipSizeCheck && (pixels == nullptr || pixels->data == nullptr || pixels->width == 0)) {
                if (const int error =
                        smartExtra->checkoutLayerPixels(inData->effectRef, kCheckoutInputForOutputRect, &pixels))
                    return error;
            }
            // Only the structure is copied; its data pointer still refers to the host's pixels.
            if (pixels != nullptr) world = *pixels;
        } else {
            lastError = inData->utils->checkoutParam(inData->effectRef, map.paramIndex, inData->currentTime,
                                                     inData->timeStep, inData->timeScale, &def);
            if (lastError != 0) continue;
            checkedOut = true;
            world = def.layer;
        }
        if (scene != nullptr && world.data != nullptr && world.width > 0 && world.height > 0) {
            // A backgroundIndex of -1 matches no entry, so every map then goes by its number.
            const std::string id = externalMapId(map, static_cast<int>(i) == backgroundIndex);
            char name[256] = {};
            if (sceneimages::ensureExternalMap(scene, id.c_str(), name)) {
                // The world's own format holds unless the host's world suite can be asked for it.
                PixelFormat format = world.format;
                const auto& worlds = acquireSuite<WorldSuiteV2>(inData, kWorldSuite, kWorldSuiteVersion);
                if (worlds.getPixelFormat != nullptr) worlds.getPixelFormat(&world, &format);
                // A spare picture of the same size is offered for reuse when there is a cache.
                std::unique_ptr<ImageBuffer> picture = copyWorldToImage(
                    world, format, name, map.offsetX, map.offsetY, false,
                    cache != nullptr ? cache->takeSpareHostPicture(world.width, world.height) : nullptr);
                if (picture) {
                    loaded[i] = true;
                    // The observer has to come before the cache call, which moves the picture
                    // away.
                    if (layerPictureObserver_) layerPictureObserver_(name, *picture);
                    if (cache != nullptr)
                        cache->addExternalImage(std::move(picture), static_cast<double>(inData->currentTime), true,
                                                scene);
                }
            }
        }
        // The checkin waits until the pixels are copied, as world still points into the
        // checked-out layer. Smart checkouts leave checkedOut false and are not checked in here.
        if (checkedOut && inData->utils->checkinParam != nullptr) inData->utils->checkinParam(inData->effectRef, &def);
    }
    return lastError;
}
