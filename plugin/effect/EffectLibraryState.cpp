// EffectLibraryState: what one loaded copy of the effect library keeps between host calls.
#include "plugin/effect/EffectLibraryState.h"

#include "plugin/effect/HostHandles.h"

#include <cstdint>
#include <cstring>

EffectLibraryState& effectLibraryState() {
    static EffectLibraryState state;
    return state;
}

int pluginIdFromGlobalData(const hostsdk::HostCallData* inData) {
    if (inData == nullptr || inData->globalData == nullptr) return -1;
    HostHandleLock lock(inData, inData->globalData);
    if (lock.bytes() == nullptr || lock.size() < sizeof(int32_t)) return -1;
    int32_t id = -1;
    std::memcpy(&id, lock.bytes(), sizeof id);
    return id;
}
