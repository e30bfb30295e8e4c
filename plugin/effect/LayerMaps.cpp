// LayerMaps: which of the effect's layer maps carry a layer.
#include "plugin/effect/LayerMaps.h"

#include <cstdlib>
#include <cstring>

std::vector<int> collectActiveLayerMaps(const hostsdk::HostCallData* inData, const std::vector<LayerMapEntry>& maps) {
    std::vector<int> active;
    if (inData == nullptr || inData->utils == nullptr || inData->utils->checkoutParam == nullptr) return active;
    const size_t prefix = std::strlen(kExternalMapPrefix);
    for (const LayerMapEntry& map : maps) {
        // A name with no number behind the prefix names no map.
        if (map.paramIndex < 0 || map.imageName.size() <= prefix) continue;
        hostsdk::HostParamDef def;
        // A parameter the host cannot check out is skipped, and not checked in.
        if (inData->utils->checkoutParam(inData->effectRef, map.paramIndex, inData->currentTime, inData->timeStep,
                                         inData->timeScale, &def) != 0)
            continue;
        const hostsdk::HostWorld& layer = def.layer;
        if (layer.data != nullptr && layer.width != 0 && layer.height != 0) {
            active.push_back(std::atoi(map.imageName.c_str() + prefix));
        }
        if (inData->utils->checkinParam != nullptr) inData->utils->checkinParam(inData->effectRef, &def);
    }
    return active;
}
