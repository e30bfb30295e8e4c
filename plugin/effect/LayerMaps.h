#pragma once

#include <string>
#include <vector>

#include "platform/hostsdk/HostTypes.h"

// One layer map of the effect: the host parameter that chooses its layer (negative: none), the image map it
// feeds ("|ExtMap" and its number) and its offsets as fractions of the layer's size.
struct LayerMapEntry {
    int paramIndex = -1;
    std::string imageName;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

inline constexpr const char* kExternalMapPrefix = "|ExtMap";

// The numbers of the maps whose parameter now carries a layer with pixels, in the entries' order.
std::vector<int> collectActiveLayerMaps(const hostsdk::HostCallData* inData, const std::vector<LayerMapEntry>& maps);
