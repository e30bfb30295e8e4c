#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/hostsdk/HostTypes.h"
#include "plugin/effect/LayerMaps.h"

class ImageBuffer;
class SceneX;

// The names of the entries whose layer parameter now carries a layer with pixels, in the entries' order.
void listFilledLayerParams(const hostsdk::HostCallData* inData, const std::vector<LayerMapEntry>& entries,
                           std::vector<std::string>& names);

// Which layer pictures fetchLayerParamImages keeps.
struct LayerImageFetch {
    bool onlyUsed = false;     // only maps some material of the scene uses
    bool recordBlanks = false; // a null picture for each entry that gave none
};
// The pictures of the entries' layers, each made sure of as an external map of the scene; the names of the
// entries whose layer had pixels are appended to `names`.
void fetchLayerParamImages(const hostsdk::HostCallData* inData, SceneX* scene,
                           const std::vector<LayerMapEntry>& entries, std::vector<std::unique_ptr<ImageBuffer>>& images,
                           std::vector<std::string>& names, const LayerImageFetch& fetch);
